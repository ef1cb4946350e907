#pragma once

// A component that writes every hook it receives into a shared journal, for engine tests.

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace brivell::test {

class Probe : public ComponentOf<Probe> {
public:
    explicit Probe(std::vector<std::string>* journal = nullptr, std::string label = "")
        : journal(journal), label(std::move(label)) {}

    std::vector<std::string>* journal;
    std::string label;
    SceneObject* linked = nullptr;  // a reference that object copies must remap

    void OnCreate() override { Note("create"); }
    void OnStart() override { Note("start"); }
    void OnFrame() override { Note("frame"); }
    void OnPhysics() override { Note("physics"); }
    void OnZoneEntered(SceneObject& other) override { Note("entered " + other.name); }
    void OnZoneOccupied(SceneObject& other) override { Note("occupied " + other.name); }
    void OnZoneLeft(SceneObject& other) override { Note("left " + other.name); }
    void RemapReferences(const CloneMap& map) override { map.Fix(linked); }

    void Note(const std::string& what) {
        if (journal != nullptr) journal->push_back(label + ":" + what);
    }
};

}  // namespace brivell::test
