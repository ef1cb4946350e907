#pragma once

#include <string>

#include "platform/Component.h"

namespace brivell {

class SceneObject;
class TextLabel;

// What the online panel tells of this build: its version and the about text in each language.
// Passive: the scene fills it and the panel shows it; no code reads it.
class VersionController : public ComponentOf<VersionController> {
public:
    std::string ThisVersion;
    SceneObject* newVerObj = nullptr;  // a notice of a newer version, where a build has one
    TextLabel* aboutText = nullptr;
    TextLabel* aboutTextEng = nullptr;
};

}  // namespace brivell
