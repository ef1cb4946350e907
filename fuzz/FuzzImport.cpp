// The import of a record pasted by the player: whatever the text, the running game must not
// crash; a text it refuses changes nothing stored; a text it takes is stored and read whole at
// the next start, and no save of the running game replaces it before that start.
//
// Input: a byte for how long the game is played before the import, then the pasted text.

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

// A game played before: its record is stored.
MemoryPrefs PlayedBefore() {
    static const MemoryPrefs prefs = [] {
        Game game(PrefsWithRecord(""));
        game.Play(60);
        FindSettings(game.scene()).SaveGame();
        return game.device().prefs;
    }();
    return prefs;
}

}  // namespace
}  // namespace brivell::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace brivell;
    using namespace brivell::fuzz;
    FuzzInput in(data, size);
    const int frames = in.Byte() % 32;
    const std::string pasted(in.Rest());

    Game game(PlayedBefore());
    game.Play(frames);
    MemoryPrefs& prefs = game.device().prefs;
    const std::string before = prefs.GetString(SaveKey);
    InputField field;
    field.text = pasted;
    SettingsSystem& settings = FindSettings(game.scene());
    settings.CustomSave(&field);

    if (!game.device().system.restartRequested) {
        Require(prefs.GetString(SaveKey) == before, "a refused import changes no record");
        return 0;
    }
    const std::string imported = prefs.GetString(SaveKey);
    Require(pasted.find(imported) != std::string::npos, "the record stored is the one pasted");
    settings.SaveGame();
    game.Play(400);  // past the periodic save
    Require(prefs.GetString(SaveKey) == imported, "no save replaces an import before the start");
    Game next(prefs);
    Require(!next.device().prefs.HasKey(UnreadableKey), "an import taken reads at the next start");
    return 0;
}
