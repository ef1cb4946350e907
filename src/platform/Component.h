#pragma once

#include <memory>
#include <string>

#include "platform/CloneMap.h"
#include "platform/Routine.h"

namespace brivell {

class Scene;
class SceneObject;
struct Platform;

// Base of every game class. Constructors set the creation defaults and nothing else; the hooks
// do the rest, called by the scene in its frame order.
class Component {
public:
    virtual ~Component() = default;

    SceneObject& object() const { return *object_; }
    Scene& scene() const;
    Platform& platform() const;
    // Shown: its object and every ancestor are active.
    bool IsActive() const;

    virtual void OnCreate() {}
    virtual void OnStart() {}
    // The base versions note that the class has no such tick, so the scene stops calling them;
    // an override never calls them.
    virtual void OnFrame() { hasFrameTick_ = false; }
    virtual void OnPhysics() { hasPhysicsTick_ = false; }
    virtual void OnZoneEntered(SceneObject&) {}
    virtual void OnZoneOccupied(SceneObject&) {}
    virtual void OnZoneLeft(SceneObject&) {}

    // A copy of this component for an object copy; its object is set by the scene.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // After a tree is copied: point references into the original tree at the copies.
    virtual void RemapReferences(const CloneMap&) {}

    // Runs the routine at once up to its first wait; nothing when the object is hidden.
    void StartRoutine(Routine routine);

    // The label form of numbers, with the system's decimal separator.
    std::string NumberText(float value) const;
    std::string NumberText(int value) const;

protected:
    Component() = default;
    Component(const Component&) = default;
    Component& operator=(const Component&) = default;

private:
    friend class Scene;
    friend class SceneObject;
    SceneObject* object_ = nullptr;
    bool started_ = false;
    bool destroyed_ = false;
    bool hasFrameTick_ = true;
    bool hasPhysicsTick_ = true;
};

// Gives a component class its copy for object copies: `class Fight : public ComponentOf<Fight>`.
template <class Derived>
class ComponentOf : public Component {
public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace brivell
