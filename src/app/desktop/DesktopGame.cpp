#include "app/desktop/DesktopGame.h"

#include "app/desktop/DesktopSystem.h"
#include "scene/MakeGame.h"
#include "scene/PlayerControls.h"

namespace brivell {

DesktopGame::DesktopGame(Platform& platform, DesktopSystem& system,
                         std::shared_ptr<const Content> content)
    : platform_(platform),
      system_(system),
      content_(std::move(content)),
      scene_(MakeGame(platform_, *content_)) {}

bool DesktopGame::RebuildIfAsked() {
    if (!system_.TakeRestartRequest()) return false;
    // The new scene reads what the old one stored; the old one goes only once the new one stands.
    std::unique_ptr<Scene> fresh = MakeGame(platform_, *content_);
    scene_ = std::move(fresh);
    return true;
}

void DesktopGame::Quit() {
    QuitGame(*scene_);
}

}  // namespace brivell
