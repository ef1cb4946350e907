// Reading a save record: whatever text lies under the record's key, the start must not crash or
// hang; a record that does not read whole changes nothing of the game and is kept aside under
// its backup key; one that reads is taken whole, so that saving the game it gave and reading
// that again gives the same record; and the game then plays on it.
//
// Input: the stored record.
//
// One game, started without a record, reads every input the way the start reads it (LoadGame);
// building a game for each input would cost a hundred times more than the reading. A record
// taken stays in that game, and the next input is read over it, as the checks allow: a refused
// one must leave whatever the game holds as it was.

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

Game& TheGame() {
    static Game game{WithoutRecord()};
    return game;
}

// True when the game took the record.
bool LoadInto(Game& game, std::string_view text) {
    MemoryPrefs& prefs = game.device().prefs;
    const std::string before = game.Record();
    prefs.SetStringAndInt(SaveKey, text, "saveLocated", 1);
    FindSettings(game.scene()).LoadGame();
    const bool keptAside = prefs.HasKey(UnreadableKey);
    if (!keptAside && !text.empty()) return true;
    Require(!keptAside || prefs.GetString(UnreadableKey) == text,
            "an unreadable record is kept as it was");
    Require(!text.empty() || !keptAside, "no record is nothing to keep");
    Require(game.Record() == before, "nothing of an unreadable record is applied");
    prefs.DeleteKey(UnreadableKey);
    return false;
}

void CheckTakenWhole(Game& game, std::string_view text) {
    Require(ReadRecord(text).state.has_value(), "only a record that reads is taken");
    const std::string saved = game.Record();
    Require(saved.find("NAN") == std::string::npos && saved.find("INF") == std::string::npos,
            "no record holds a value that is not a number");
    MemoryPrefs& prefs = game.device().prefs;
    prefs.SetStringAndInt(SaveKey, saved, "saveLocated", 1);
    FindSettings(game.scene()).LoadGame();
    const bool again = !prefs.HasKey(UnreadableKey);
    Require(again, again ? "" : "a saved record reads again: " + game.device().log.lines.back());
    Require(game.Record() == saved, "a record is taken whole");
    game.Walk(2);
}

}  // namespace
}  // namespace brivell::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace brivell::fuzz;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckCodec(text);
    if (LoadInto(TheGame(), text)) CheckTakenWhole(TheGame(), text);
    return 0;
}

// Field values at the edges of their forms, not only bytes: see MutateRecord.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned seed) {
    return brivell::fuzz::MutateRecord(data, size, maxSize, seed);
}
