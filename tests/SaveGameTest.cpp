// The saved game over the default world: what a save request stores, that a start over a stored
// record shows the same game before its first frame, what becomes of a record that cannot be
// read, and the export, import, removal and quitting.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>

#include "combat/Fight.h"
#include "items/EqSystem.h"
#include "missions/MissionSystem.h"
#include "persistence/SaveRecord.h"
#include "persistence/SaveState.h"
#include "persistence/SettingsSystem.h"
#include "platform/Button.h"
#include "platform/Headless.h"
#include "platform/NumberText.h"
#include "platform/TextPieces.h"
#include "platform/Widgets.h"
#include "player/PlayerStats.h"
#include "scene/MakeGame.h"
#include "shell/GameIds.h"
#include "shell/Lookups.h"
#include "shell/MapSizeSystem.h"
#include "timers/TimeCountingSystem.h"

namespace brivell {
namespace {

const std::filesystem::path kContent = BRIVELL_SOURCE_CONTENT;
constexpr float kFrame = 1.0f / 60.0f;

// The device is declared before the game, so it is destroyed after it; the scene works on the
// device's platform for as long as it lives.
class SaveGameTest : public testing::Test {
protected:
    HeadlessPlatform device;
    std::unique_ptr<Scene> game;

    void SetUp() override { Start(); }

    // The program started anew over the same device: the preferences, the clock and the
    // notification service live on.
    void Start() {
        // The old scene is taken down before the new one is built. Assigning alone would build the
        // second while the first is still alive on the same preferences.
        game.reset();
        game = MakeGame(device.platform(), kContent);
    }

    // The device's clock and the scene's time are moved together, because journeys and other timed
    // states end by the clock. The clock goes first, so the frame already sees the new time.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            device.clock.Advance(kFrame);
            game->RunFrame(kFrame);
        }
    }

    // These look the parts up in the current scene at each call. A reference kept across Start()
    // would point into the destroyed one.
    SettingsSystem& Settings() const { return FindSettings(*game); }
    PlayerStats& Player() const { return FindPlayer(*game); }
    TimeCountingSystem& Timers() const { return FindTimers(*game); }
    EqSystem& Bag() const { return *Settings().eq->Get<EqSystem>(); }
    std::string Stored() const { return device.prefs.GetString("mainSave"); }

    // The record the scene would write now.
    std::string Live() { return WriteRecord(CaptureState(*SavedParts::Find(*game), device.clock)); }

    // A save, then a start over it.
    std::string SaveAndRestart() {
        // The record is read before the new start, so the caller gets what the old game stored and
        // can compare the new game with it.
        Settings().SaveGame();
        const std::string record = Stored();
        Start();
        return record;
    }

    // Placing the player on the enemy's spot makes the action button start a fight with it. The
    // frames before and after the click give the scene time to react, and the last check stops the
    // helper if no fight has begun.
    void StartFight() {
        FindPlayerObject(*game).position = game->FindWithTag("dzdzownica")->position;
        Frames(3);
        game->FindWithTag(tags::ActionButton)->Get<Button>()->Click();
        Frames(1);
        ASSERT_TRUE(FindFight(*game).isInFight);
    }
};

std::vector<std::string> Fields(const std::string& record) {
    std::vector<std::string> fields;
    for (std::string_view field : Split(std::string_view(record).substr(0, record.find('$')), '@'))
        fields.emplace_back(field);
    return fields;
}

// Undoes Fields(): a record taken apart and joined unchanged is the same text, so a test can
// replace one field and leave the rest intact.
std::string Join(const std::vector<std::string>& fields, const std::string& tag = "$0.5a") {
    std::string body;
    for (size_t i = 0; i < fields.size(); ++i)
        body += (i > 0 ? "@" : "") + fields[i];
    return body + tag;
}

TEST_F(SaveGameTest, ASaveRequestStoresTheWholeRecordAndItsMark) {
    // The save is written within the call; no frame has to run before the stored text can be read.
    Settings().SaveGame();
    const std::string record = Stored();
    EXPECT_EQ(device.prefs.GetInt("saveLocated"), 1);
    EXPECT_EQ(Fields(record).size(), 67u);
    EXPECT_TRUE(record.ends_with("$0.5a"));
    EXPECT_EQ(device.log.lines.back(), "Saved");
    ASSERT_TRUE(ReadRecord(record).state);
    // Writing what was read must give the same text, so nothing in the record is lost or rounded
    // on the way.
    EXPECT_EQ(WriteRecord(*ReadRecord(record).state), record);
}

// The preferences of the headless device, counting the writes of every kind.
class CountingPrefs : public MemoryPrefs {
public:
    int singleWrites = 0;
    int pairedWrites = 0;
    void SetString(std::string_view key, std::string_view value) override {
        ++singleWrites;
        MemoryPrefs::SetString(key, value);
    }
    void SetInt(std::string_view key, int value) override {
        ++singleWrites;
        MemoryPrefs::SetInt(key, value);
    }
    // The base class is called by name, which goes past the counting overrides above. Calling
    // SetString and SetInt plainly would count this one write as two single ones as well.
    void SetStringAndInt(std::string_view stringKey, std::string_view value,
                         std::string_view intKey, int intValue) override {
        ++pairedWrites;
        MemoryPrefs::SetString(stringKey, value);
        MemoryPrefs::SetInt(intKey, intValue);
    }
};

// A crash between the record and its mark could leave a record that is never read, or a mark
// over no record; one transaction leaves both old or both new.
TEST(SaveWriteTest, TheRecordAndItsMarkAreOneWrite) {
    HeadlessPlatform device;
    CountingPrefs prefs;
    // The platform is the device's own except for the preferences, where the counting ones take
    // their place.
    Platform platform{device.clock, device.random, prefs,       device.notifications,
                      device.log,   device.system, device.input};
    std::unique_ptr<Scene> game = MakeGame(platform, kContent);
    // Whatever is written while the game is being built must not count, only the save that
    // follows.
    prefs.singleWrites = prefs.pairedWrites = 0;
    FindSettings(*game).SaveGame();
    EXPECT_EQ(prefs.pairedWrites, 1);
    EXPECT_EQ(prefs.singleWrites, 0);
    EXPECT_EQ(prefs.GetInt("saveLocated"), 1);
}

TEST_F(SaveGameTest, TheSecondOfTwoRequestsInAFrameIsTheOneStored) {
    Player().coins = 11;
    Settings().SaveGame();
    Player().coins = 12;
    Settings().SaveGame();
    // Field 27 holds the coins, which many tests here use as the mark that tells one save from
    // another.
    EXPECT_EQ(Fields(Stored())[27], "12");
}

TEST_F(SaveGameTest, TheGameIsSavedEveryThirtySeconds) {
    // The first frames draw the daily mission, which saves by itself.
    Frames(60);
    // The coins change without a save request, so 77 can reach the record only through the save
    // that comes by itself.
    Player().coins = 77;
    // Together with the first 60 frames this makes 29 seconds, one short of the save. The 61
    // frames after it go just past 30, with one frame to spare for rounding when the frame times
    // are added up.
    Frames(28 * 60);
    EXPECT_NE(Fields(Stored())[27], "77");
    Frames(61);
    EXPECT_EQ(Fields(Stored())[27], "77");
}

TEST_F(SaveGameTest, NumbersAreWrittenWithAPointWhateverThePlatformWrites) {
    device.system.decimalSeparator = ',';
    Player().HP = 12.5f;
    Player().AD = 1.0f / 3.0f;
    Settings().SaveGame();
    const std::vector<std::string> fields = Fields(Stored());
    EXPECT_EQ(fields[0], "12.5");
    // A third is written with seven significant digits, and the last line shows that reading them
    // back gives the same text.
    EXPECT_EQ(fields[4], "0.3333333");
    EXPECT_EQ(WriteRecord(*ReadRecord(Stored()).state), Stored());
}

// Everything that a restart must give back, changed from how the scene starts.
TEST_F(SaveGameTest, AStartOverASavedGameShowsTheSameGameBeforeItsFirstFrame) {
    Frames(2);
    PlayerStats& p = Player();
    p.HP = 41.5f;
    p.coins = 321;
    p.Level = 3;
    p.LevelPoints = 2;
    p.currentXP = 17.25f;
    p.FirstSkill = 4;
    p.CurrentLevel[3] = 2;
    Bag().AddItem(10);
    FindPlayerObject(*game).position = {3.5f, -2.25f, 0};
    Settings().TotalTimePlayed = 4000;
    FindMap(*game).knownItems[31] = 1;
    // A journey to the second land, under way.
    Timers().Travel(game->FindByPath("World/Arrival1"), 600);
    Timers().MoveToWorld(1);
    // Known already, as the start marks the current land known.
    FindMap(*game).knownPlaces[1] = 1;
    const std::string record = SaveAndRestart();

    // No frame has run since the start, so this compares what was restored before the game's own
    // steps could change it.
    EXPECT_EQ(Live(), record);
    EXPECT_EQ(Player().HP, 41.5f);
    EXPECT_EQ(Player().coins, 321);
    // The expected bag is taken from the record, as the old scene and its bag are gone.
    EXPECT_EQ(Bag().eqIds, ReadRecord(record).state->eqIds);
    EXPECT_EQ(Timers().CurrentWorld, 1);
    EXPECT_FALSE(Timers().isDone);
    // The timed states' start steps ran over the restored values.
    EXPECT_TRUE(Timers().TravelPanels[1]->activeSelf());
    EXPECT_FALSE(Timers().TravelPanels[0]->activeSelf());
    // The travel display is checked only after a frame, whereas the panels above must be right at
    // once.
    Frames(1);
    EXPECT_TRUE(Timers().inTravel->activeSelf());
    EXPECT_EQ(Settings().TotalTimePlayed, 4000);
}

// The bag's pictures follow its restored entries before anything else redraws it.
TEST_F(SaveGameTest, TheBagShowsTheRestoredItemsBeforeItsFirstFrame) {
    Settings().SaveGame();
    std::vector<std::string> fields = Fields(Stored());
    // An entry is a place and an item: the second one puts item 10 at place 8. One separator
    // between the two and 45 after them make 46, so the list has its 47 entries.
    fields[29] = "2|9#8|10" + std::string(45, '#');
    device.prefs.SetString("mainSave", Join(fields));
    Start();
    ASSERT_EQ(Bag().eqIds[1], "8|10");
    // The sprites and colours are copied out before UpdateItems() redraws them; otherwise the
    // redrawn bag would be compared with itself.
    std::vector<std::pair<std::string, Color>> shown;
    for (const Image* picture : Bag().eqItems)
        shown.emplace_back(picture->sprite, picture->color);
    // The order of the entries does not decide where an item is shown: the entry at index 1 fills
    // the picture at place 8.
    EXPECT_NE(shown[8].first, Bag().emptyImg);
    Bag().UpdateItems();
    for (size_t place = 0; place < shown.size(); ++place) {
        EXPECT_EQ(shown[place].first, Bag().eqItems[place]->sprite) << "place " << place;
        EXPECT_EQ(shown[place].second, Bag().eqItems[place]->color) << "place " << place;
    }
}

TEST_F(SaveGameTest, AGameSavedDuringAFightResumesWhereThePlayerStoodBeforeIt) {
    StartFight();
    // The position is copied, as the fight that holds it is destroyed by the restart.
    const Vec3 before = FindFight(*game).previousLoc;
    const std::string record = SaveAndRestart();
    EXPECT_EQ(WriteRecord(*ReadRecord(record).state), record);
    // Field 50 is the player's x. During a fight it holds the place from before the fight, not the
    // one where the player stands at the moment of saving.
    EXPECT_EQ(Fields(record)[50], RecordFloatText(before.x));
    EXPECT_FALSE(FindFight(*game).isInFight);
    EXPECT_FALSE(FindFight(*game).FightUi->activeSelf());
    EXPECT_EQ(FindPlayerObject(*game).position.x, before.x);
    EXPECT_EQ(FindPlayerObject(*game).position.y, before.y);
}

TEST_F(SaveGameTest, TimedStatesStillRunningGetTheirNotificationsBackAtStart) {
    Timers().Travel(game->FindByPath("World/Arrival1"), 3600);
    Timers().MoveToWorld(1);
    Player().Dead(false);
    SaveAndRestart();
    std::vector<std::string> channels;
    for (const ScheduledNotification& n : device.notifications.scheduled)
        channels.push_back(n.channelId);
    // The list of the device lives on over the restart, so exactly one entry of each kind also
    // shows that the old notifications were not left there beside the new ones.
    EXPECT_EQ(channels, (std::vector<std::string>{"death_id", "travel_id"}));
    // The notification is due at the very moment the journey ends.
    EXPECT_EQ(device.notifications.scheduled[1].fireTime, Timers().DK_podroz);
    Frames(1);
    EXPECT_TRUE(Timers().DeadPanel->activeSelf());
}

TEST_F(SaveGameTest, AStateThatEndedWhileTheGameWasClosedEndsOnTheFirstFrame) {
    Timers().Travel(game->FindByPath("World/Arrival1"), 600);
    Timers().MoveToWorld(1);
    Settings().SaveGame();
    // The clock moves on by 601 seconds while no frame runs, which is one second more than the
    // journey takes.
    device.clock.Advance(601);
    Start();
    // A journey that is already over gets no notification, although its end is handled only by the
    // first frame.
    EXPECT_TRUE(device.notifications.scheduled.empty());
    Frames(1);
    EXPECT_TRUE(Timers().isDone);
    EXPECT_FALSE(Timers().inTravel->activeSelf());
}

TEST_F(SaveGameTest, AnEntryWhoseItemNoLongerExistsLeavesItsPlaceEmpty) {
    Settings().SaveGame();
    std::vector<std::string> fields = Fields(Stored());
    // Item 9999 does not exist. The rest of the list has the right form and length, so only that
    // entry can be at issue.
    fields[29] = "7|9#12|9999" + std::string(45, '#');
    device.prefs.SetString("mainSave", Join(fields));
    Start();
    EXPECT_EQ(Bag().eqIds[0], "7|9");
    EXPECT_EQ(Bag().eqIds[1], "");
    // The record still counts as readable: one lost item must not cost the player the whole game,
    // so no copy is set aside.
    EXPECT_FALSE(device.prefs.HasKey("mainSave.unreadable"));
}

struct UnreadableCase {
    const char* name;
    int field;  // -1: the whole record is replaced by `text`
    std::string text;
};

class UnreadableSaveTest : public SaveGameTest,
                           public testing::WithParamInterface<UnreadableCase> {};

// Nothing of such a record is applied; it is kept where no save replaces it, the player is
// told, and the game starts from the scene.
TEST_P(UnreadableSaveTest, IsKeptAsideAndNothingOfItIsApplied) {
    // The coins are a valid field in every case that replaces just one other field, so finding the
    // scene's 10 again shows that the good fields were not applied either.
    Player().coins = 555;
    Settings().SaveGame();
    std::vector<std::string> fields = Fields(Stored());
    const UnreadableCase& c = GetParam();
    // In the second branch the field is replaced first and the record joined afterwards; the comma
    // operator guarantees that order.
    const std::string record = c.field < 0 ? c.text : (fields[c.field] = c.text, Join(fields));
    device.prefs.SetString("mainSave", record);
    Start();
    EXPECT_EQ(Player().coins, 10);  // the scene's own
    EXPECT_EQ(device.prefs.GetString("mainSave.unreadable"), record);
    EXPECT_TRUE(Settings().unreadableSaveNotice->activeSelf());
    // A new save replaces the main record but must leave the copy that was set aside as it is.
    Settings().SaveGame();
    EXPECT_NE(Stored(), record);
    EXPECT_EQ(device.prefs.GetString("mainSave.unreadable"), record);
}

const std::string kPersons = "1#6#13#23#33#43#53#63#73#83#93";

INSTANTIATE_TEST_SUITE_P(
    Records, UnreadableSaveTest,
    testing::Values(
        UnreadableCase{"OtherVersion", -1, "1@2@3$0.4"}, UnreadableCase{"NoTag", -1, "garbage"},
        UnreadableCase{"OneControlByte", -1, "\x01"}, UnreadableCase{"OneLetter", -1, "a"},
        UnreadableCase{"TooFewFields", -1, "1@2@3$0.5a"},
        UnreadableCase{"FloatThatDoesNotParse", 13, "x"},
        UnreadableCase{"LandOutsideTheLands", 44, "6"},
        UnreadableCase{"LandAgainOutside", 49, "-1"},
        UnreadableCase{"PlaceOutsideTheBag", 29, "47|9"},
        UnreadableCase{"PlaceThatIsNoNumber", 29, "a|9"},
        UnreadableCase{"BagLongerThanItsArray", 29, std::string(47, '#')},
        UnreadableCase{"TooManySkills", 28, "0#0#0#0#0#0#0#0#0#0#0"},
        UnreadableCase{"FirstSkillOutside", 57, "11"}, UnreadableCase{"RuneOutside", 66, "7"},
        UnreadableCase{"ChainBelowItsFirstMission", 31, "1#5#13#23#33#43#53#63#73#83#93"},
        UnreadableCase{"ChainAboveItsLimit", 31, "7#6#13#23#33#43#53#63#73#83#93"},
        UnreadableCase{"LastChainPastTheLord", 31, "1#6#13#23#33#43#53#63#73#83#96"},
        UnreadableCase{"DailyMissionOutside", 59, "27"},
        UnreadableCase{"DateOutsideTheCalendar", 35, "3155378976000000000"},
        // Values no rule of the game makes.
        UnreadableCase{"HealthNotANumber", 0, "nan"},
        UnreadableCase{"MaximumHealthMinusInfinite", 1, "-inf"},
        UnreadableCase{"CoinsInfinite", 27, "INF"},
        UnreadableCase{"CoinsPastTheFloats", 27, "1e39"},
        UnreadableCase{"PositionNotANumber", 50, "NaN"},
        UnreadableCase{"DailyProgressNotANumber", 61, "nan#0#0"},
        UnreadableCase{"DoneWithNoMissionAccepted", 33, "1"},
        UnreadableCase{"TwoItemsAtOnePlace", 29, "8|0#8|1"},
        // The new player's bag holds a potion at place 8 past the record's one piece.
        UnreadableCase{"AtAPlaceTheEntriesPastTheRecordHold", 29, "8|1"},
        UnreadableCase{"WornAtAnotherItemsPlace", 29, "0|9"},
        UnreadableCase{"APotionWorn", 29, "2|0"}),
    [](const auto& info) { return std::string(info.param.name); });

// What a rule can make loads exactly as it is: health and critical chance past their caps until
// the next upkeep, coins below 0, a level past any the world asks for, minus zero.
TEST_F(SaveGameTest, ValuesARuleCanMakeAreKept) {
    Settings().SaveGame();
    std::vector<std::string> fields = Fields(Stored());
    fields[0] = "150";
    fields[23] = "140";
    fields[25] = "4000";
    fields[27] = "-3.5";
    fields[47] = "-0";
    const std::string record = Join(fields);
    device.prefs.SetString("mainSave", record);
    Start();
    EXPECT_FALSE(device.prefs.HasKey("mainSave.unreadable"));
    EXPECT_EQ(Live(), record);
    EXPECT_EQ(Player().coins, -3.5f);
}

TEST_F(SaveGameTest, AMissionAcceptedMustBeOne) {
    Settings().SaveGame();
    std::vector<std::string> fields = Fields(Stored());
    fields[32] = "1";
    fields[48] = "0";
    device.prefs.SetString("mainSave", Join(fields));
    Start();
    EXPECT_TRUE(device.prefs.HasKey("mainSave.unreadable"));
}

// Each start over an unreadable record keeps it, with the moment it was put aside; the three
// newest stay, and one found again is not kept twice.
TEST_F(SaveGameTest, TheLastThreeUnreadableRecordsAreKeptWithTheirTimes) {
    const char* keys[] = {"mainSave.unreadable", "mainSave.unreadable.2", "mainSave.unreadable.3"};
    for (const char* record : {"first", "second", "second", "third", "fourth"}) {
        device.prefs.SetStringAndInt("mainSave", record, "saveLocated", 1);
        device.clock.Advance(3600);
        Start();
    }
    std::vector<std::string> kept, times;
    for (const std::string key : keys) {
        kept.push_back(device.prefs.GetString(key));
        times.push_back(device.prefs.GetString(key + ".time"));
    }
    EXPECT_EQ(kept, (std::vector<std::string>{"fourth", "third", "second"}));
    EXPECT_EQ(times[0].size(), std::string("2024-01-01 12:00:00").size());
    EXPECT_GT(times[0], times[1]);
    EXPECT_GT(times[1], times[2]);
    EXPECT_TRUE(Settings().unreadableSaveNotice->activeSelf());
}

// A record stored as a number by another program is kept aside as its digits and told, where a
// new game would have replaced it unseen.
TEST_F(SaveGameTest, ARecordStoredAsANumberIsKeptAsideAndTold) {
    device.prefs.SetInt("mainSave", 12);
    device.prefs.SetInt("saveLocated", 1);
    Start();
    EXPECT_EQ(device.prefs.GetString("mainSave.unreadable"), "12");
    EXPECT_TRUE(Settings().unreadableSaveNotice->activeSelf());
}

// The seconds played stand at the end of the int range, which only an edited record reaches.
TEST_F(SaveGameTest, TheTimePlayedStandsAtTheEndOfItsRange) {
    Settings().TotalTimePlayed = INT_MAX - 1;
    Frames(3 * 60);
    EXPECT_EQ(Settings().TotalTimePlayed, INT_MAX);
}

// No save stores a value that is not a number: the record before stays.
TEST_F(SaveGameTest, AGameHoldingAValueThatIsNoNumberIsNotStored) {
    Settings().SaveGame();
    const std::string before = Stored();
    Player().HP = NAN;
    Settings().SaveGame();
    EXPECT_EQ(Stored(), before);
    EXPECT_TRUE(device.log.lines.back().starts_with("Not saved: field 0"))
        << device.log.lines.back();
}

// On a disk that takes no writes the game plays on from memory, and says "Saved" no more.
TEST_F(SaveGameTest, TheSavedNoticeShowsOnlyWhenTheRecordReachedStorage) {
    Settings().GameSavedText->SetActive(false);
    device.prefs.storageWorks = false;
    device.log.lines.clear();
    Settings().SaveGame();
    EXPECT_FALSE(Settings().GameSavedText->activeSelf());
    EXPECT_TRUE(device.log.lines.empty());
    device.prefs.storageWorks = true;
    Settings().SaveGame();
    EXPECT_TRUE(Settings().GameSavedText->activeSelf());
    EXPECT_EQ(device.log.lines.back(), "Saved");
}

TEST_F(SaveGameTest, EveryChainMayStandPastItsLastMissionAndTheLastOneAfterTheLord) {
    Settings().SaveGame();
    std::vector<std::string> fields = Fields(Stored());
    // Each chain but the last stands where the next one begins, as the first does at 6 and 13
    // follows for the second. The last stands at 95; a case above refuses 96.
    fields[31] = "6#13#23#33#43#53#63#73#83#93#95";
    device.prefs.SetString("mainSave", Join(fields));
    Start();
    EXPECT_EQ(FindMissions(*game).missionsProgress.back(), 95);
    EXPECT_FALSE(device.prefs.HasKey("mainSave.unreadable"));
}

TEST_F(SaveGameTest, ExportPutsTheStoredRecordIntoTheField) {
    // With nothing stored yet the export gives an empty text.
    Settings().CustomLoad();
    EXPECT_EQ(Settings().customSaving->text, "");
    Settings().SaveGame();
    Settings().CustomLoad();
    EXPECT_EQ(Settings().customSaving->text, Stored());
}

// A text that is not a whole record of this game stores nothing, leaves the game as it is and
// tells the player why, in his language.
TEST_F(SaveGameTest, ABrokenImportChangesNothingAndSaysWhy) {
    Settings().SaveGame();
    const std::string before = Stored();
    std::vector<std::string> damaged = Fields(before);
    damaged[13] = "lots";
    std::vector<std::string> misfit = Fields(before);
    misfit[44] = "6";
    std::vector<std::string> noNumber = Fields(before);
    noNumber[0] = "nan";
    std::vector<std::string> doneUnaccepted = Fields(before);
    doneUnaccepted[33] = "1";
    struct Case {
        std::string text;
        bool english;
        std::string why;
    };
    const Case cases[] = {
        {"  ", false, "Pole jest puste: wklej zapis gry."},
        {"nonsense", true,
         "This text is not a whole saved game (or it comes from another version). Copy all of "
         "the save, to its last character. Nothing was changed."},
        {Join(damaged), false, "Nic nie zmieniono: zapis jest uszkodzony w polu 13"},
        {Join(misfit), true, "Nothing was changed: the save does not fit this game in field 44"},
        {Join(noNumber), false, "Nic nie zmieniono: zapis jest uszkodzony w polu 0"},
        {Join(doneUnaccepted), true,
         "Nothing was changed: the save does not fit this game in field 33"},
        {before.substr(0, before.size() - 5) + "@1$0.5a", true,
         "The save is cut short or has too many parts. Nothing was changed."},
    };
    InputField field;
    for (const Case& c : cases) {
        if (c.english != (Settings().languageId == 1)) Settings().ChangeLanguage();
        field.text = c.text;
        Settings().CustomSave(&field);
        EXPECT_EQ(Settings().importProblemText->text, c.why);
        EXPECT_EQ(Stored(), before);
        EXPECT_FALSE(device.system.restartRequested);
    }
    Player().coins = 3;
    Settings().SaveGame();
    EXPECT_EQ(Fields(Stored())[27], "3");
}

TEST_F(SaveGameTest, AValidImportIsStoredAndTheGameIsBuiltAnewFromIt) {
    Player().coins = 999;
    Settings().SaveGame();
    InputField field;
    // Spaces and newlines around the pasted text are ignored. The text is taken while 999 coins
    // are stored; the save with 5 coins then makes the stored record differ from it, so finding
    // 999 again proves the import.
    field.text = "  " + Stored() + "\n";
    Player().coins = 5;
    Settings().SaveGame();
    Settings().CustomSave(&field);
    EXPECT_TRUE(device.system.restartRequested);
    EXPECT_EQ(Fields(Stored())[27], "999");
    // Until the game is built anew, no save of the old one replaces the import.
    Frames(31 * 60);
    // Both ways of saving are tried: 31 seconds of frames pass the save that comes every thirty
    // seconds, and quitting saves as well. Either would write 5 coins over the import if the old
    // game were still allowed to save.
    Settings().QuitGame();
    EXPECT_EQ(Fields(Stored())[27], "999");
    Start();
    EXPECT_EQ(Player().coins, 999);
}

TEST_F(SaveGameTest, RemovingTheSaveDeletesEveryKeyAndTheNextStartIsAFirstStart) {
    Settings().SaveGame();
    Settings().RemoveSave();
    EXPECT_FALSE(device.prefs.HasKey("mainSave"));
    EXPECT_FALSE(device.prefs.HasKey("freshStart"));
    EXPECT_TRUE(device.system.quitRequested);
    // The closing game writes nothing more.
    Settings().QuitGame();
    // Again both the quitting and the timed save get their chance; a single write would bring the
    // removed game back.
    Frames(31 * 60);
    EXPECT_FALSE(device.prefs.HasKey("mainSave"));
    EXPECT_FALSE(device.prefs.HasKey("qlevel"));
    Start();
    // The language picker is open at a first start, so it shows that nothing of the old game was
    // found.
    EXPECT_TRUE(Settings().languagePicker->activeSelf());
}

TEST_F(SaveGameTest, QuittingSavesTheGameAndTheSettingsFirst) {
    Player().coins = 64;
    Settings().QuitGame();
    EXPECT_TRUE(device.system.quitRequested);
    EXPECT_EQ(Fields(Stored())[27], "64");
    // The settings have keys of their own beside the record, so quitting has to write them too.
    EXPECT_EQ(device.prefs.GetInt("fpslock"), Settings().Framerate);
}

TEST_F(SaveGameTest, TheCouponFieldIsEmptied) {
    InputField coupon;
    coupon.text = "FREE";
    Settings().UseCupon(&coupon);
    EXPECT_EQ(coupon.text, "");
}

}  // namespace
}  // namespace brivell
