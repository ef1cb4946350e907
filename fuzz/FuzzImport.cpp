// The import of a record pasted by the player: whatever the text, the running game must not
// crash; a text it refuses changes nothing, stored or running; a text it takes is stored, no
// save of the running game replaces it before the next start, and that start's checks take it.
//
// Input: the pasted text. One played game takes every input: an import never changes the
// running game, and one taken leaves it waiting for the start only in what it stores, which
// the next import replaces or leaves as it is.

#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "GameStart.h"
#include "persistence/SaveRecord.h"
#include "persistence/SaveState.h"
#include "persistence/SettingsSystem.h"
#include "platform/Widgets.h"
#include "shell/Lookups.h"

namespace brivell::fuzz {
namespace {

constexpr std::string_view SaveKey = "mainSave";

// A game played for a while, saved, and played on, and what it holds now.
struct Played {
    Game game{PrefsWithRecord("")};
    std::string stored;
    std::string record;

    Played() {
        game.Play(60);
        FindSettings(game.scene()).SaveGame();
        game.Play(20);
        stored = game.device().prefs.GetString(SaveKey);
        record = game.Record();
    }
};

Played& ThePlayed() {
    static Played played;
    return played;
}

void CheckTaken(Played& played, const std::string& pasted) {
    Game& game = played.game;
    MemoryPrefs& prefs = game.device().prefs;
    const std::string imported = prefs.GetString(SaveKey);
    Require(pasted.find(imported) != std::string::npos, "the record stored is the one pasted");
    // The periodic save makes the same request.
    FindSettings(game.scene()).SaveGame();
    Require(prefs.GetString(SaveKey) == imported, "no save replaces an import before the start");
    const RecordRead read = ReadRecord(imported);
    Require(
        read.state && !CheckFits(*read.state, *SavedParts::Find(game.scene()), game.device().clock),
        "an import taken reads at the next start");
    played.stored = imported;
    game.device().system.restartRequested = false;
}

}  // namespace
}  // namespace brivell::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace brivell;
    using namespace brivell::fuzz;
    const std::string pasted(reinterpret_cast<const char*>(data), size);
    Played& played = ThePlayed();
    InputField field;
    field.text = pasted;
    FindSettings(played.game.scene()).CustomSave(&field);
    Require(played.game.Record() == played.record, "an import changes nothing in play");
    if (played.game.device().system.restartRequested) {
        CheckTaken(played, pasted);
        return 0;
    }
    Require(played.game.device().prefs.GetString(SaveKey) == played.stored,
            "a refused import changes no stored record");
    return 0;
}

// Field values at the edges of their forms, not only bytes: see MutateRecord.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned seed) {
    return brivell::fuzz::MutateRecord(data, size, maxSize, seed);
}
