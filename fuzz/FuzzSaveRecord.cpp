// Reading a save record: whatever text lies under the record's key, the start must not crash or
// hang; a record that does not read whole changes nothing of the game and is kept aside under
// its backup key; one that reads is taken whole, so that saving the game it gave and starting
// again gives the same record; and the game then plays on it.
//
// Input: the stored record.
//
// Most texts are refused, and a refused one leaves the game as it was, so one game started
// without a record reads them all (LoadGame, as the start calls it); a record it takes spoils
// that game, and is started on afresh the way the desktop starts.

#include <memory>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "GameStart.h"
#include "persistence/SaveRecord.h"
#include "persistence/SettingsSystem.h"
#include "shell/Lookups.h"

namespace brivell::fuzz {
namespace {

constexpr std::string_view SaveKey = "mainSave";
constexpr std::string_view UnreadableKey = "mainSave.unreadable";

// The codec alone: what reads writes back to a text that reads the same.
void CheckCodec(std::string_view text) {
    const RecordRead read = ReadRecord(text);
    if (!read.state) return;
    const std::string written = WriteRecord(*read.state);
    const RecordRead again = ReadRecord(written);
    Require(again.state.has_value(), "a record written from a read one reads");
    Require(WriteRecord(*again.state) == written, "a record survives reading and writing");
}

MemoryPrefs WithoutRecord() {
    MemoryPrefs prefs = PrefsWithRecord("");
    prefs.DeleteKey(SaveKey);
    prefs.SetInt("saveLocated", 0);
    return prefs;
}

// A game started without any record, and what it holds.
struct Unsaved {
    Game game{WithoutRecord()};
    std::string record = game.Record();
};

std::unique_ptr<Unsaved>& Cached() {
    static std::unique_ptr<Unsaved> unsaved;
    if (!unsaved) unsaved = std::make_unique<Unsaved>();
    return unsaved;
}

// True when the game took the record.
bool LoadInto(Unsaved& unsaved, std::string_view text) {
    MemoryPrefs& prefs = unsaved.game.device().prefs;
    prefs.SetStringAndInt(SaveKey, text, "saveLocated", 1);
    FindSettings(unsaved.game.scene()).LoadGame();
    const bool keptAside = prefs.HasKey(UnreadableKey);
    if (!keptAside && !text.empty()) return true;
    Require(!keptAside || prefs.GetString(UnreadableKey) == text,
            "an unreadable record is kept as it was");
    Require(!text.empty() || !keptAside, "no record is nothing to keep");
    Require(unsaved.game.Record() == unsaved.record, "nothing of an unreadable record is applied");
    prefs.DeleteKey(UnreadableKey);
    return false;
}

void CheckTakenWhole(std::string_view text) {
    Require(ReadRecord(text).state.has_value(), "only a record that reads is taken");
    Game game(PrefsWithRecord(text));
    Require(!game.device().prefs.HasKey(UnreadableKey), "a record taken once is taken at start");
    const std::string saved = game.Record();
    Game again(PrefsWithRecord(saved));
    Require(!again.device().prefs.HasKey(UnreadableKey), "a saved record reads again");
    Require(again.Record() == saved, "a record is taken whole");
    game.Play(40);
}

}  // namespace
}  // namespace brivell::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace brivell::fuzz;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckCodec(text);
    if (LoadInto(*Cached(), text)) {
        Cached().reset();
        CheckTakenWhole(text);
    }
    return 0;
}
