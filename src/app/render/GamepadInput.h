#pragma once

#include <SDL.h>

#include <vector>

namespace brivell {

class Scene;

// The game controllers, opened as they are plugged in (SDL tells of those present at the start
// as plugged in too) and closed as they go, and the buttons that reach the game's own: the
// shoulders step through the five panels, Start opens the options or closes them. Each presses
// the panel's button only where a tap on it would land, so a pop-up over the bar, or a bar
// hidden, keeps it from acting. The south button (the action button) goes through the front
// end, the d-pad, the left stick and the east button (the back key) through SdlInput, beside the
// keys that do the same. The guide names the pad's buttons once the player plays with one, and
// the keys again at a key, a click or a touch.
class GamepadInput {
public:
    // How far the stick leans (of 32767) before it walks: a stick at rest is seldom at 0.
    static constexpr int kStickLean = 12000;

    // The controllers are looked for from the first call on, made after the first frame: the
    // looking (udev, the devices' files) is not on the way to it. Later calls do nothing.
    void Start();
    ~GamepadInput();

    void Handle(const SDL_Event& event, Scene& scene);

private:
    void Plug(int deviceIndex);
    static void ShowGuideFor(Scene& scene, bool pad);
    void Unplug(SDL_JoystickID id);

    bool tried_ = false;
    bool started_ = false;
    std::vector<SDL_GameController*> pads_;
};

}  // namespace brivell
