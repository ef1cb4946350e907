// The missions as the default world builds them: a person's panel and offers, the marks over
// the persons, the places a mission calls into being, the strip and the progress view.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "missions/MissionChains.h"
#include "missions/MissionSystem.h"
#include "platform/Button.h"
#include "platform/Headless.h"
#include "platform/Widgets.h"
#include "player/PlayerStats.h"
#include "scene/MakeGame.h"
#include "scene/PlayerControls.h"
#include "shell/GameIds.h"
#include "shell/Lookups.h"
#include "timers/TimeCountingSystem.h"
#include "world/ActionButton.h"
#include "world/OnTriggerAction.h"

namespace brivell {
namespace {

constexpr int WaspsMission = 10;  // the herbalist's wasps, from a place of their own
constexpr int TreesMission = 35;  // five fallen trees, cleared and come back
constexpr int TreesEvery = 20;    // seconds before a cleared tree comes back
constexpr const char* Tree = "fallen_tree";
constexpr const char* Wasp = "osa";

class MissionSceneTest : public testing::Test {
protected:
    HeadlessPlatform device;
    std::unique_ptr<Scene> game = Make();
    MissionSystem& missions = FindMissions(*game);
    PlayerStats& player = FindPlayer(*game);

    std::unique_ptr<Scene> Make() {
        device.prefs.SetInt("language", 1);
        device.prefs.SetInt("languageChoosen", 1);
        return MakeGame(device.platform(), BRIVELL_SOURCE_CONTENT);
    }

    void Frame(float seconds = 0.02f) { game->RunFrame(seconds); }
    SceneObject& At(const std::string& path) const { return *game->FindByPath(path); }
    Button& ButtonAt(const std::string& path) const { return *At(path).Get<Button>(); }
    size_t Count(const char* tag) const { return game->FindAllWithTag(tag).size(); }

    void Take(int mission) {
        missions.StartMIssion(mission);
        Frame();
    }
    // What the player does at a deed's spot: the zone's action.
    void Clear(SceneObject& spot) {
        spot.Get<OnTriggerAction>()->Action();
        Frame();
    }
    std::string StripLine(int line) const {
        const std::string& text = At("Canvas/MissionStrip/Text").Get<TextLabel>()->text;
        const size_t cut = text.find('\n');
        return line == 0 ? text.substr(0, cut) : text.substr(cut + 1);
    }
};

TEST_F(MissionSceneTest, TalkingShowsTheNextOfferAndAClaimLeavesTheOneAfterItAlone) {
    Frame();
    At("World/Land0/Person0").Get<OnTriggerAction>()->Action();
    EXPECT_TRUE(At("Canvas/Person0").activeSelf());
    EXPECT_TRUE(At("Canvas/Person0/Offer1").activeSelf());
    EXPECT_FALSE(At("Canvas/Person0/Offer2").activeSelf());

    ButtonAt("Canvas/Person0/Offer1/Accept").Click();
    EXPECT_EQ(missions.currentMissionId, 1);
    missions.progress[0] = 5;
    Frame();
    ASSERT_TRUE(ButtonAt("Canvas/Person0/Offer1/Claim").interactable);
    ButtonAt("Canvas/Person0/Offer1/Claim").Click();
    EXPECT_EQ(missions.missionsProgress[0], 2);
    EXPECT_FALSE(At("Canvas/Person0/Offer1").activeSelf());
    EXPECT_TRUE(At("Canvas/Person0/Offer2").activeSelf());

    missions.missionsProgress[0] = kChainLimits[0];
    missions.HideMissionsPanel();
    missions.ShowMissionPanel(0);
    EXPECT_TRUE(At("Canvas/Person0/Thanks").activeSelf());
}

// The hunter's wasps live in the valley; his eagle in his own forest.
TEST_F(MissionSceneTest, AnOfferShowsTheRewardAsItWillBePaidAndTheLandOfItsGoal) {
    constexpr int Wasps = 28, Eagle = 29;
    Frame();
    player.xpBoost = 50;
    missions.missionsProgress[3] = Wasps;
    missions.ShowMissionPanel(3);
    const std::string offer = "Canvas/Person3/Offer" + std::to_string(Wasps);
    EXPECT_EQ(At(offer + "/Reward").Get<TextLabel>()->text,
              "Reward: 112.5 XP and 25 coins\nWhere: Green Valley");

    missions.StartMIssion(Wasps);
    missions.progress[4] = 20;
    Frame();
    const float before = player.currentXP;
    ButtonAt(offer + "/Claim").Click();
    EXPECT_FLOAT_EQ(player.currentXP - before, 112.5f);
    EXPECT_EQ(At("Canvas/Person3/Offer" + std::to_string(Eagle) + "/Reward").Get<TextLabel>()->text,
              "Reward: 112.5 XP and 25 coins");
}

// An offer and a reward waiting carry marks of their own; while a mission runs, the offers of the
// other persons, which wait for it, are faded.
TEST_F(MissionSceneTest, AMarkShowsOverEveryPersonWithAnOfferFadedWhileAnotherMissionRuns) {
    const auto renderer = [this](const std::string& person) {
        return At("World/" + person + "/Mark").Get<SpriteRenderer>();
    };
    const auto look = [&renderer](int person) {
        return renderer("Land0/Person" + std::to_string(person))->sprite;
    };
    const auto faded = [&renderer](const std::string& person) {
        return renderer(person)->object().activeSelf() &&
               renderer(person)->sprite == "mark_offer" && renderer(person)->color.a < 1;
    };
    Frame();
    for (int person = 0; person <= 2; ++person) {
        EXPECT_TRUE(At("World/Land0/Person" + std::to_string(person) + "/Mark").activeSelf());
        EXPECT_EQ(look(person), "mark_offer");
    }
    Take(1);
    EXPECT_FALSE(At("World/Land0/Person0/Mark").activeSelf());
    EXPECT_TRUE(faded("Land0/Person2"));
    missions.progress[0] = 5;
    Frame();
    Frame();
    EXPECT_TRUE(At("World/Land0/Person0/Mark").activeSelf());
    EXPECT_EQ(look(0), "mark_reward");
    EXPECT_EQ(renderer("Land0/Person0")->color.a, 1);
    EXPECT_TRUE(faded("Land0/Person1"));
    EXPECT_TRUE(faded("Land1/Person3"));
    ButtonAt("Canvas/Person0/Offer1/Claim").Click();
    Frame();
    EXPECT_EQ(look(0), "mark_offer");
    EXPECT_EQ(renderer("Land0/Person2")->color.a, 1);
}

// A player who walks up to a person and stops with their pictures touching, on any side or
// corner, or a little short of that below him, stands in the talk zone: the action key talks.
TEST_F(MissionSceneTest, APlayerStandingAgainstAPersonOnAnySideMayTalk) {
    SceneObject& player = FindPlayerObject(*game);
    const ActionButton& button = *game->FindWithTag(tags::ActionButton)->Get<ActionButton>();
    const Vec3 sides[] = {{0, -1}, {0, -1.3f}, {0, 1},  {1, 0},  {-1, 0},
                          {1, 1},  {-1, 1},    {1, -1}, {-1, -1}};
    ButtonAt("Canvas/NotificationsNotice/Ok").Click();  // the first start's notice takes the key
    Frame();
    for (int person = 0; person <= 2; ++person) {
        const Vec3 at = At("World/Land0/Person" + std::to_string(person)).position;
        const SceneObject& panel = *missions.PersonalMissions[person];
        for (const Vec3& side : sides) {
            SCOPED_TRACE(std::to_string(person) + " at " + std::to_string(side.x) + ", " +
                         std::to_string(side.y));
            player.position = {at.x + side.x, at.y + side.y, 0};
            Frame();
            Frame();
            ASSERT_TRUE(button.raised);
            EXPECT_TRUE(PressAction(*game));
            EXPECT_TRUE(panel.activeSelf());
            player.position = {at.x + 3.2f, at.y - 3.2f, 0};
            Frame();
            Frame();
            EXPECT_FALSE(panel.activeSelf());
        }
    }
}

// The accept of another person's offer is off while a mission runs; a line under the offer
// says why, and the accepted mission's own offer shows none.
TEST_F(MissionSceneTest, AnOfferThatWaitsForTheMissionUnderWaySaysSo) {
    Take(1);
    missions.ShowMissionPanel(1);
    missions.ShowMissionPanel(0);
    Frame();
    const SceneObject& blocked = At("Canvas/Person1/Offer6/Blocked");
    EXPECT_TRUE(blocked.IsActive());
    EXPECT_EQ(blocked.Get<TextLabel>()->text, "Finish or cancel your current mission first.");
    EXPECT_FALSE(ButtonAt("Canvas/Person1/Offer6/Accept").interactable);
    EXPECT_FALSE(At("Canvas/Person0/Offer1/Blocked").activeSelf());
    missions.CancelMission();
    Frame();
    EXPECT_FALSE(blocked.activeSelf());
}

TEST_F(MissionSceneTest, AMissionsPlaceAppearsOnlyUnderThatMission) {
    Frame();
    const size_t wasps = Count(Wasp);
    SceneObject& place = At("World/Land0/MissionPlace10");
    Take(WaspsMission - 1);
    Frame(30);
    EXPECT_FALSE(place.activeSelf());
    EXPECT_EQ(Count(Wasp), wasps);

    missions.CancelMission();
    Take(WaspsMission);
    Frame();
    EXPECT_TRUE(place.activeSelf());
    EXPECT_TRUE(At("World/Land0/MissionPlace10/Sign").activeSelf());
    EXPECT_EQ(Count(Wasp), wasps + 2);
}

TEST_F(MissionSceneTest, FallenTreesComeBackAsOftenAsTheirMissionAsks) {
    Frame();
    EXPECT_EQ(Count(Tree), 0u);
    Take(TreesMission);
    Frame();
    for (int cleared = 0; cleared < 5; ++cleared) {
        ASSERT_GT(Count(Tree), 0u) << cleared;
        Clear(*game->FindWithTag(Tree));
        if (Count(Tree) == 0) Frame(TreesEvery + 1);
    }
    EXPECT_EQ(missions.progress[24], 5);
    Frame();
    EXPECT_TRUE(missions.isMissionDone);
    Frame(TreesEvery + 1);
    EXPECT_GT(Count(Tree), 0u);
}

TEST_F(MissionSceneTest, TheStripFollowsTheMissionAndTheDailyAndOpensTheProgressView) {
    Frame();
    EXPECT_EQ(StripLine(0), "No mission: talk to the people you meet");
    EXPECT_EQ(StripLine(1).rfind("Today: ", 0), 0u) << StripLine(1);
    Take(3);
    missions.progress[0] = 12;
    missions.progress[2] = 4;
    Frame();
    EXPECT_EQ(StripLine(0), "Beetles defeated: 4/10");

    ButtonAt("Canvas/MissionStrip").Click();
    EXPECT_TRUE(At("Canvas/MissionProgress").activeSelf());
    EXPECT_EQ(missions.progressText->text, "Earthworms defeated: 10/10\nBeetles defeated: 4/10");
    EXPECT_EQ(missions.rewardText->text, "Reward: 50XP");

    ButtonAt("Canvas/MissionProgress/Personal/Cancel").Click();
    EXPECT_EQ(missions.currentMissionId, MissionSystem::AfterCancel);
    Frame();
    EXPECT_EQ(StripLine(0), "No mission: talk to the people you meet");
}

// The view's personal part offers to abandon only a mission that is under way: once it has been
// claimed or abandoned, a line says that none is, whether the view stayed open or opens anew.
TEST_F(MissionSceneTest, TheMissionsViewOffersNoAbandonOnceTheMissionIsOver) {
    const auto shown = [this](const char* part) {
        return At(std::string("Canvas/MissionProgress/Personal/") + part).IsActive();
    };
    // How each ends, the first being the valley farmer's first mission.
    const std::pair<const char*, const char*> ends[] = {
        {"claimed", "Canvas/Person0/Offer1/Claim"},
        {"abandoned", "Canvas/MissionProgress/Personal/Cancel"},
    };
    for (const auto& [name, end] : ends) {
        SCOPED_TRACE(name);
        Take(missions.missionsProgress[0]);
        missions.progress[0] = 100;
        Frame();
        ButtonAt("Canvas/MissionStrip").Click();
        EXPECT_TRUE(shown("Caption"));
        EXPECT_TRUE(shown("Cancel"));
        EXPECT_FALSE(shown("None"));
        ButtonAt(end).Click();
        Frame();
        EXPECT_FALSE(shown("Cancel"));
        EXPECT_FALSE(shown("Caption"));
        EXPECT_EQ(At("Canvas/MissionProgress/Personal/None").Get<TextLabel>()->text,
                  "No mission: talk to the people you meet");
        ButtonAt("Canvas/MissionStrip").Click();
        EXPECT_FALSE(shown("Cancel"));
        EXPECT_TRUE(shown("None"));
    }
}

// The daily reward is written as the view opens; its basis beside it tells what it counts.
TEST_F(MissionSceneTest, TheDailyRewardSaysTheStreakAndBoostItIsReckonedAt) {
    Frame();
    missions.Streak = 2;
    ButtonAt("Canvas/MissionStrip").Click();
    const auto text = [this](const char* path) { return At(path).Get<TextLabel>()->text; };
    EXPECT_EQ(text("Canvas/MissionProgress/Daily/Basis"), "(at your streak of 2)");
    EXPECT_NE(text("Canvas/MissionProgress/Daily/Reward").find("100"), std::string::npos);
    player.xpBoost = 20;
    ButtonAt("Canvas/MissionStrip").Click();
    EXPECT_EQ(text("Canvas/MissionProgress/Daily/Basis"),
              "(at your streak of 2, with a boost of 20%)");
    EXPECT_NE(text("Canvas/MissionProgress/Daily/Reward").find("120"), std::string::npos);
}

}  // namespace
}  // namespace brivell
