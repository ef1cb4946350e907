#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"

namespace brivell {

class Button;
class Collider2D;
class Drawn;

// Owns every object. One frame: physics steps at a fixed 0.02 s (each: OnPhysics, then zone
// events), then OnStart of newly shown components, then OnFrame in creation order, then routines
// whose wait has ended, then the destruction of what was destroyed during the frame.
class Scene {
public:
    static constexpr float PhysicsStep = 0.02f;

    explicit Scene(Platform& platform);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Platform& platform;
    double time = 0;  // seconds of scene time
    uint64_t frameCount = 0;

    SceneObject& Create(std::string name, std::string tag = "", SceneObject* parent = nullptr);
    // The first active object with the tag, or null.
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    // A root object by name, then down a "/"-separated path of child names.
    SceneObject* FindByPath(std::string_view path) const;
    const std::vector<SceneObject*>& roots() const { return roots_; }

    // Copies the object with its children and components as a child of `parent`. References
    // inside the copied tree point at the copies; references outside stay as they are.
    SceneObject& Instantiate(const SceneObject& templ, SceneObject& parent);
    // Takes effect at the end of the frame.
    void Destroy(SceneObject& object);

    void Begin();
    bool begun() const { return begun_; }
    void RunFrame(float dt);

    // For a front end that draws only what changed: true when anything it shows changed since
    // the last call (an object made, shown, hidden or destroyed, or a shown widget's fields);
    // every shown widget takes its fields as seen. Hidden widgets are not looked at: showing one
    // is a change of its own.
    bool TakeVisibleChange();
    // The scene time at which the next routine is due, or infinity when none waits; routines
    // that wait quietly (WaitQuietly) are left out.
    double NextRoutineDue() const;

private:
    friend class SceneObject;
    friend class Component;

    struct RunningRoutine {
        Routine::Handle handle;
        Component* owner;
        double due;
        uint64_t startFrame;
        bool dropped;
        bool quiet;
    };

    struct ZonePair {
        Collider2D* trigger;
        Collider2D* body;
    };

    void Register(Component& component);
    void CreateComponent(Component& component);
    void StartRoutine(Component& owner, Routine routine);
    void Track(Component& owner, Routine::Handle handle);
    void DropRoutinesOfHidden();
    void NoteShownOrHidden(bool shown);
    static bool TakeChangeBelow(SceneObject& object);
    void RunRoutines();
    void CompactRoutines();
    void StartPending();
    void RunTicks(std::vector<Component*>& ticks, void (Component::*tick)(),
                  bool Component::*hasTick);
    void PhysicsStepOnce();
    void UpdateZones();
    void SendLeft(const ZonePair& pair);
    void DestroyPending();
    void MarkDestroyed(SceneObject& object, std::vector<SceneObject*>& out);
    void Unregister(Component& component);
    SceneObject& CopyTree(const SceneObject& original, SceneObject* parent, CloneMap& map,
                          std::vector<Component*>& copies);

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    std::vector<Component*> components_;  // creation order
    // The same order, less the components found to have no such tick.
    std::vector<Component*> frameTicks_;
    std::vector<Component*> physicsTicks_;
    std::vector<Component*> unstarted_;
    std::vector<Collider2D*> colliders_;
    std::vector<Button*> buttons_;
    std::vector<RunningRoutine> routines_;
    Routine::Handle resuming_;  // the routine running right now, if any
    std::vector<ZonePair> occupied_;
    std::vector<ZonePair> overlapping_;  // reused every physics step
    std::vector<Collider2D*> bodies_;    // reused every physics step
    std::vector<SceneObject*> toDestroy_;
    double physicsAccumulator_ = 0;
    // Something may start: a component was added or an object shown since the last look.
    bool startsPending_ = false;
    // What is shown changed beyond the widgets' fields: made, shown, hidden or destroyed.
    bool sightChanged_ = true;
    bool begun_ = false;
};

}  // namespace brivell
