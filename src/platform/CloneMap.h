#pragma once

#include <type_traits>
#include <unordered_map>

namespace brivell {

class Component;
class SceneObject;

// Originals to copies, filled while an object tree is copied, so that a copied component's
// references into its own tree can point at the copies. References to anything outside the tree
// are left as they are.
class CloneMap {
public:
    void AddObject(const SceneObject* original, SceneObject* copy) { objects_[original] = copy; }
    void AddComponent(const Component* original, Component* copy) { components_[original] = copy; }

    template <class T>
    void Fix(T*& pointer) const {
        if (pointer == nullptr) return;
        if constexpr (std::is_base_of_v<Component, T>) {
            auto it = components_.find(static_cast<const Component*>(pointer));
            if (it != components_.end()) pointer = static_cast<T*>(it->second);
        } else {
            static_assert(std::is_same_v<T, SceneObject>, "only objects and components remap");
            auto it = objects_.find(pointer);
            if (it != objects_.end()) pointer = it->second;
        }
    }

private:
    std::unordered_map<const SceneObject*, SceneObject*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};

}  // namespace brivell
