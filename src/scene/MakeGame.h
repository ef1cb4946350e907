#pragma once

#include <filesystem>
#include <memory>

#include "platform/Scene.h"
#include "scene/Content.h"

namespace brivell {

struct BuildContext;

// The build order: every builder once, into the context's scene, which is not begun. Objects
// tick in creation order and the interface draws in it, so a builder goes where its objects
// belong, after the builders whose fields it reads. Tests build their small worlds with it too.
void BuildGame(BuildContext& c);

// The whole game scene from content/, begun and ready for its first frame. Throws ContentError
// naming the file and the entry when the content is broken.
std::unique_ptr<Scene> MakeGame(Platform& platform, const std::filesystem::path& contentDir);
std::unique_ptr<Scene> MakeGame(Platform& platform, const Content& content);

}  // namespace brivell
