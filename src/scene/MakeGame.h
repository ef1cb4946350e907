#pragma once

#include <filesystem>
#include <memory>

#include "platform/Scene.h"
#include "scene/Content.h"

namespace brivell {

// The whole game scene from content/, begun and ready for its first frame. Throws ContentError
// naming the file and the entry when the content is broken.
std::unique_ptr<Scene> MakeGame(Platform& platform, const std::filesystem::path& contentDir);
std::unique_ptr<Scene> MakeGame(Platform& platform, const Content& content);

}  // namespace brivell
