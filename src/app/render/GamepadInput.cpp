/*
 * Turns controller events into presses of the five panel buttons and switches the guide between
 * its pad and key texts. Handle is the way in for events: a shoulder or Start becomes a panel
 * number, and PressPanelButton clicks that panel's button through the same hit test a tap uses.
 * Which panel is open is read from the scene at each press, so only the opened pads and the state
 * of the subsystem are kept between events.
 */
#include "app/render/GamepadInput.h"

#include <algorithm>
#include <array>

#include "app/render/HitTest.h"
#include "platform/Button.h"
#include "platform/Scene.h"
#include "scene/ScenePaths.h"

namespace brivell {
namespace {

// In the bar's order, left to right.
constexpr std::array<const char*, 5> kPanels = {scenepaths::kProfile, scenepaths::kBag,
                                                scenepaths::kJourney, scenepaths::kOnline,
                                                scenepaths::kSettings};
// One panel number indexes this array and kPanels alike, so both must keep the same order, with
// kSettingsPanel matching the place of the settings.
constexpr std::array<const char*, 5> kPanelButtons = {
    scenepaths::kProfileButton, scenepaths::kBagButton, scenepaths::kJourneyButton,
    scenepaths::kOnlineButton, scenepaths::kSettingsButton};
constexpr int kSettingsPanel = 4;

// As a tap in the middle of the panel's button would: nothing when the button is hidden or
// something is over it.
void PressPanelButton(Scene& scene, int panel) {
    const SceneObject* object = scene.FindByPath(kPanelButtons[panel]);
    if (object == nullptr || !object->IsActive()) return;
    const CanvasRect area = CanvasAreaOf(*object);
    const TapTarget target =
        FindTapTarget(scene, area.x + area.w / 2, area.y + area.h / 2, nullptr);
    // The null check matters: an object without a Button and a tap that reaches none would
    // otherwise compare equal, and Click would be called on null.
    if (target.button != nullptr && target.button == object->Get<Button>()) target.button->Click();
}

// The open panel, or -1.
int OpenPanel(const Scene& scene) {
    // Should several panels be active at once, the leftmost counts as the open one.
    for (int panel = 0; panel < static_cast<int>(kPanels.size()); ++panel) {
        const SceneObject* object = scene.FindByPath(kPanels[panel]);
        if (object != nullptr && object->IsActive()) return panel;
    }
    return -1;
}

// The next panel to the right (step 1) or left (-1), round the bar; from none the first or last.
int PanelBeside(int open, int step) {
    const int count = static_cast<int>(kPanels.size());
    if (open < 0) return step > 0 ? 0 : count - 1;
    // The count is added because the remainder of a negative number is negative in C++: left from
    // 0 gives (0 - 1 + 5) % 5 = 4, right from 4 gives 10 % 5 = 0.
    return (open + step + count) % count;
}

}  // namespace

void GamepadInput::Start() {
    if (tried_) return;
    // Set before the attempt, so a failed start is not tried again; started_ alone tells the
    // destructor whether there is a subsystem to quit.
    tried_ = true;
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

GamepadInput::~GamepadInput() {
    // The pads are closed while the subsystem that owns them is still up.
    for (SDL_GameController* pad : pads_)
        SDL_GameControllerClose(pad);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GamepadInput::Handle(const SDL_Event& event, Scene& scene) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN:
            ShowGuideFor(scene, false);
            break;
        case SDL_CONTROLLERAXISMOTION:
            // The triggers are axes too, so pulling one far enough also brings up the pad's guide.
            if (event.caxis.value > kStickLean || event.caxis.value < -kStickLean)
                ShowGuideFor(scene, true);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            Plug(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // SDL passes an instance id here, but a device index when a pad is added, so the two
            // values are not interchangeable.
            Unplug(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            ShowGuideFor(scene, true);
            switch (event.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
                    PressPanelButton(scene, PanelBeside(OpenPanel(scene), -1));
                    break;
                case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
                    PressPanelButton(scene, PanelBeside(OpenPanel(scene), 1));
                    break;
                case SDL_CONTROLLER_BUTTON_START:
                    // Its button opens the options and, when open, closes them.
                    PressPanelButton(scene, kSettingsPanel);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void GamepadInput::ShowGuideFor(Scene& scene, bool pad) {
    SceneObject* padText = scene.FindByPath(scenepaths::kGuidePadText);
    SceneObject* keysText = scene.FindByPath(scenepaths::kGuideText);
    // The pad's text alone tells which guide is shown, so a stream of stick events changes nothing
    // after the first.
    if (padText == nullptr || keysText == nullptr || padText->activeSelf() == pad) return;
    padText->SetActive(pad);
    keysText->SetActive(!pad);
}

void GamepadInput::Plug(int deviceIndex) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // SDL tells of a pad present at the start again once the subsystem is up.
    for (SDL_GameController* pad : pads_) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) return;
    }
    // A pad that fails to open is not stored, so pads_ holds no null.
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) pads_.push_back(pad);
}

void GamepadInput::Unplug(SDL_JoystickID id) {
    const auto gone = std::find_if(pads_.begin(), pads_.end(), [id](SDL_GameController* pad) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id;
    });
    if (gone == pads_.end()) return;
    SDL_GameControllerClose(*gone);
    pads_.erase(gone);
}

}  // namespace brivell
