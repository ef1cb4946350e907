/*
 * Reaches the scene and the platform services through the owning object, so these calls work only
 * once object_ is set, not in a constructor.
 */
#include "platform/Component.h"

#include "platform/NumberText.h"
#include "platform/Scene.h"

namespace brivell {

Scene& Component::scene() const {
    return object_->scene();
}

Platform& Component::platform() const {
    return object_->scene().platform;
}

bool Component::IsActive() const {
    return object_->IsActive();
}

void Component::StartRoutine(Routine routine) {
    scene().StartRoutine(*this, std::move(routine));
}

std::string Component::NumberText(float value) const {
    return brivell::NumberText(value, platform().system.DecimalSeparator());
}

std::string Component::NumberText(int value) const {
    // Without the qualifier this would call the member itself without end.
    return brivell::NumberText(value);
}

}  // namespace brivell
