#include "scene/MakeGame.h"

#include "scene/GameBuilder.h"

namespace brivell {

std::unique_ptr<Scene> MakeGame(Platform& platform, const Content& content) {
    auto scene = std::make_unique<Scene>(platform);
    GameBuilder(*scene, content).Build();
    scene->Begin();
    return scene;
}

std::unique_ptr<Scene> MakeGame(Platform& platform, const std::filesystem::path& contentDir) {
    return MakeGame(platform, LoadContent(contentDir));
}

}  // namespace brivell
