// Reading a save record: whatever text lies under the record's key, the start must not crash or
// hang; a record that does not read whole changes nothing of the game and is kept aside under
// its backup key; one that reads is taken whole, so that saving the game it gave and reading
// that again gives the same record; and the game then plays a frame on it.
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
#include "shell/GameIds.h"
#include "shell/Lookups.h"

namespace brivell::fuzz {
namespace {

constexpr std::string_view SaveKey = prefkeys::Save;
constexpr std::string_view UnreadableKey = prefkeys::UnreadableSave;
// Where refused records and their times are kept: emptied after each input, so that the next
// refusal has nothing older to move along.
constexpr std::string_view KeptAsideKeys[] = {
    prefkeys::UnreadableSave,     prefkeys::UnreadableSave2,     prefkeys::UnreadableSave3,
    prefkeys::UnreadableSaveTime, prefkeys::UnreadableSave2Time, prefkeys::UnreadableSave3Time,
};

// The codec alone: what reads writes back to a text that reads the same.
void CheckCodec(const RecordRead& read) {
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

// The one game, and its state as the last input left it: a refused input leaves the state as
// it was, so it is captured again only after play has moved the game on.
struct Reader {
    Game game{WithoutRecord()};
    std::optional<GameState> state;

    const GameState& State() {
        if (!state) state = game.State();
        return *state;
    }
};

Reader& TheReader() {
    static Reader reader;
    return reader;
}

// True when the game took the record.
bool LoadInto(Reader& reader, std::string_view text) {
    Game& game = reader.game;
    MemoryPrefs& prefs = game.device().prefs;
    const GameState& before = reader.State();
    prefs.SetStringAndInt(SaveKey, text, "saveLocated", 1);
    FindSettings(game.scene()).LoadGame();
    const bool keptAside = prefs.HasKey(UnreadableKey);
    if (!keptAside && !text.empty()) {
        reader.state.reset();
        return true;
    }
    Require(!keptAside || prefs.GetString(UnreadableKey) == text,
            "an unreadable record is kept as it was");
    Require(!text.empty() || !keptAside, "no record is nothing to keep");
    // Equal states are equal records; states that differ may still write alike (a value that is
    // not a number never equals itself), and then the records decide.
    const GameState after = game.State();
    Require(after == before || WriteRecord(after) == WriteRecord(before),
            "nothing of an unreadable record is applied");
    for (const std::string_view key : KeptAsideKeys)
        prefs.DeleteKey(key);
    return false;
}

void CheckTakenWhole(Reader& reader, const RecordRead& read) {
    Game& game = reader.game;
    Require(read.state.has_value(), "only a record that reads is taken");
    const std::string saved = game.Record();
    Require(saved.find("NAN") == std::string::npos && saved.find("INF") == std::string::npos,
            "no record holds a value that is not a number");
    MemoryPrefs& prefs = game.device().prefs;
    prefs.SetStringAndInt(SaveKey, saved, "saveLocated", 1);
    FindSettings(game.scene()).LoadGame();
    const bool again = !prefs.HasKey(UnreadableKey);
    Require(again, again ? "" : "a saved record reads again: " + game.device().log.lines.back());
    Require(game.Record() == saved, "a record is taken whole");
    game.Walk(1);
}

}  // namespace
}  // namespace brivell::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace brivell;
    using namespace brivell::fuzz;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const RecordRead read = ReadRecord(text);
    CheckCodec(read);
    Reader& reader = TheReader();
    if (LoadInto(reader, text)) CheckTakenWhole(reader, read);
    // The lines the reading writes would otherwise pile up over millions of inputs.
    reader.game.device().log.lines.clear();
    return 0;
}

// Field values at the edges of their forms, not only bytes: see MutateRecord.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned seed) {
    return brivell::fuzz::MutateRecord(data, size, maxSize, seed);
}
