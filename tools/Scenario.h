#pragma once

// Plays the real game headless from a script, one step a line, for end-to-end checks:
//
//   walkto X Y          walk there as a tap on the ground does (around solid tiles), until
//                       within 0.25 units
//   approach TAG        walk up to the nearest creature with TAG, into its zone
//   walk DX DY SECONDS  hold a walk direction
//   press               the action key (in a fight it strikes); fails when it presses nothing
//   click PATH          tap the button at PATH (e.g. Canvas/PanelButtons/panel_bag)
//   fight               the action key whenever a blow can be struck, until the fight is over
//   win TAG N           win N whole fights against creatures with TAG (approach, press, fight,
//                       close the reward list and the notices that follow it), waiting for the
//                       spawners when none is about
//   back                the back key
//   frames N            run N frames of 1/60 s
//   wait SECONDS        run frames for that long
//   clock SECONDS       move the wall clock forward (it also runs with the frames)
//   draws V...          queue the next random draws
//   droprate TAG P      every creature with TAG drops each of its items with chance P percent
//   set FIELD V         change hp, energy, coins or xp of the player, or chain:P (person P's next
//                       mission)
//   type PATH TEXT      put TEXT into the input field at PATH
//   restart             start the program anew over the stored preferences, as after a quit
//   screenshot FILE     draw the frame and write it as a PNG (when the runner can draw)
//   print FIELD         write the field's value
//   expect FIELD OP V   stop with an error unless FIELD OP V holds (OP: == != < <= > >= has !has)
//
// Fields: hp, energy, level, xp, coins, x, y, world, infight, quit, bag (the inventory entries),
// label:PATH (a label's text), shown:PATH (1 when the object is shown), text:PATH (an input
// field's text), pref:KEY (a stored integer), record (the stored save record); of the missions:
// mission (the accepted one's number), done (1 once its goal holds), chain:P (person P's next
// mission), counter:K (mission progress counter K), daily (today's daily mission), dailycount
// (its counter), streak, paid (1 once today's is paid).
//
// When the game asks to be built anew (an imported save), the runner does so after the frame.

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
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

    // Runs every line; false at the first failing step, with the reason written to `out`.
    bool Run(std::istream& script);
    bool Step(const std::string& line);

private:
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
