// The default world assembled from content/: what the rules need of the scene, and the first
// steps of play.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string_view>

#include "combat/Fight.h"
#include "combat/enymieStats.h"
#include "items/EqSystem.h"
#include "missions/MissionChains.h"
#include "missions/MissionSystem.h"
#include "persistence/TranslationSystem.h"
#include "platform/Button.h"
#include "platform/Collider2D.h"
#include "platform/Headless.h"
#include "platform/Widgets.h"
#include "player/PlayerStats.h"
#include "scene/Content.h"
#include "scene/MakeGame.h"
#include "shell/GameIds.h"
#include "shell/MapSizeSystem.h"
#include "shell/UiController.h"
#include "timers/TimeCountingSystem.h"

namespace brivell {
namespace {

// Builds the default world on a headless platform, afresh for each test, and checks it from two
// sides. Some tests walk the scene tree or the content definitions and compare lengths, ids, texts
// and positions with what the rules index or measure. The others drive the scene by running a
// frame, clicking a button or switching the language, then read the resulting state. The fixture
// looks up the shared components once, and the tests reach everything else through them or by tag
// and path.
const std::filesystem::path kContent = BRIVELL_SOURCE_CONTENT;

class GameSceneTest : public testing::Test {
protected:
    // Declared before the game because members are built in this order and destroyed in reverse:
    // the scene is made from this device's platform and is gone before the device is.
    HeadlessPlatform device;
    std::unique_ptr<Scene> game = MakeGame(device.platform(), kContent);
    // The references from here on point into the scene and are bound without a null check, so
    // every test already relies on both tags and on these components being present.
    SceneObject& controller = *game->FindWithTag(tags::Controller);
    SceneObject& player = *game->FindWithTag(tags::Player);
    PlayerStats& stats = *player.Get<PlayerStats>();
    EqSystem& eq = *controller.Get<UiController>()->Ekwipunek->Get<EqSystem>();
};

TEST_F(GameSceneTest, EveryTaggedObjectTheRulesLookUpIsThere) {
    for (std::string_view tag :
         {tags::Controller, tags::Player, tags::FightObject, tags::FightPosition,
          tags::ActionButton, tags::ActionIcon, tags::MiniEnergy}) {
        EXPECT_NE(game->FindWithTag(tag), nullptr) << tag;
    }
    // ASSERT rather than EXPECT, because the line after it dereferences the object found. The tag
    // in the message tells which creature is absent.
    for (const char* tag : {"dzdzownica", "mrowka", "zuk", "mucha", "osa", "wrobel", "jaszczurka",
                            "sroka", "orzel", "wilk"}) {
        ASSERT_NE(game->FindWithTag(tag), nullptr) << tag;
        EXPECT_NE(game->FindWithTag(tag)->Get<enymieStats>(), nullptr) << tag;
    }
}

TEST_F(GameSceneTest, ArraysHaveTheLengthsTheRulesIndex) {
    // Held as size_t so that the comparisons with size() are between unsigned values.
    const size_t places = kInventoryPlaces, worn = kWornPlaces, skills = kSkills;
    EXPECT_EQ(eq.eqItems.size(), places);
    EXPECT_EQ(eq.eqIds.size(), places);
    EXPECT_EQ(eq.rareStarObject.size(), places);
    EXPECT_EQ(eq.equiped.size(), worn);
    EXPECT_EQ(eq.equipedEmpty.size(), worn);
    // The worn places are the first entries of the inventory: below this bound, one index must
    // give the same object in both lists.
    for (size_t place = 0; place < worn; ++place)
        EXPECT_EQ(eq.eqItems[place], eq.equiped[place]);
    for (auto* list : {&stats.CurrentLevel, &stats.maxLevel, &stats.RequirePoints}) {
        EXPECT_EQ(list->size(), skills);
    }
    EXPECT_EQ(stats.UpgradeBtns.size(), skills);
    EXPECT_EQ(stats.upgradeProgress.size(), skills);
    EXPECT_EQ(stats.upgradeLevel.size(), skills);
    EXPECT_EQ(stats.playerStatsDetail.size(), size_t{kStatisticDetails});
    const auto& missions = *controller.Get<MissionSystem>();
    // A longer list passes, since only the indexes below the constant are required. The chain
    // progress differs: it must equal the starting values element by element, which fixes its
    // length too.
    EXPECT_GE(missions.progress.size(), size_t{kMissionCounters});
    EXPECT_THAT(missions.missionsProgress, testing::ElementsAreArray(kChainStarts));
    EXPECT_GE(missions.missionDayliProgress.size(), size_t{kDailyMissions});
    EXPECT_GE(missions.missionGoal.size(), size_t{kDailyMissions});
    const auto& map = *controller.Get<TimeCountingSystem>()->mapSystem->Get<MapSizeSystem>();
    EXPECT_EQ(map.knownPlaces.size(), size_t{kLandCount});
    EXPECT_EQ(map.knownItems.size(), size_t{kKnownItemsLength});
    const auto& timers = *controller.Get<TimeCountingSystem>();
    const auto& fight = *game->FindWithTag(tags::FightObject)->Get<Fight>();
    // The fight's lists are measured against the travel panels, not a constant, so a land added to
    // one list has to be added to all four.
    EXPECT_EQ(fight.enyPlacesById.size(), timers.TravelPanels.size());
    EXPECT_EQ(fight.playerPlaceById.size(), timers.TravelPanels.size());
    EXPECT_EQ(fight.placesForEachLand.size(), timers.TravelPanels.size());
}

TEST_F(GameSceneTest, ItemIdsAreUniqueAndBelowTheKnownItemsLength) {
    std::set<int> ids;
    for (const SceneObject* prototype : eq.items) {
        const int id = prototype->Get<itemParameters>()->Id;
        // insert reports false in second when the id is already in the set, so a duplicate fails
        // here and is printed.
        EXPECT_TRUE(ids.insert(id).second) << id;
        EXPECT_GE(id, 0);
        // The limit itself fails: it equals the size of knownItems, so the last valid index is one
        // less.
        EXPECT_LT(id, kKnownItemsLength);
        EXPECT_EQ(prototype->Get<itemParameters>()->Name.size(), 2u);
    }
    for (const SceneObject* creature : game->FindAllWithTag("wilk")) {
        for (const SceneObject* drop : creature->Get<enymieStats>()->itemsDrop) {
            EXPECT_NE(drop->Get<itemParameters>(), nullptr);
        }
    }
}

TEST_F(GameSceneTest, EveryTextIdHasAnEntryInBothLanguages) {
    const auto& t = *controller.Get<TranslationSystem>();
    const std::pair<const std::vector<std::string>*, const std::vector<std::string>*> tables[] = {
        {&t.inScriptTextPl, &t.inScriptTextEng},
        {&t.MissionProgressPl, &t.MissionProgressEng},
        {&t.DMissionProgressPl, &t.DMissionProgressEng},
        {&t.PolishTexts, &t.EnglishTexts},
    };
    // Least lengths, in the same order as the tables above; row i of one belongs to row i of the
    // other. The final 1 only asks that the general texts are not empty.
    const size_t needed[] = {kInScriptTexts, kMissionCounters, kDailyMissions, 1};
    for (size_t i = 0; i < 4; ++i) {
        const auto& [pl, en] = tables[i];
        EXPECT_GE(pl->size(), needed[i]);
        EXPECT_EQ(pl->size(), en->size());
        for (size_t id = 0; id < pl->size(); ++id) {
            EXPECT_FALSE((*pl)[id].empty()) << "table " << i << " id " << id;
            EXPECT_FALSE((*en)[id].empty()) << "table " << i << " id " << id;
        }
    }
}

TEST_F(GameSceneTest, EveryButtonIsBoundAndATapTargetInsideTheCanvas) {
    // Each object with where its parent's rectangle starts in the 720 x 1280 canvas.
    struct Placed {
        const SceneObject* object;
        float x, y;
    };
    // A stack of objects still to visit. Active state is not consulted, so buttons in closed
    // panels are measured as well.
    std::vector<Placed> pending;
    for (const SceneObject* root : game->roots())
        pending.push_back({root, 0, 0});
    while (!pending.empty()) {
        // Copied, not bound by reference, because pop_back destroys the element on the next line.
        const auto [o, parentX, parentY] = pending.back();
        pending.pop_back();
        const auto* rect = o->Get<UiRect>();
        // Rectangles are relative to the parent: a child at 10 in a parent starting at 40 lies at
        // 50. An object without a rectangle adds nothing and passes its parent's start on.
        const float x = parentX + (rect != nullptr ? rect->x : 0);
        const float y = parentY + (rect != nullptr ? rect->y : 0);
        // Children are queued before the button check, or the continue below would cut off
        // everything under an object that is not a button.
        for (const SceneObject* child : o->children())
            pending.push_back({child, x, y});
        const auto* button = o->Get<Button>();
        if (button == nullptr) continue;
        SCOPED_TRACE(o->name);
        ASSERT_NE(rect, nullptr);
        EXPECT_GE(rect->w, 96);
        EXPECT_GE(rect->h, 96);
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        // Touching the edge is allowed: a button 96 wide may start at 624, but not at 625.
        EXPECT_LE(x + rect->w, 720);
        EXPECT_LE(y + rect->h, 1280);
        // The action button is bound by the zone the player stands in.
        if (o->tag != tags::ActionButton) {
            EXPECT_GT(button->onClick.BindingCount(), 0u);
        }
    }
}

TEST_F(GameSceneTest, TheLanguageFollowsTheStoredPreference) {
    // A second device, because the preference has to be stored before the game is made. The
    // fixture's game, built without it, serves as the Polish one.
    HeadlessPlatform english;
    english.prefs.SetInt("language", 1);
    auto game = MakeGame(english.platform(), kContent);
    const auto* attack = game->FindByPath("Canvas/FightDisplay/Buttons/Attack/Caption");
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->Get<TextLabel>()->text, "Attack");
    const auto* polish = this->game->FindByPath("Canvas/FightDisplay/Buttons/Attack/Caption");
    EXPECT_EQ(polish->Get<TextLabel>()->text, "Atak");
}

TEST_F(GameSceneTest, SwitchingTheLanguageThereAndBackRestoresEveryCaption) {
    // Captions are matched by their wording, so two captions that share a wording in one
    // language must share it in the other too, or switching back picks the wrong one.
    auto& t = *controller.Get<TranslationSystem>();
    // Copies of the wording, since the switches below rewrite the labels themselves.
    std::vector<std::string> polish;
    for (const TextLabel* label : t.AllSmallTexts)
        polish.push_back(label->text);
    t.UpdateLanguage(1);
    t.UpdateLanguage(0);
    for (size_t i = 0; i < polish.size(); ++i)
        EXPECT_EQ(t.AllSmallTexts[i]->text, polish[i]) << t.AllSmallTexts[i]->object().name;
}

TEST_F(GameSceneTest, TheBackKeyLeavesTheTeleportChoiceOpen) {
    // The fight waits for the land choice with every button off: closing the choice unanswered
    // would leave the player stuck in the fight.
    Fight& fight = *game->FindWithTag(tags::FightObject)->Get<Fight>();
    fight.RuneUsed = 1;
    fight.UseRune();
    ASSERT_TRUE(fight.TeleportPanel->activeSelf());
    // Held for exactly one frame, so the game sees a single press of the back key.
    device.input.backPressed = true;
    game->RunFrame(0.02f);
    device.input.backPressed = false;
    EXPECT_TRUE(fight.TeleportPanel->activeSelf());
    // Answering is what closes the panel, and the rune then counts as active.
    fight.TeleportPanel->FindChild("Go")->Get<Button>()->Click();
    EXPECT_FALSE(fight.TeleportPanel->activeSelf());
    EXPECT_TRUE(fight.isRuneActive);
}

TEST_F(GameSceneTest, NoSpotTouchesTwoZonesAtOnce) {
    // One press runs the action of every zone the player stands in: two creatures at once
    // would be paid for twice and fought as one. So zones lie farther apart than two radii and
    // the player's width, and arrivals and fight places lie outside every zone.
    const auto* body = player.Get<Collider2D>();
    // Half the diagonal of the player's body plus a zone's radius: the farthest the player's
    // centre can be while touching a zone, whichever way the body extends. A body of 0.6 by 0.8
    // and a radius of 1 give 0.5 + 1 = 1.5, so two zones must be more than 3 apart. One road's
    // radius stands for every kind of zone.
    const float reach = std::hypot(body->width, body->height) / 2 +
                        game->FindByPath("World/Land0/RoadTo1")->Get<Collider2D>()->radius;
    const Content content = LoadContent(kContent);
    for (const LandDef& land : content.lands) {
        std::vector<Vec3> zones;
        for (const SpawnerDef& spawner : land.spawners)
            zones.insert(zones.end(), spawner.points.begin(), spawner.points.end());
        for (const RoadDef& road : land.roads)
            zones.push_back(road.at);
        for (const DeedDef& deed : land.deeds)
            zones.push_back(deed.at);
        for (const PersonDef& person : land.persons)
            zones.push_back(person.at);
        for (const ShopDef& shop : land.shops)
            zones.push_back(shop.at);
        auto apart = [](const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.y - b.y); };
        for (size_t i = 0; i < zones.size(); ++i) {
            // Starting after i compares each pair once and no zone with itself.
            for (size_t j = i + 1; j < zones.size(); ++j) {
                EXPECT_GT(apart(zones[i], zones[j]), 2 * reach)
                    << "land " << land.id << ": (" << zones[i].x << ", " << zones[i].y << ") and ("
                    << zones[j].x << ", " << zones[j].y << ")";
            }
            // The player is placed on these spots, so a single reach is enough here: only one zone
            // is involved.
            for (const Vec3& spot : {land.arrival, land.fightPlayer})
                EXPECT_GT(apart(zones[i], spot), reach) << "land " << land.id;
        }
    }
}

// The sword is worn from the start, its attack counted.
TEST_F(GameSceneTest, ANewPlayerStartsInTheValleyWithASwordAndPotions) {
    game->RunFrame(0.02f);
    EXPECT_EQ(controller.Get<TimeCountingSystem>()->CurrentWorld, 0);
    EXPECT_EQ(eq.eqIds[2], "2|9");
    EXPECT_FLOAT_EQ(stats.AD, 5 + 3);
    EXPECT_EQ(stats.Level, 1);
    EXPECT_FLOAT_EQ(stats.HP, 100);
}

// A close button's corner is its own: no caption beside it in its panel runs under it.
TEST_F(GameSceneTest, NoCaptionRunsUnderAPanelsCloseButton) {
    std::vector<const SceneObject*> pending(game->roots().begin(), game->roots().end());
    int closes = 0;
    while (!pending.empty()) {
        const SceneObject& o = *pending.back();
        pending.pop_back();
        for (const SceneObject* child : o.children())
            pending.push_back(child);
        const SceneObject* close = o.FindChild("Close");
        if (close == nullptr || close->Get<Button>() == nullptr) continue;
        ++closes;
        // Both rectangles are relative to the same parent, so they compare directly, without
        // summing positions up to the canvas.
        const UiRect& x = *close->Get<UiRect>();
        for (const SceneObject* child : o.children()) {
            const UiRect* r = child->Get<UiRect>();
            if (child == close || r == nullptr || child->Get<TextLabel>() == nullptr) continue;
            // Apart when one lies wholly to the left, right, above or below the other; shared
            // edges count as apart. With the button at x 600, a caption from 40 with width 560
            // ends at 600 and passes, while width 561 fails if their heights overlap.
            const bool apart =
                r->x + r->w <= x.x || x.x + x.w <= r->x || r->y + r->h <= x.y || x.y + x.h <= r->y;
            EXPECT_TRUE(apart) << o.name << "/" << child->name;
        }
    }
    // Keeps the test from passing with nothing checked, as it would if the close buttons had
    // another name. At least four must be found.
    EXPECT_GT(closes, 3);
}

}  // namespace
}  // namespace brivell
