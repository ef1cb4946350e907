// Whatever moment the game saves at, the record it writes is taken whole by the next start: also
// one written where a rule lets a value stand past its cap until the next frame's upkeep, during
// a fight, and during each timed state. Values past their caps come back exactly as written.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "combat/Fight.h"
#include "items/EqSystem.h"
#include "persistence/SaveRecord.h"
#include "persistence/SaveState.h"
#include "persistence/SettingsSystem.h"
#include "platform/Button.h"
#include "platform/Headless.h"
#include "player/PlayerStats.h"
#include "scene/MakeGame.h"
#include "shell/GameIds.h"
#include "shell/Lookups.h"
#include "shell/MapSizeSystem.h"
#include "timers/TimeCountingSystem.h"

namespace brivell {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The default world's new player: a wooden sword worn, two small potions (30 health) at
// places 8 and 9, 100 health at most.
constexpr int kPotionPlace = 8;
constexpr int kLeatherCap = 5;  // 10 maximum health, worn at place 0
constexpr int kScroll = 19;     // a timed experience boost

class WrittenRecordsTest : public testing::Test {
protected:
    HeadlessPlatform device;
    std::unique_ptr<Scene> game;

    WrittenRecordsTest() {
        device.prefs.SetInt("languageChoosen", 1);
        Start();
        Frames(2);
    }

    void Start() {
        game.reset();
        game = MakeGame(device.platform(), BRIVELL_SOURCE_CONTENT);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            device.clock.Advance(kFrame);
            game->RunFrame(kFrame);
        }
    }

    PlayerStats& Player() { return FindPlayer(*game); }
    EqSystem& Bag() { return *FindSettings(*game).eq->Get<EqSystem>(); }
    TimeCountingSystem& Timers() { return FindTimers(*game); }
    std::string Stored() { return device.prefs.GetString("mainSave"); }
    std::string Live() { return WriteRecord(CaptureState(*SavedParts::Find(*game), device.clock)); }

    void Use(int place) {
        Bag().ShowDetails(place);
        Bag().UseItem();
    }

    // The record stored now, read by a new start: taken whole, and what it shows.
    void ExpectTakenAtStart() {
        const std::string record = Stored();
        ASSERT_FALSE(record.empty());
        Start();
        EXPECT_FALSE(device.prefs.HasKey("mainSave.unreadable")) << record;
        EXPECT_EQ(Live(), record);
    }
};

TEST_F(WrittenRecordsTest, APotionAtNearlyFullHealthStoresHealthPastItsCap) {
    Player().HP = 90;
    Use(kPotionPlace);
    EXPECT_EQ(Player().HP, 120);
    ExpectTakenAtStart();
    EXPECT_EQ(Player().HP, 120);
    EXPECT_EQ(Player().maxHP, 100);
}

TEST_F(WrittenRecordsTest, TakingOffAtFullHealthStoresHealthPastTheLowerCap) {
    Bag().AddItem(kLeatherCap);
    Use(7);
    Frames(1);
    ASSERT_EQ(Player().maxHP, 110);
    Player().HP = 110;
    Use(0);
    EXPECT_EQ(Player().maxHP, 100);
    ExpectTakenAtStart();
    EXPECT_EQ(Player().HP, 110);
    EXPECT_EQ(Player().maxHP, 100);
}

TEST_F(WrittenRecordsTest, ASaveDuringAFightIsTaken) {
    FindPlayerObject(*game).position = game->FindWithTag("dzdzownica")->position;
    Frames(3);
    game->FindWithTag(tags::ActionButton)->Get<Button>()->Click();
    Frames(1);
    ASSERT_TRUE(FindFight(*game).isInFight);
    FindSettings(*game).SaveGame();
    ExpectTakenAtStart();
}

TEST_F(WrittenRecordsTest, SavesDuringEachTimedStateAreTaken) {
    // Known already, as the start marks the current land known.
    FindMap(*game).knownPlaces[1] = 1;
    Timers().Travel(game->FindByPath("World/Arrival1"), 600);
    Timers().MoveToWorld(1);
    ExpectTakenAtStart();
    EXPECT_FALSE(Timers().isDone);

    Timers().RestoreEnergy();
    FindSettings(*game).SaveGame();
    ExpectTakenAtStart();
    EXPECT_FALSE(Timers().isEnergyRestDone);

    Bag().AddItem(kScroll);
    Use(7);
    ExpectTakenAtStart();
    EXPECT_FALSE(Timers().isDoneXp);

    Player().HP = 0;
    Player().Dead(false);
    ExpectTakenAtStart();
    EXPECT_FALSE(Timers().isAlive);
}

}  // namespace
}  // namespace brivell
