#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Scene.h"
#include "scene/Content.h"
#include "scene/UiKit.h"

namespace brivell {

class EqSystem;
class Fight;
class MissionSystem;
class OnTriggerAction;
class PlayerStats;
class SettingsSystem;
class TimeCountingSystem;
class TranslationSystem;
class UiController;

// Builds every object of the game from the content, in a fixed order, sets every field and
// reference and binds every button: what a level editor would otherwise hold.
class GameBuilder {
public:
    GameBuilder(Scene& scene, const Content& content);
    void Build();

private:
    // The controller object and the components that others find by tag.
    void BuildController();
    void BuildItemCatalogue();
    void BuildWorld();
    void BuildLand(const LandDef& land, SceneObject& world);
    void BuildCreatureTemplates();
    void BuildSpawner(const SpawnerDef& spawner, const LandDef& land, SceneObject& parent);
    void BuildRoad(const RoadDef& road, const LandDef& land, SceneObject& parent);
    void BuildDeed(const DeedDef& deed, const LandDef& land, SceneObject& parent);
    void BuildPerson(const PersonDef& person, const LandDef& land, SceneObject& parent);
    OnTriggerAction& Zone(SceneObject& object, int kind);
    OnTriggerAction& ZoneAt(SceneObject& parent, std::string name, Vec3 position,
                            const std::string& sprite, int kind);
    void BuildPlayer();
    void BuildFightObject();

    // The interface, drawn in this order.
    void BuildHud();
    void BuildActionButton();
    void BuildMainButtons();
    void BuildProfilePanel();
    void BuildInventoryPanel();
    void BuildDetailsPanel(SceneObject& panel, EqSystem& eq);
    void BuildJourneyPanel();
    void BuildEmptyMainPanels();
    void BuildJourneyConfirmation();
    void BuildFightDisplay();
    void BuildRewardPanel();
    void BuildTeleportPanel();
    void BuildTimedScreens();
    void BuildNotices();

    void WireTexts();
    void ApplyStoredLanguage();

    // Captions are made in Polish; the translation switches them by their key's two wordings.
    void SwitchWithLanguage(TextLabel& label, const std::string& key);
    // A label in the scene's own language, switched with the language.
    TextLabel& Caption(SceneObject* parent, std::string name, Box box, const std::string& key,
                       int size = 28, TextLabel::Align align = TextLabel::Align::Left);
    Button& CaptionButton(SceneObject* parent, std::string name, Box box, const std::string& key);
    const LocalText& UiText(const std::string& key) const;
    SceneObject& Screen(std::string name, Color color);
    SceneObject& PopUp(std::string name, Box box);
    Button& CloseButton(SceneObject& panel, Box box);

    Scene& scene_;
    const Content& content_;
    UiKit ui_;

    SceneObject* controller_ = nullptr;
    SceneObject* canvas_ = nullptr;
    SceneObject* player_ = nullptr;
    SceneObject* map_ = nullptr;
    SceneObject* inventory_ = nullptr;
    SettingsSystem* settings_ = nullptr;
    TimeCountingSystem* timers_ = nullptr;
    MissionSystem* missions_ = nullptr;
    TranslationSystem* translation_ = nullptr;
    UiController* uiController_ = nullptr;
    PlayerStats* stats_ = nullptr;
    Fight* fight_ = nullptr;
    std::map<int, SceneObject*> prototypes_;                              // item id -> prototype
    std::map<std::string, SceneObject*, std::less<>> creatureTemplates_;  // by creature tag
    std::vector<SceneObject*> arrivals_;                                  // by land
    std::vector<SceneObject*> fightPlayerPlaces_;
    std::vector<SceneObject*> fightCreaturePlaces_;
    std::vector<OnTriggerAction*> journeyZones_;
    std::vector<std::string> captionKeys_;  // in first-use order, one each
};

}  // namespace brivell
