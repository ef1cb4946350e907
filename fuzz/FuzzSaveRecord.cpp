// Reading a save record: whatever text lies under the record's key, the start must not crash or
// hang; a record that does not read whole changes nothing of the game and is kept aside under
// its backup key; one that reads is taken whole, so that saving the game it gave and starting
// again gives the same record; and the game then plays on it.
//
// Input: the stored record.

#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "GameStart.h"
#include "persistence/SaveRecord.h"

namespace brivell::fuzz {
namespace {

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

// What a game started without any record holds.
const std::string& RecordWithoutSave() {
    static const std::string record = [] {
        MemoryPrefs prefs = PrefsWithRecord("");
        prefs.DeleteKey("mainSave");
        prefs.SetInt("saveLocated", 0);
        return Game(prefs).Record();
    }();
    return record;
}

}  // namespace
}  // namespace brivell::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace brivell;
    using namespace brivell::fuzz;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckCodec(text);

    Game game(PrefsWithRecord(text));
    MemoryPrefs& prefs = game.device().prefs;
    if (prefs.HasKey(UnreadableKey) || text.empty()) {
        Require(text.empty() || prefs.GetString(UnreadableKey) == text,
                "an unreadable record is kept as it was");
        Require(!text.empty() || !prefs.HasKey(UnreadableKey), "no record is nothing to keep");
        Require(game.Record() == RecordWithoutSave(), "nothing of an unreadable record is applied");
    } else {
        Require(ReadRecord(text).state.has_value(), "only a record that reads is taken");
        const std::string saved = game.Record();
        Game again(PrefsWithRecord(saved));
        Require(!again.device().prefs.HasKey(UnreadableKey), "a saved record reads again");
        Require(again.Record() == saved, "a record is taken whole");
    }
    game.Play(40);
    return 0;
}
