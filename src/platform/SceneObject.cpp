/*
 * Keeps an object's shown state, finds its descendants by path and takes in its components.
 * SetActive flips the object's own flag, refreshes the cached flag down the tree and then tells
 * the scene, which relies on the refreshed flags when it drops routines. Attach sets the owner
 * before the scene registers the component.
 */
#include "platform/SceneObject.h"

#include "platform/Scene.h"

namespace brivell {

SceneObject::SceneObject(Scene& scene, std::string name, std::string tag, SceneObject* parent)
    : name(std::move(name)),
      tag(std::move(tag)),
      scene_(&scene),
      parent_(parent),
      activeInHierarchy_(parent == nullptr || parent->activeInHierarchy_) {}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy();
    scene_->NoteShownOrHidden(active);
}

void SceneObject::UpdateActiveInHierarchy() {
    const bool shown = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
    // An unchanged result cannot alter anything below, so showing an object under a hidden parent
    // stops here.
    if (shown == activeInHierarchy_) return;
    activeInHierarchy_ = shown;
    for (SceneObject* child : children_)
        child->UpdateActiveInHierarchy();
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const SceneObject* child : at->children_) {
            if (child->name == step) {
                next = child;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    Component& added = *component;
    components_.push_back(std::move(component));
    scene_->Register(added);
    // Before Begin, OnCreate is left to Begin, which walks all registered components.
    if (scene_->begun()) scene_->CreateComponent(added);
}

}  // namespace brivell
