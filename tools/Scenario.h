#pragma once

// Plays the real game headless from a script, one step a line, for end-to-end checks. The steps
// are a table in Scenario.cpp, with what each does; Help() prints it (brivell_scenario --help).
//
// When the game asks to be built anew (an imported save), the runner does so after the frame.

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>

#include "platform/Headless.h"
#include "platform/Scene.h"

namespace brivell {

class Scenario {
public:
    // Draws the scene into a PNG file; false when it could not.
    using Camera = std::function<bool(Scene&, const std::filesystem::path&)>;

    // `language` is the stored language choice the game starts with (0 Polish, 1 English).
    Scenario(const std::filesystem::path& contentDir, std::ostream& out, Camera camera = {},
             int language = 0);

    // The steps a script may hold and the fields they read, as the runner's help prints them.
    static std::string Help();

    // Runs every line; false at the first failing step, with the reason written to `out`.
    bool Run(std::istream& script);
    bool Step(const std::string& line);

private:
    struct Verb;
    static std::span<const Verb> Verbs();

    void Frames(int count);
    void RunFrame();
    void StartGame();
    bool Type(const std::string& path, const std::string& text);
    bool WalkTo(float x, float y, float close);
    bool Approach(const std::string& tag);
    bool Press();
    bool Fight();
    bool Win(const std::string& tag, int count);
    bool Click(const std::string& path);
    bool Expect(const std::string& field, const std::string& op, const std::string& value);
    bool Set(const std::string& field, float value);
    std::string Field(const std::string& name) const;

    std::filesystem::path contentDir_;
    std::ostream& out_;
    Camera camera_;
    HeadlessPlatform device_;
    std::unique_ptr<Scene> game_;
    SceneObject* player_ = nullptr;
};

}  // namespace brivell
