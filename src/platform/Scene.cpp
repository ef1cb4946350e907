/*
 * Runs a tree of objects frame by frame and owns them all through objects_. The other lists hold
 * plain pointers into that ownership, so a component enters them through Register and must leave
 * them through Unregister before its object is freed. Hooks called along the way may add
 * components, hide objects or ask for destruction. The lists are therefore walked by index or
 * emptied by flag, and freeing waits for DestroyPending at the end of RunFrame. Coroutine frames
 * are owned by hand here: each handle in routines_ is destroyed once and then cleared or removed.
 */
#include "platform/Scene.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/Button.h"
#include "platform/Collider2D.h"
#include "platform/Drawn.h"

namespace brivell {
namespace {

// Float frame lengths do not add up exactly to the physics step or to a routine's wait; this
// much early counts as on time.
constexpr double kTimeSlack = 1e-5;
// A stalled frame (a debugger, a suspended machine) does not replay minutes of physics.
constexpr int kMaxPhysicsStepsPerFrame = 50;

bool Usable(const Collider2D* c) {
    return !c->object().IsDestroyed() && c->IsActive();
}

}  // namespace

Scene::Scene(Platform& platform) : platform(platform) {}

// Routines go first, while the objects that their locals may refer to still exist. A routine
// dropped by hiding has an empty handle already.
Scene::~Scene() {
    for (RunningRoutine& r : routines_) {
        if (r.handle) r.handle.destroy();
    }
    routines_.clear();
    objects_.clear();
}

SceneObject& Scene::Create(std::string name, std::string tag, SceneObject* parent) {
    // The constructor is private, which make_unique cannot reach. The object keeps its address
    // when objects_ grows, so references to it stay valid.
    objects_.push_back(std::unique_ptr<SceneObject>(
        new SceneObject(*this, std::move(name), std::move(tag), parent)));
    SceneObject& created = *objects_.back();
    (parent != nullptr ? parent->children_ : roots_).push_back(&created);
    return created;
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_) {
        if (o->tag == tag && !o->destroyed_ && o->IsActive()) return o.get();
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    for (const auto& o : objects_) {
        if (o->tag == tag && !o->destroyed_ && o->IsActive()) found.push_back(o.get());
    }
    return found;
}

// For "a/b/c" a root named "a" is asked for "b/c". If it has no such path, the next root named "a"
// is tried. Hidden objects are found too.
SceneObject* Scene::FindByPath(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (SceneObject* root : roots_) {
        if (root->name != rootName) continue;
        if (slash == std::string_view::npos) return root;
        if (SceneObject* found = root->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// The whole tree is copied before references are remapped, since a component may refer to one that
// is copied later. OnCreate comes last and sees finished references; before Begin it is left to
// Begin's own walk.
SceneObject& Scene::Instantiate(const SceneObject& templ, SceneObject& parent) {
    CloneMap map;
    std::vector<Component*> copies;
    SceneObject& root = CopyTree(templ, &parent, map, copies);
    for (Component* c : copies)
        c->RemapReferences(map);
    if (begun_) {
        for (Component* c : copies)
            CreateComponent(*c);
    }
    return root;
}

SceneObject& Scene::CopyTree(const SceneObject& original, SceneObject* parent, CloneMap& map,
                             std::vector<Component*>& copies) {
    SceneObject& copy = Create(original.name, original.tag, parent);
    copy.position = original.position;
    copy.activeSelf_ = original.activeSelf_;
    // The constructor took the object as shown, and activeSelf_ was set past SetActive, so the
    // cached flag is worked out again. Parents are copied before children, so the parent's flag is
    // already right.
    copy.activeInHierarchy_ = copy.activeSelf_ && (parent == nullptr || parent->activeInHierarchy_);
    map.AddObject(&original, &copy);
    for (const auto& component : original.components_) {
        std::unique_ptr<Component> clone = component->Clone();
        clone->object_ = &copy;
        // Whatever state the original is in, the copy counts as new and gets its own OnStart.
        clone->started_ = false;
        clone->destroyed_ = false;
        Component& added = *clone;
        copy.components_.push_back(std::move(clone));
        // Needs object_ set above: a drawn component is entered in its object's list.
        Register(added);
        map.AddComponent(component.get(), &added);
        copies.push_back(&added);
    }
    // A snapshot, so that copying an object into its own subtree stays finite.
    const std::vector<SceneObject*> children = original.children_;
    for (const SceneObject* child : children)
        CopyTree(*child, &copy, map, copies);
    return copy;
}

// Merely queued, so the object goes on ticking until the frame ends. Asking twice is harmless:
// MarkDestroyed passes over an object already marked.
void Scene::Destroy(SceneObject& object) {
    toDestroy_.push_back(&object);
}

void Scene::Register(Component& component) {
    components_.push_back(&component);
    startsPending_ = true;
    // Both tick lists take the component unasked; RunTicks drops it after a call that leaves its
    // flag false.
    frameTicks_.push_back(&component);
    physicsTicks_.push_back(&component);
    unstarted_.push_back(&component);
    if (auto* collider = dynamic_cast<Collider2D*>(&component)) colliders_.push_back(collider);
    if (auto* button = dynamic_cast<Button*>(&component)) buttons_.push_back(button);
    if (auto* drawn = dynamic_cast<Drawn*>(&component)) component.object().drawn_.push_back(drawn);
    sightChanged_ = true;
}

void Scene::CreateComponent(Component& component) {
    if (!component.destroyed_) component.OnCreate();
}

void Scene::Begin() {
    // Index loops throughout: hooks may add components while the list is walked.
    for (size_t i = 0; i < components_.size(); ++i)
        CreateComponent(*components_[i]);
    // Set after the loop, not before: a component added by an OnCreate is reached by that same
    // loop, and with begun_ already true Attach would have called its OnCreate as well.
    begun_ = true;
    StartPending();
}

void Scene::RunFrame(float dt) {
    ++frameCount;
    time += dt;
    physicsAccumulator_ += dt;
    int steps = 0;
    // With dt 0.05 two steps run and about 0.01 is carried over; the next 0.05 makes 0.06 and
    // three steps. A step taken slightly early leaves a tiny negative rest, so the slack does not
    // add up.
    while (physicsAccumulator_ >= PhysicsStep - kTimeSlack && steps < kMaxPhysicsStepsPerFrame) {
        physicsAccumulator_ -= PhysicsStep;
        PhysicsStepOnce();
        ++steps;
    }
    // Fifty steps are one second. After a frame of 3 s the other two are dropped for physics,
    // though time has advanced by all three.
    if (steps == kMaxPhysicsStepsPerFrame) physicsAccumulator_ = 0;
    StartPending();
    RunTicks(frameTicks_, &Component::OnFrame, &Component::hasFrameTick_);
    RunRoutines();
    DestroyPending();
}

void Scene::RunTicks(std::vector<Component*>& ticks, void (Component::*tick)(),
                     bool Component::*hasTick) {
    bool dropped = false;
    // Index loop: a tick may add components, which join the end of the list.
    for (size_t i = 0; i < ticks.size(); ++i) {
        Component* c = ticks[i];
        if (!c->started_ || c->destroyed_ || !c->IsActive()) continue;
        (c->*tick)();
        // Read after the call, so a component is ticked at least once before it can be dropped.
        // Its slot is emptied rather than erased, which keeps the indices of the walk steady.
        if (!(c->*hasTick)) {
            ticks[i] = nullptr;
            dropped = true;
        }
    }
    if (dropped) std::erase(ticks, nullptr);
}

void Scene::StartPending() {
    if (!startsPending_) return;
    // Cleared before the walk, so that an OnStart which shows an object sets it again and the next
    // frame looks once more. Components still hidden stay in the list until then.
    startsPending_ = false;
    for (size_t i = 0; i < unstarted_.size(); ++i) {
        Component* c = unstarted_[i];
        if (c->destroyed_) {
            unstarted_[i] = nullptr;
        } else if (c->IsActive()) {
            unstarted_[i] = nullptr;
            c->started_ = true;
            c->OnStart();
        }
    }
    std::erase(unstarted_, nullptr);
}

// Release passes the coroutine frame to this function, so each way out must destroy it or store
// it. With a hidden owner the body never runs at all.
void Scene::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!owner.IsActive() || owner.destroyed_) {
        handle.destroy();
        return;
    }
    // Runs the body up to its first wait, inside the caller's call. That part may hide the owner;
    // the routine is not listed yet, so it is not destroyed while running, and Track checks the
    // owner again.
    handle.resume();
    Track(owner, handle);
}

void Scene::Track(Component& owner, Routine::Handle handle) {
    if (handle.done() || owner.destroyed_ || !owner.IsActive()) {
        handle.destroy();
        return;
    }
    // The current frameCount keeps a routine started by another routine from being resumed in the
    // same pass, even after Wait(0).
    routines_.push_back({handle, &owner, time + handle.promise().waitSeconds, frameCount, false,
                         handle.promise().quiet});
}

void Scene::NoteShownOrHidden(bool shown) {
    sightChanged_ = true;
    if (shown) {
        // OnStart is left to the next StartPending instead of running inside SetActive.
        startsPending_ = true;
    } else {
        DropRoutinesOfHidden();
    }
}

bool Scene::TakeVisibleChange() {
    bool changed = std::exchange(sightChanged_, false);
    // Joined with |= and not ||, which would stop at the first change and leave later widgets to
    // report theirs on the next call.
    for (SceneObject* root : roots_)
        changed |= TakeChangeBelow(*root);
    return changed;
}

// Down the shown part of the tree only: most of the interface is hidden at any time.
bool Scene::TakeChangeBelow(SceneObject& object) {
    // The own flag is enough: the descent begins at the roots and stops at the first hidden
    // object, so the ancestors are known to be shown.
    if (!object.activeSelf_) return false;
    bool changed = false;
    for (Drawn* part : object.drawn_)
        changed |= part->TakeChange();
    for (SceneObject* child : object.children_)
        changed |= TakeChangeBelow(*child);
    return changed;
}

double Scene::NextRoutineDue() const {
    double next = std::numeric_limits<double>::infinity();
    for (const RunningRoutine& r : routines_) {
        if (!r.dropped && !r.quiet) next = std::min(next, r.due);
    }
    return next;
}

// A hidden object's routines end at once, their locals with them; only the one running right now
// ends when it next suspends.
void Scene::DropRoutinesOfHidden() {
    for (RunningRoutine& r : routines_) {
        if (r.dropped || r.owner->IsActive()) continue;
        r.dropped = true;
        // A coroutine may be destroyed only while suspended. Entries stay in the list because
        // RunRoutines may be walking it; the emptied handle keeps CompactRoutines from destroying
        // the frame twice.
        if (r.handle != resuming_) {
            r.handle.destroy();
            r.handle = {};
        }
    }
}

void Scene::RunRoutines() {
    for (size_t i = 0; i < routines_.size(); ++i) {
        if (routines_[i].dropped || routines_[i].startFrame >= frameCount ||
            time < routines_[i].due - kTimeSlack) {
            continue;
        }
        // Copied out, since resuming may move the list's entries in memory.
        const Routine::Handle handle = routines_[i].handle;
        resuming_ = handle;
        handle.resume();
        resuming_ = {};
        // Resuming may have started routines and grown the list: index again.
        RunningRoutine& r = routines_[i];
        if (handle.done()) {
            r.dropped = true;
        } else if (!r.dropped) {
            // Counted from now, not from the old due time. With frames of 0.04 s, a Wait(0.1)
            // begun at 0 resumes at 0.12, and the next one is due at 0.22.
            r.due = time + handle.promise().waitSeconds;
            r.startFrame = frameCount;
            r.quiet = handle.promise().quiet;
        }
    }
    CompactRoutines();
}

void Scene::CompactRoutines() {
    std::erase_if(routines_, [](RunningRoutine& r) {
        if (r.dropped && r.handle) r.handle.destroy();
        return r.dropped;
    });
}

void Scene::PhysicsStepOnce() {
    RunTicks(physicsTicks_, &Component::OnPhysics, &Component::hasPhysicsTick_);
    UpdateZones();
}

// Pairs are triggers with solid colliders, never two of a kind. Both lists are complete before the
// first hook runs, so what a hook moves counts from the next step. A hidden collider forms no pair
// and so counts as having left.
void Scene::UpdateZones() {
    bodies_.clear();
    for (Collider2D* c : colliders_) {
        if (!c->isTrigger && Usable(c)) bodies_.push_back(c);
    }
    overlapping_.clear();
    for (Collider2D* trigger : colliders_) {
        if (!trigger->isTrigger || !Usable(trigger)) continue;
        for (Collider2D* body : bodies_) {
            if (&body->object() != &trigger->object() && trigger->Overlaps(*body)) {
                overlapping_.push_back({trigger, body});
            }
        }
    }
    auto holds = [](const std::vector<ZonePair>& pairs, const ZonePair& p) {
        return std::any_of(pairs.begin(), pairs.end(), [&p](const ZonePair& q) {
            return q.trigger == p.trigger && q.body == p.body;
        });
    };
    for (const ZonePair& pair : occupied_) {
        if (!holds(overlapping_, pair)) SendLeft(pair);
    }
    for (const ZonePair& pair : overlapping_) {
        // A body inside for two steps brings OnZoneEntered, then OnZoneOccupied, and OnZoneLeft in
        // the step that finds it outside. Pairs are of colliders, so an object with two solid ones
        // enters twice.
        const bool wasInside = holds(occupied_, pair);
        SceneObject& zone = pair.trigger->object();
        SceneObject& other = pair.body->object();
        for (size_t i = 0; i < zone.components_.size(); ++i) {
            Component& c = *zone.components_[i];
            if (wasInside) {
                c.OnZoneOccupied(other);
            } else {
                c.OnZoneEntered(other);
            }
        }
    }
    occupied_.swap(overlapping_);
}

void Scene::SendLeft(const ZonePair& pair) {
    SceneObject& zone = pair.trigger->object();
    for (size_t i = 0; i < zone.components_.size(); ++i) {
        zone.components_[i]->OnZoneLeft(pair.body->object());
    }
}

void Scene::MarkDestroyed(SceneObject& object, std::vector<SceneObject*>& out) {
    // Its children were marked along with it, and a second entry in the list would repeat the
    // clean-up.
    if (object.destroyed_) return;
    object.destroyed_ = true;
    out.push_back(&object);
    for (SceneObject* child : object.children_)
        MarkDestroyed(*child, out);
}

void Scene::DestroyPending() {
    if (toDestroy_.empty()) return;
    std::vector<SceneObject*> doomed;
    // Leaving a zone may destroy more; keep going until nothing new is asked for.
    while (!toDestroy_.empty()) {
        std::vector<SceneObject*> asked;
        asked.swap(toDestroy_);
        const size_t first = doomed.size();
        for (SceneObject* o : asked)
            MarkDestroyed(*o, doomed);
        if (doomed.size() == first) continue;
        std::vector<ZonePair> ending;
        // Ending pairs leave occupied_ before the hooks run, so each is reported once, while both
        // objects still exist.
        std::erase_if(occupied_, [&ending](const ZonePair& p) {
            const bool ends = p.trigger->object().destroyed_ || p.body->object().destroyed_;
            if (ends) ending.push_back(p);
            return ends;
        });
        for (const ZonePair& pair : ending)
            SendLeft(pair);
    }
    // Marked after the last OnZoneLeft, which could still start a routine on a doomed component;
    // the next loop drops that one too.
    for (SceneObject* o : doomed) {
        for (const auto& c : o->components_)
            c->destroyed_ = true;
    }
    if (!doomed.empty()) sightChanged_ = true;
    for (RunningRoutine& r : routines_) {
        if (r.owner->destroyed_) r.dropped = true;
    }
    CompactRoutines();
    // From here the order matters: lists first, then links from surviving parents, and the objects
    // themselves last, because the earlier steps still read them.
    for (SceneObject* o : doomed) {
        for (const auto& c : o->components_)
            Unregister(*c);
    }
    for (SceneObject* o : doomed) {
        SceneObject* parent = o->parent_;
        if (parent == nullptr) {
            std::erase(roots_, o);
        } else if (!parent->destroyed_) {
            std::erase(parent->children_, o);
        }
    }
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->destroyed_; });
}

void Scene::Unregister(Component& component) {
    for (auto* list : {&components_, &frameTicks_, &physicsTicks_, &unstarted_})
        std::erase(*list, &component);
    std::erase(colliders_, &component);
    std::erase(buttons_, &component);
    // A surviving button may still be bound to the component that is going away.
    for (Button* button : buttons_)
        button->onClick.Forget(&component);
}

}  // namespace brivell
