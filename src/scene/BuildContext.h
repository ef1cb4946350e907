#pragma once

// The game's scene is built by one builder per subsystem (PlayerBuilder, InventoryBuilder,
// FightBuilder, TimersBuilder, WorldBuilder, ShellBuilder...), each a file pair of functions
// that take this context. To add a subsystem: write scene/<Name>Builder.h/.cpp with its
// `void Build<Thing>(BuildContext&)` functions, and call each once from the build order in
// MakeGame.cpp; what later builders need from it goes into a field below.

#include <map>
#include <string>
#include <vector>

#include "platform/Scene.h"
#include "scene/Content.h"
#include "scene/UiKit.h"

namespace brivell {

class Fight;
class MissionSystem;
class OnTriggerAction;
class PlayerStats;
class SettingsSystem;
class TimeCountingSystem;
class TranslationSystem;
class UiController;

// Between the HUD and the panel buttons: where the main panels open, as tall as that is.
inline constexpr Box kMainArea{0, 176, 720, 976, Anchor::Stretch};
// A main panel's close button, in its top right corner as a stall's and the map's are.
inline constexpr Box kPanelCloseBox{600, 8, 104, 96};

struct BuildContext {
    BuildContext(Scene& scene, const Content& content);

    // The interface's captions are made in Polish; the translation switches each by the two
    // wordings of its key.
    const LocalText& UiText(const std::string& key) const;
    void SwitchWithLanguage(TextLabel& label, const std::string& key);
    TextLabel& Caption(SceneObject* parent, std::string name, Box box, const std::string& key,
                       int size = 28, TextLabel::Align align = TextLabel::Align::Left);
    Button& CaptionButton(SceneObject* parent, std::string name, Box box, const std::string& key);
    // A label of content's own wording in both languages (a land's or a shop's name).
    TextLabel& Wording(SceneObject* parent, std::string name, Box box, const LocalText& text,
                       int size = 28);
    // A full-screen state, hidden until its time comes; what it shows keeps to the middle
    // (Anchor::Middle in their boxes).
    SceneObject& Screen(std::string name, Color color);
    // A hidden panel that the back key closes, in the middle of a taller screen unless its box
    // keeps to elsewhere.
    SceneObject& PopUp(std::string name, Box box);
    // A pop-up that asks (quit? replace the game?): while it waits for its answer, nothing
    // behind it takes a tap.
    SceneObject& Question(std::string name, Box box);
    Button& CloseButton(SceneObject& panel, Box box);
    // Closes main panel `loc` (a panels:: id) as its bar button does.
    Button& MainPanelCloseButton(SceneObject& panel, int loc, Box box = kPanelCloseBox);

    Scene& scene;
    const Content& content;
    UiKit ui;

    // Set by the builders, in build order.
    SceneObject* controller = nullptr;
    SettingsSystem* settings = nullptr;
    TimeCountingSystem* timers = nullptr;
    MissionSystem* missions = nullptr;
    TranslationSystem* translation = nullptr;
    UiController* uiController = nullptr;
    SceneObject* map = nullptr;
    std::map<int, SceneObject*> prototypes;  // item id -> prototype
    std::vector<SceneObject*> arrivals;      // by land
    std::vector<SceneObject*> fightPlayerPlaces;
    std::vector<SceneObject*> fightCreaturePlaces;
    std::vector<OnTriggerAction*> journeyZones;
    std::map<std::string, SceneObject*, std::less<>> creatureTemplates;  // by creature tag
    std::vector<SceneObject*> lands;                                     // by land id
    std::vector<SceneObject*> persons;  // where each person stands, by person number
    SceneObject* player = nullptr;
    PlayerStats* stats = nullptr;
    Fight* fight = nullptr;
    SceneObject* canvas = nullptr;
    SceneObject* inventory = nullptr;
    Button* missionStrip = nullptr;
    SceneObject* fightCreatureRow = nullptr;  // the fight display's top row
    Dropdown* teleportLands = nullptr;
    std::vector<SceneObject*> panelButtons;  // by panel (panels:: in shell/GameIds.h)
    SceneObject* journeyConfirmation = nullptr;
    std::vector<std::string> captionKeys;  // in first-use order, one each
};

}  // namespace brivell
