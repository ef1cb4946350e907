#pragma once

#include <memory>

#include "platform/Scene.h"
#include "platform/Services.h"

namespace brivell {

struct Content;
class DesktopSystem;

// The game as the desktop program runs it. Every way out (the window closed, SIGTERM, SIGINT,
// the last frame of a headless run) ends through the game's own quit command, which saves
// first. When the game asks to be built anew (an imported save takes effect so), the scene is
// built again from the same content between frames, as at a start.
class DesktopGame {
public:
    DesktopGame(Platform& platform, DesktopSystem& system, std::shared_ptr<const Content> content);

    Scene& scene() { return *scene_; }
    // Builds the scene anew if the game asked for it since the last call; true when it did.
    bool RebuildIfAsked();
    void Quit();

private:
    Platform& platform_;
    DesktopSystem& system_;
    std::shared_ptr<const Content> content_;  // the scene may point into it
    std::unique_ptr<Scene> scene_;
};

}  // namespace brivell
