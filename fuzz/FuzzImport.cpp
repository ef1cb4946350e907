// The import of a record pasted by the player: whatever the text, the running game must not
// crash; a text it refuses changes nothing, stored or running; a text it takes is stored and
// read whole at the next start, and no save of the running game replaces it before that start.
//
// Input: the pasted text. One played game takes every refused text; a taken one spoils it.

#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "GameStart.h"
#include "persistence/SettingsSystem.h"
#include "platform/Widgets.h"
#include "shell/Lookups.h"

namespace brivell::fuzz {
namespace {

constexpr std::string_view SaveKey = "mainSave";
constexpr std::string_view UnreadableKey = "mainSave.unreadable";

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

std::unique_ptr<Played>& Cached() {
    static std::unique_ptr<Played> played;
    if (!played) played = std::make_unique<Played>();
    return played;
}

void CheckTaken(Game& game, const std::string& pasted) {
    MemoryPrefs& prefs = game.device().prefs;
    const std::string imported = prefs.GetString(SaveKey);
    Require(pasted.find(imported) != std::string::npos, "the record stored is the one pasted");
    // The periodic save makes the same request.
    FindSettings(game.scene()).SaveGame();
    game.Play(10);
    Require(prefs.GetString(SaveKey) == imported, "no save replaces an import before the start");
    Game next(prefs);
    Require(!next.device().prefs.HasKey(UnreadableKey), "an import taken reads at the next start");
}

}  // namespace
}  // namespace brivell::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace brivell;
    using namespace brivell::fuzz;
    const std::string pasted(reinterpret_cast<const char*>(data), size);
    Played& played = *Cached();
    InputField field;
    field.text = pasted;
    FindSettings(played.game.scene()).CustomSave(&field);
    if (!played.game.device().system.restartRequested) {
        Require(played.game.device().prefs.GetString(SaveKey) == played.stored,
                "a refused import changes no stored record");
        Require(played.game.Record() == played.record, "a refused import changes nothing in play");
        return 0;
    }
    const std::unique_ptr<Played> taken = std::move(Cached());
    CheckTaken(taken->game, pasted);
    return 0;
}
