#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Values.h"

namespace brivell {

class Drawn;
class Scene;

class SceneObject {
public:
    std::string name;
    std::string tag;
    Vec3 position;  // world units

    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Scene& scene() const { return *scene_; }
    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool activeSelf() const { return activeSelf_; }
    // Itself and every ancestor shown.
    bool IsActive() const { return activeInHierarchy_; }
    // Hiding drops the routines of every component below; showing lets the components that
    // never started start before their next frame.
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }

    // The first component of the type (or derived from it), or null.
    template <class T>
    T* Get() const {
        for (const auto& component : components_) {
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }

    template <class T, class... A>
    T& Add(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& component = *owned;
        Attach(std::move(owned));
        return component;
    }

    // The child with the name, or null; "a/b" walks down.
    SceneObject* FindChild(std::string_view path) const;

private:
    friend class Scene;
    SceneObject(Scene& scene, std::string name, std::string tag, SceneObject* parent);
    void Attach(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy();

    Scene* scene_;
    SceneObject* parent_;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Drawn*> drawn_;  // the components that the front end draws
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // kept up to date by SetActive: read on every tick
    bool destroyed_ = false;
};

}  // namespace brivell
