// Every text of content/ laid out in the widget that shows it, in the label font at the label's
// size and width, in both languages, with the front end's own wrapping: a line wider than its
// box, or more lines than the box holds, is a text the player sees cut off or running over. The
// texts a component writes (an item's details, a mission's progress, a notice) are shown through
// that component; a text built with a number takes the longest number it can show.

#include <SDL_ttf.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/render/HitTest.h"
#include "app/render/TextLayout.h"
#include "combat/CreatureCaption.h"
#include "combat/Fight.h"
#include "combat/enymieStats.h"
#include "items/EqSystem.h"
#include "items/ShopSystem.h"
#include "items/ThrowAwayQuestion.h"
#include "items/itemParameters.h"
#include "missions/MissionChains.h"
#include "missions/MissionGoals.h"
#include "missions/MissionSystem.h"
#include "missions/OfferReward.h"
#include "persistence/SettingsSystem.h"
#include "persistence/TranslationSystem.h"
#include "platform/Headless.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "player/PlayerStats.h"
#include "player/SkillHint.h"
#include "scene/Content.h"
#include "scene/MakeGame.h"
#include "shell/FadingNotices.h"
#include "shell/GameIds.h"
#include "shell/Lookups.h"
#include "shell/MapSizeSystem.h"
#include "world/JourneyCaption.h"

namespace brivell {
namespace {

const char* const kLanguages[] = {"pl", "en"};

// A label as the front end places it: its box on the canvas and its path in the scene.
struct Placed {
    CanvasRect box;
    std::string path;
};

class Fonts {
public:
    Fonts() {
        if (TTF_WasInit() == 0) TTF_Init();
    }
    LabelFonts fonts{FindLabelFont(BRIVELL_SOURCE_CONTENT)};
};

// What does not fit: "<id> (<language>) in <widget>: <how>".
class FitCheck {
public:
    FitCheck(LabelFonts& fonts, int language) : fonts_(fonts), language_(language) {}

    // The labels of the other language's copies are left out: they are not shown.
    void Place(const Scene& scene, const std::vector<SceneObject*>& otherLanguage) {
        otherLanguage_ = &otherLanguage;
        for (SceneObject* root : scene.roots())
            Walk(*root, kCanvasArea, root->name, IsUiRoot(*root));
    }

    // The label's text as it stands, named by `id`, or by the content text it equals.
    void Check(const TextLabel& label, const std::string& id = {}) {
        const auto placed = placed_.find(&label);
        if (placed == placed_.end() || label.text.empty()) return;
        const CanvasRect& box = placed->second.box;
        const TextLayout layout =
            LayOutText(fonts_, label.text, std::max(1, label.fontSize), static_cast<int>(box.w));
        std::string how;
        if (layout.width > static_cast<int>(box.w)) {
            how = "a line " + std::to_string(layout.width) + " px wide in a box of " +
                  std::to_string(static_cast<int>(box.w));
        } else if (layout.Height() > static_cast<int>(box.h)) {
            how = std::to_string(layout.lines.size()) + " lines, " +
                  std::to_string(layout.Height()) + " px high in a box of " +
                  std::to_string(static_cast<int>(box.h));
        }
        if (how.empty()) return;
        const std::string fault = (id.empty() ? NameOf(label.text) : id) + " (" +
                                  kLanguages[language_] + ") in " + placed->second.path + ": " +
                                  how + ": \"" + label.text + "\"";
        if (std::ranges::find(faults, fault) == faults.end()) faults.push_back(fault);
    }

    void CheckAll() {
        for (const auto& [label, placed] : placed_) {
            if (label != skipped) Check(*label);
        }
    }

    // Content texts by their wording, to name a label that shows one as it is.
    std::map<std::string, std::string> ids;
    const TextLabel* skipped = nullptr;  // a label that is cut on purpose
    std::vector<std::string> faults;

private:
    void Walk(const SceneObject& object, const CanvasRect& parent, const std::string& path,
              bool onCanvas) {
        if (std::ranges::find(*otherLanguage_, &object) != otherLanguage_->end()) return;
        const CanvasRect box = onCanvas ? AreaOf(object, parent) : parent;
        if (const TextLabel* label = object.Get<TextLabel>(); label != nullptr && onCanvas)
            placed_[label] = {box, path};
        for (const SceneObject* child : object.children())
            Walk(*child, box, path + "/" + child->name, onCanvas || IsUiRoot(*child));
    }

    // A text built from a content text and a number is named by the content text it starts with.
    std::string NameOf(const std::string& text) const {
        if (const auto id = ids.find(text); id != ids.end()) return id->second;
        std::string best;
        size_t longest = 0;
        for (const auto& [wording, id] : ids) {
            if (wording.size() > longest && wording.size() >= 3 && text.starts_with(wording)) {
                best = id + " with a number";
                longest = wording.size();
            }
        }
        return best.empty() ? "a text" : best;
    }

    LabelFonts& fonts_;
    int language_;
    std::map<const TextLabel*, Placed> placed_;
    const std::vector<SceneObject*>* otherLanguage_ = nullptr;
};

void AddIds(std::map<std::string, std::string>& ids, const Content& content, int language) {
    const auto add = [&](const LocalText& text, const std::string& id) {
        ids.emplace(text.At(language), id);
    };
    for (const auto& [key, text] : content.texts.ui)
        add(text, "ui." + key);
    for (size_t i = 0; i < content.texts.inScript.size(); ++i)
        add(content.texts.inScript[i], "inScript." + std::to_string(i));
    for (size_t i = 0; i < content.texts.missionProgress.size(); ++i)
        add(content.texts.missionProgress[i], "missionProgress." + std::to_string(i));
    for (size_t i = 0; i < content.texts.dailyMissions.size(); ++i)
        add(content.texts.dailyMissions[i], "dailyMissions." + std::to_string(i));
    for (const MissionPersonDef& person : content.missionPersons) {
        const std::string id = "person " + std::to_string(person.person);
        add(person.name, id + " name");
        add(person.thanks, id + " thanks");
        for (const MissionOfferDef& offer : person.offers)
            add(offer.words, "mission " + std::to_string(offer.mission) + " words");
    }
    for (const LandDef& land : content.lands)
        add(land.name, "land " + std::to_string(land.id) + " name");
    for (const CreatureDef& creature : content.creatures)
        add(creature.name, "creature " + creature.tag + " name");
}

// The longest number a float label shows: seven significant digits, two of them decimals.
constexpr float kLongestAmount = 99999.99f;

class TextFitTest : public testing::Test {
protected:
    static void SetUpTestSuite() { fonts_ = new Fonts; }
    static void TearDownTestSuite() {
        delete fonts_;
        fonts_ = nullptr;
    }

    // The whole game in one language, every label placed.
    struct Game {
        HeadlessPlatform device;
        std::unique_ptr<Scene> scene;
        FitCheck check;
        int language;

        Game(const std::shared_ptr<const Content>& content, int language)
            : check(fonts_->fonts, language), language(language) {
            StoreChosenLanguage(device.prefs, language);
            scene = MakeGame(device.platform(), *content);
            scene->RunFrame(0.02f);
            const TranslationSystem& texts = FindTexts(*scene);
            check.Place(*scene, language == 0 ? texts.EngTextsToChange : texts.PlTextsToChange);
            AddIds(check.ids, *content, language);
            check.skipped = FindFight(*scene).damageHistory;
        }
    };

    std::vector<std::string> FaultsOf(const std::shared_ptr<const Content>& content) {
        std::vector<std::string> faults;
        for (int language = 0; language < 2; ++language) {
            Game game(content, language);
            CheckShownTexts(game, *content);
            faults.insert(faults.end(), game.check.faults.begin(), game.check.faults.end());
        }
        return faults;
    }

    void CheckShownTexts(Game& game, const Content& content) {
        game.check.CheckAll();
        CheckItems(game, content);
        CheckMissions(game);
        CheckOffers(game);
        CheckNotices(game, content);
        CheckSkillHints(game);
        CheckBestiary(game, content);
        CheckShops(game);
        CheckCreatureCaptions(game);
        CheckSettings(game);
        CheckJourneyCaptions(game);
        CheckRewardLists(game);
    }

    // Where a journey goes, for every land, with the longest time a road can take.
    static void CheckJourneyCaptions(Game& game) {
        for (SceneObject* root : game.scene->roots()) {
            for (JourneyCaption* caption : FindAllIn<JourneyCaption>(*root)) {
                for (const JourneyCaption::Wording& land : caption->landNames) {
                    std::string text = caption->wording[game.language];
                    Replace(text, "{land}", land[game.language]);
                    Replace(text, "{time}", "23:59:59");
                    caption->label->text = text;
                    game.check.Check(*caption->label);
                }
            }
        }
    }

    static void Replace(std::string& text, std::string_view place, const std::string& value) {
        if (const size_t at = text.find(place); at != std::string::npos)
            text.replace(at, place.size(), value);
    }

    // Each kind's reward list with every drop won into a full bag, at the top of its
    // experience and coin ranges and under a large boost. Last: a reward removes its creature.
    static void CheckRewardLists(Game& game) {
        Scene& scene = *game.scene;
        EqSystem& bag = FindInventory(scene);
        for (int place = EqSystem::LastEquipmentPlace + 1; place < EqSystem::PlaceCount; ++place)
            bag.eqIds[place] = std::to_string(place) + "|0";
        FindPlayer(scene).xpBoost = 1999.99f;
        TextLabel& list = *FindFight(scene).rewardList;
        std::vector<std::string> seen;
        for (SceneObject* root : scene.roots()) {
            for (enymieStats* kind : FindAllIn<enymieStats>(*root)) {
                const std::string& tag = kind->object().tag;
                if (std::ranges::find(seen, tag) != seen.end()) continue;
                seen.push_back(tag);
                for (size_t drop = 0; drop < kind->itemsDrop.size(); ++drop)
                    game.device.random.Push(0);
                game.device.random.Push({1, 1});
                std::ranges::fill(kind->droppedItems, nullptr);
                list.text.clear();
                kind->Reward();
                game.check.Check(list, "the reward list of " + tag);
            }
        }
    }

    // Every ware's details in its stall.
    static void CheckShops(Game& game) {
        for (SceneObject* root : game.scene->roots()) {
            for (ShopSystem* shop : FindAllIn<ShopSystem>(*root)) {
                for (size_t slot = 0; slot < shop->itemId.size(); ++slot) {
                    shop->ShowDetails(static_cast<int>(slot));
                    const std::string name = "ware " + std::to_string(shop->itemId[slot]);
                    game.check.Check(*shop->itemDetailName, name + " name");
                    game.check.Check(*shop->itemParameters, name + " rows and comment");
                }
            }
        }
    }

    // Every kind's name and every danger, over the creature in its zone and in a fight.
    static void CheckCreatureCaptions(Game& game) {
        CreatureCaption& caption = FindCreatureCaption(*game.scene);
        for (SceneObject* root : game.scene->roots()) {
            for (const enymieStats* kind : FindAllIn<enymieStats>(*root)) {
                caption.ShowInZone(kind->object());
                caption.ShowInFight(kind->object());
                for (const CreatureCaption::View* view : {&caption.inZone, &caption.inFight})
                    game.check.Check(*view->name);
            }
        }
        for (const CreatureCaption::Wording& danger : caption.dangerWords) {
            for (CreatureCaption::View* view : {&caption.inZone, &caption.inFight}) {
                view->danger->text = danger[game.language];
                game.check.Check(*view->danger);
            }
        }
    }

    // Each frame-rate limit and quality level as the settings show it.
    static void CheckSettings(Game& game) {
        SettingsSystem& settings = FindSettings(*game.scene);
        for (int step = 0; step < 8; ++step) {
            settings.ChangeFramerate();
            settings.ChangeQuality();
            game.check.Check(*settings.framerateText);
            game.check.Check(*settings.qLevelText);
        }
    }

    template <class T>
    static std::vector<T*> FindAllIn(SceneObject& object) {
        std::vector<T*> found;
        if (auto* here = object.Get<T>()) found.push_back(here);
        for (SceneObject* child : object.children()) {
            const std::vector<T*> below = FindAllIn<T>(*child);
            found.insert(found.end(), below.begin(), below.end());
        }
        return found;
    }

    // Every land's page once all is known: its kinds and the names of all their drops.
    static void CheckBestiary(Game& game, const Content& content) {
        MapSizeSystem& map = FindMap(*game.scene);
        for (const LandDef& land : content.lands)
            map.MarkLandKnown(land.id);
        for (const ItemDef& item : content.items)
            map.MarkItemKnown(item.parameters.Id);
        map.RefreshMapData();
        for (const TextLabel* drops : map.ItemsFromEny)
            game.check.Check(*drops, "the bestiary's drops");
        for (const auto* column : {&map.EnymiesPl, &map.EnymiesEng}) {
            for (const SceneObject* kinds : *column)
                game.check.Check(*kinds->Get<TextLabel>(), "the bestiary's kinds");
        }
    }

    // The profile's line under the statistics, for each reason it gives.
    static void CheckSkillHints(Game& game) {
        const char* const keys[SkillHint::ReasonCount] = {"skill_hint_no_points",
                                                          "skill_hint_first", "skill_hint_raise"};
        SkillHint* hint = nullptr;
        for (SceneObject* root : game.scene->roots()) {
            if (hint == nullptr) hint = FindIn<SkillHint>(*root);
        }
        for (int reason = 0; reason < SkillHint::ReasonCount; ++reason) {
            hint->label->text = hint->wordings[reason][game.language];
            game.check.Check(*hint->label, std::string("ui.") + keys[reason]);
        }
    }

    // Each item in the bag's details, its throw-away question and the notices that name it.
    static void CheckItems(Game& game, const Content& content) {
        Scene& scene = *game.scene;
        EqSystem& bag = FindInventory(scene);
        FadingNotices& notices = FindNotices(scene);
        ThrowAwayQuestion* question = nullptr;
        for (SceneObject* root : scene.roots()) {
            if (question == nullptr) question = FindIn<ThrowAwayQuestion>(*root);
        }
        const int place = EqSystem::LastEquipmentPlace + 1;
        for (const ItemDef& item : content.items) {
            const int id = item.parameters.Id;
            const std::string name = "item " + std::to_string(id);
            bag.eqIds[place] = std::to_string(place) + "|" + std::to_string(id);
            bag.ShowDetails(place);
            game.check.Check(*bag.detailItemName, name + " name");
            game.check.Check(*bag.detailItem, name + " rows and comment");
            if (question != nullptr) {
                question->Ask();
                game.check.Check(*question->label, "ui.throw_question with " + name);
                question->object().SetActive(false);
            }
            for (const FadingNotices::Kind kind :
                 {FadingNotices::ItemUsed, FadingNotices::ItemPutOn, FadingNotices::ItemTakenOff,
                  FadingNotices::ItemThrownAway}) {
                notices.panel->SetActive(false);
                notices.Tell(kind, bag.detailItemName->text);
                game.check.Check(*notices.label, "a notice with " + name);
            }
        }
        bag.eqIds[place].clear();
    }

    template <class T>
    static T* FindIn(SceneObject& object) {
        if (auto* found = object.Get<T>()) return found;
        for (SceneObject* child : object.children()) {
            if (auto* found = FindIn<T>(*child)) return found;
        }
        return nullptr;
    }

    // Each mission accepted, in the strip and the progress view, with its counts at their goal;
    // each daily mission at its goal, at the largest streak.
    static void CheckMissions(Game& game) {
        Scene& scene = *game.scene;
        MissionSystem& missions = FindMissions(scene);
        SceneObject& strip = *scene.FindByPath("Canvas/MissionStrip");
        const TextLabel& stripLabel = *strip.children().front()->Get<TextLabel>();
        missions.Streak = MissionSystem::MaxStreak;
        for (int mission = 1; mission <= kMissionOffers; ++mission) {
            missions.isOnMission = true;
            missions.isMissionDone = false;
            missions.currentMissionId = mission;
            std::ranges::fill(missions.progress, 0);
            for (const GoalTerm& term : GoalOf(mission).Terms())
                missions.progress[term.counter] = term.threshold - 1;
            scene.RunFrame(0.02f);
            game.check.Check(stripLabel, "the strip for mission " + std::to_string(mission));
            for (const GoalTerm& term : GoalOf(mission).Terms())
                missions.progress[term.counter] = term.threshold;
            missions.ShowMissionProgress();
            game.check.Check(*missions.progressText,
                             "the progress of mission " + std::to_string(mission));
        }
        for (int daily = 0; daily < static_cast<int>(missions.missionGoal.size()); ++daily) {
            missions.TodaysMissionId = daily;
            missions.missionDayliProgress[daily] = missions.missionGoal[daily];
            missions.ShowMissionProgress();
            scene.RunFrame(0.02f);
            const std::string name = "daily mission " + std::to_string(daily);
            game.check.Check(*missions.DProgressText, name);
            game.check.Check(*missions.rewardText, name + " reward");
            game.check.Check(stripLabel, "the strip for " + name);
        }
        missions.isOnMission = false;
        missions.currentMissionId = MissionSystem::AfterClaim;
    }

    // Every offer with the longest reward its experience boost can make.
    static void CheckOffers(Game& game) {
        Scene& scene = *game.scene;
        MissionSystem& missions = FindMissions(scene);
        PlayerStats& player = FindPlayer(scene);
        player.xpBoost = (kLongestAmount / MissionSystem::MissionExperience - 1) * 100;
        for (int person = 0; person < kPersons; ++person) {
            for (int mission = kChainStarts[person]; mission < kChainLimits[person]; ++mission) {
                missions.missionsProgress[person] = mission;
                missions.ShowMissionPanel(person);
                const auto* reward = missions.MissionById[mission - 1]->Get<OfferReward>();
                game.check.Check(*reward->label,
                                 "the reward of mission " + std::to_string(mission));
            }
            missions.HideMissionsPanel();
        }
        player.xpBoost = 0;
    }

    // A deed done and an arrival, for every deed and land; the fight's notices, with the
    // longest energy cost and time.
    static void CheckNotices(Game& game, const Content& content) {
        FadingNotices& notices = FindNotices(*game.scene);
        struct Told {
            FadingNotices::Kind kind;
            const char* detail;
            const char* id;
        };
        const Told fight[] = {
            {FadingNotices::Escaped, "", "ui.notice_escaped"},
            {FadingNotices::EscapeFailed, "", "ui.notice_escape_failed"},
            {FadingNotices::NoEnergy, "100", "ui.notice_no_energy"},
            {FadingNotices::NoEnergyUntil, "00:30:00", "ui.notice_no_energy_until"}};
        for (const Told& told : fight) {
            notices.panel->SetActive(false);
            notices.Tell(told.kind, told.detail);
            game.check.Check(*notices.label, told.id);
        }
        for (const LandDef& land : content.lands) {
            notices.panel->SetActive(false);
            notices.TellArrival(land.id);
            game.check.Check(*notices.label,
                             "ui.notice_arrived with land " + std::to_string(land.id));
            for (const DeedDef& deed : land.deeds) {
                notices.panel->SetActive(false);
                notices.TellDeedDone(deed.counter);
                game.check.Check(*notices.label, "ui.notice_deed_done with the deed of counter " +
                                                     std::to_string(deed.counter));
            }
        }
    }

    static Fonts* fonts_;
};

Fonts* TextFitTest::fonts_ = nullptr;

TEST_F(TextFitTest, EveryTextOfTheContentFitsItsWidgetInBothLanguages) {
    const std::vector<std::string> faults = FaultsOf(ReadContent(BRIVELL_SOURCE_CONTENT));
    std::string all;
    for (const std::string& fault : faults)
        all += fault + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

// A text made too long is caught, named by its id, its language and its widget.
TEST_F(TextFitTest, ATextMadeTooLongIsNamed) {
    Content content = *ReadContent(BRIVELL_SOURCE_CONTENT);
    content.texts.ui.at("skill_hint_first").en =
        "Your first + makes that skill your main one and gives it +80% at once.";
    content.missionPersons[3].offers[5].words.pl +=
        " Ale uważaj: osy z doliny żądlą boleśnie, "
        "a ich gniazda wiszą wysoko na drzewach, "
        "więc weź ze sobą coś do jedzenia na drogę i maść.";
    const std::vector<std::string> faults =
        FaultsOf(std::make_shared<const Content>(std::move(content)));
    EXPECT_THAT(
        faults,
        testing::UnorderedElementsAre(
            testing::StartsWith("ui.skill_hint_first (en) in Canvas/Profile/SkillHint: 2 lines"),
            testing::StartsWith("mission 28 words (pl) in ")));
}

}  // namespace
}  // namespace brivell
