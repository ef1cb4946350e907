/*
 * Plays the game from a text script, one step a line, and checks what comes of it. Run hands each
 * line to Step, which looks up its first word in the table of Verbs and lets that entry read the
 * rest of the words. Steps that take game time go through RunFrame, which moves the clock, runs
 * the scene and starts the game anew when it asks for that. device_ outlives each game_, so stored
 * preferences and the clock carry over a restart, while player_ points into the current scene and
 * is found again. A step that returns false ends the run, and most failures say why on out_.
 */
#include "Scenario.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <span>
#include <sstream>
#include <string_view>

#include "combat/Fight.h"
#include "combat/enymieStats.h"
#include "items/EqSystem.h"
#include "missions/MissionSystem.h"
#include "platform/Button.h"
#include "platform/NumberText.h"
#include "platform/Widgets.h"
#include "player/PlayerStats.h"
#include "scene/MakeGame.h"
#include "scene/PlayerControls.h"
#include "scene/ScenePaths.h"
#include "shell/GameIds.h"
#include "shell/Lookups.h"
#include "timers/TimeCountingSystem.h"
#include "world/PlayerWalker.h"

namespace brivell {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The limits are counted in frames, so they bound game time and not real time: 60 * 60 frames are
// one minute of walking.
constexpr int kMaxWalkFrames = 60 * 60;
// A walk step stops this close to its spot: the scripts, and the README's pictures, were made so.
constexpr float kCloseEnough = 0.25f;
// Ten minutes of game time for one fight; a fight still running then counts as a failure.
constexpr int kMaxFightFrames = 60 * 600;
// Two minutes of game time to wait for a creature to appear.
constexpr int kMaxSpawnFrames = 60 * 120;
// Frames in a zone before the action key, for the zone to bind its action.
constexpr int kSettleFrames = 5;

// Equality and "has" compare the plain text, so "1" and "1.0" differ. The four order operators
// compare numbers: "9" < "10" holds here, though as text it would not. When either side is no
// number, or the operator is unknown, the comparison is false.
bool Compare(const std::string& actual, const std::string& op, const std::string& expected) {
    if (op == "==") return actual == expected;
    if (op == "!=") return actual != expected;
    if (op == "has") return actual.find(expected) != std::string::npos;
    if (op == "!has") return actual.find(expected) == std::string::npos;
    const auto a = ParseRecordFloat(actual), e = ParseRecordFloat(expected);
    if (!a || !e) return false;
    if (op == "<") return *a < *e;
    if (op == "<=") return *a <= *e;
    if (op == ">") return *a > *e;
    if (op == ">=") return *a >= *e;
    return false;
}

constexpr std::string_view kFieldsHelp =
    "Fields: hp, energy, level, xp, coins, x, y, world, infight, quit, bag (the inventory\n"
    "entries), label:PATH (a label's text), shown:PATH (1 when the object is shown), text:PATH\n"
    "(an input field's text), pref:KEY (a stored integer), record (the stored save record); of\n"
    "the missions: mission (the accepted one's number), done (1 once its goal holds), chain:P\n"
    "(person P's next mission), counter:K (mission progress counter K), daily (today's daily\n"
    "mission), dailycount (its counter), streak, paid (1 once today's is paid).\n";
constexpr size_t kHelpStep = 22;    // where a step's words begin
constexpr size_t kHelpWidth = 100;  // where its lines end

// Gives "" at the end of the line, which a step then meets as an empty name, tag or path.
std::string Word(std::istream& words) {
    std::string word;
    words >> word;
    return word;
}

// The next number; 0 when there is none.
template <class T>
T Number(std::istream& words) {
    // The zero matters: on a stream that has ended or already failed, >> leaves the variable
    // untouched.
    T value = 0;
    words >> value;
    return value;
}

// The rest of the line after the spaces that begin it.
std::string Rest(std::istream& words) {
    // Blanks at the end of the line stay in the text. With nothing left the result is "", so an
    // expected value may be empty.
    std::string rest;
    std::getline(words >> std::ws, rest);
    return rest;
}

int FramesFor(float seconds) {
    return static_cast<int>(std::lround(seconds / kFrame));
}

// A step and what it does, the words wrapped beside it.
std::string Wrapped(const std::string& step, std::string_view help) {
    std::string text = "  " + step;
    // Counts the characters on the current output line; it has to follow each addition to the
    // text, or lines would break in the wrong place.
    size_t column = text.size();
    std::istringstream words{std::string(help)};
    for (std::string word; words >> word;) {
        // The first condition can hold just for the first word, which is padded out to the help
        // column: "  walkto X Y" is 12 long and gets 10 spaces. Later words wrap by width: at
        // column 90 a word of 9 letters ends at 100 and stays, one of 10 starts a new line.
        if (column < kHelpStep || column + 1 + word.size() > kHelpWidth) {
            text += column < kHelpStep ? std::string(kHelpStep - column, ' ')
                                       : "\n" + std::string(kHelpStep, ' ');
            column = kHelpStep;
        } else {
            text += ' ';
            ++column;
        }
        text += word;
        column += word.size();
    }
    return text + "\n";
}

// The number after the colon of "chain:3".
size_t Index(const std::string& field) {
    // Without a colon find gives npos, and npos + 1 wraps to 0, so the whole text is read.
    // std::stoul throws when no number stands there.
    return static_cast<size_t>(std::stoul(field.substr(field.find(':') + 1)));
}

}  // namespace

Scenario::Scenario(const std::filesystem::path& contentDir, std::ostream& out, Camera camera,
                   int language)
    : contentDir_(contentDir), out_(out), camera_(std::move(camera)) {
    // The language is chosen already: the first start's picker would stand over every picture.
    StoreChosenLanguage(device_.prefs, language);
    // Comes after the language is stored, since the game is built over the stored preferences.
    StartGame();
}

// Used for the first start and for each restart. device_ is left as it is apart from the two
// request flags, which is what makes a restart find the saved game.
void Scenario::StartGame() {
    // Lets the old scene go before a new one is built on the same device.
    game_.reset();
    device_.system.quitRequested = false;
    // A request left standing would make RunFrame start the game again after the next frame.
    device_.system.restartRequested = false;
    game_ = MakeGame(device_.platform(), contentDir_);
    // The old pointer led into the scene that has just been let go.
    player_ = &FindPlayerObject(*game_);
}

// Stops at the first step that fails, as later steps build on the state the earlier ones left.
bool Scenario::Run(std::istream& script) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        // Counts blank lines and comments too, so the reported number is the line's place in the
        // script. A comment needs its # as the first character.
        ++number;
        if (line.empty() || line[0] == '#') continue;
        if (!Step(line)) {
            out_ << "line " << number << ": " << line << "\n";
            return false;
        }
    }
    return true;
}

// One line of the runner's help: the step as a script writes it, then what it does.
struct Scenario::Verb {
    // Compared whole with the first word of a line, so "walk" and "walkto" don't get in each
    // other's way.
    std::string_view name;
    // Shown in the help and not checked against what the step reads; the two have to be kept in
    // accord by hand.
    std::string_view arguments;
    std::string_view help;
    // Gets the stream just past the step's name. False stops the script. A plain function pointer
    // is enough because the lambdas capture nothing.
    bool (*run)(Scenario&, std::istream& words);
};

// The one table behind both Step and Help, so a step added here can be run and is listed at once.
// It is static, which keeps the returned span valid after the call.
std::span<const Scenario::Verb> Scenario::Verbs() {
    static const Verb verbs[] = {
        {"walkto", "X Y",
         "walk there as a tap on the ground does (around solid tiles), until within 0.25 units",
         [](Scenario& s, std::istream& words) {
             // Read into a variable first: C++ leaves the order of a call's arguments open, so two
             // reads within the call could swap X and Y. The other steps with several words do the
             // same.
             const float x = Number<float>(words);
             return s.WalkTo(x, Number<float>(words), kCloseEnough);
         }},
        {"approach", "TAG", "walk up to the nearest creature with TAG, into its zone",
         [](Scenario& s, std::istream& words) { return s.Approach(Word(words)); }},
        {"walk", "DX DY SECONDS", "hold a walk direction",
         [](Scenario& s, std::istream& words) {
             const float dx = Number<float>(words), dy = Number<float>(words);
             // The device holds the direction until it is cleared below; without that the player
             // would walk on through the following steps.
             s.device_.input.walkDirection = {dx, dy, 0};
             s.Frames(FramesFor(Number<float>(words)));
             s.device_.input.walkDirection = {};
             return true;
         }},
        {"press", "", "the action key (in a fight it strikes); fails when it presses nothing",
         [](Scenario& s, std::istream&) { return s.Press(); }},
        {"click", "PATH", "tap the button at PATH (e.g. Canvas/PanelButtons/panel_bag)",
         [](Scenario& s, std::istream& words) { return s.Click(Word(words)); }},
        {"fight", "", "the action key whenever a blow can be struck, until the fight is over",
         [](Scenario& s, std::istream&) { return s.Fight(); }},
        {"win", "TAG N",
         "win N whole fights against creatures with TAG (approach, press, fight, close the "
         "reward list and the notices that follow it), waiting for the spawners when none is "
         "about",
         [](Scenario& s, std::istream& words) {
             const std::string tag = Word(words);
             return s.Win(tag, Number<int>(words));
         }},
        {"back", "", "the back key",
         [](Scenario& s, std::istream&) {
             // Held for exactly one frame, so that the game sees a single press and not a key kept
             // down.
             s.device_.input.backPressed = true;
             s.RunFrame();
             s.device_.input.backPressed = false;
             return true;
         }},
        {"frames", "N", "run N frames of 1/60 s",
         [](Scenario& s, std::istream& words) {
             s.Frames(Number<int>(words));
             return true;
         }},
        {"wait", "SECONDS", "run frames for that long",
         [](Scenario& s, std::istream& words) {
             s.Frames(FramesFor(Number<float>(words)));
             return true;
         }},
        {"clock", "SECONDS", "move the wall clock forward (it also runs with the frames)",
         [](Scenario& s, std::istream& words) {
             // Runs no frame itself; the scene's own frame work meets the new time in the next
             // step that runs frames.
             s.device_.clock.Advance(Number<double>(words));
             return true;
         }},
        {"draws", "V...", "queue the next random draws",
         [](Scenario& s, std::istream& words) {
             // Takes numbers until the line ends or a word is none, and queues them in the order
             // written.
             for (float draw = 0; words >> draw;)
                 s.device_.random.Push(draw);
             return true;
         }},
        {"droprate", "TAG P",
         "every creature with TAG drops each of its items with chance P percent",
         [](Scenario& s, std::istream& words) {
             const std::string tag = Word(words);
             const float rate = Number<float>(words);
             // Changes the creatures found at this moment, and each of them must carry
             // enymieStats. When none has the tag, nothing changes and the step still succeeds.
             for (SceneObject* creature : s.game_->FindAllWithTag(tag)) {
                 for (float& r : creature->Get<enymieStats>()->itemDromRate)
                     r = rate;
             }
             return true;
         }},
        {"set", "FIELD V",
         "change hp, energy, coins or xp of the player, or chain:P (person P's next mission)",
         [](Scenario& s, std::istream& words) {
             const std::string field = Word(words);
             return s.Set(field, Number<float>(words));
         }},
        {"type", "PATH TEXT", "put TEXT into the input field at PATH",
         [](Scenario& s, std::istream& words) {
             // The path is a single word, but the text is all that follows, spaces included.
             const std::string path = Word(words);
             return s.Type(path, Rest(words));
         }},
        {"restart", "", "start the program anew over the stored preferences, as after a quit",
         [](Scenario& s, std::istream&) {
             s.StartGame();
             return true;
         }},
        {"screenshot", "FILE", "draw the frame and write it as a PNG (when the runner can draw)",
         [](Scenario& s, std::istream& words) {
             const std::string file = Word(words);
             // A runner may pass an empty camera; a script that asks for a picture then stops here
             // with a message.
             if (!s.camera_) {
                 s.out_ << "this runner cannot draw\n";
                 return false;
             }
             return s.camera_(*s.game_, file);
         }},
        {"print", "FIELD", "write the field's value",
         [](Scenario& s, std::istream& words) {
             const std::string field = Word(words);
             // An unknown field doesn't stop the script: Field answers with a "<no field ...>"
             // text, and that is printed.
             s.out_ << field << " = " << s.Field(field) << "\n";
             return true;
         }},
        {"expect", "FIELD OP V",
         "stop with an error unless FIELD OP V holds (OP: == != < <= > >= has !has)",
         [](Scenario& s, std::istream& words) {
             // Declarators are evaluated from left to right, so field and operator come in the
             // order written. The value is the rest of the line, which lets a label of several
             // words be compared.
             const std::string field = Word(words), op = Word(words);
             return s.Expect(field, op, Rest(words));
         }},
    };
    return verbs;
}

std::string Scenario::Help() {
    std::string help = "Steps, one a line (# begins a comment):\n";
    for (const Verb& verb : Verbs()) {
        std::string step = std::string(verb.name);
        if (!verb.arguments.empty()) step += " " + std::string(verb.arguments);
        help += Wrapped(step, verb.help);
    }
    return help + "\n" + std::string(kFieldsHelp);
}

bool Scenario::Step(const std::string& line) {
    std::istringstream words(line);
    const std::string name = Word(words);
    for (const Verb& verb : Verbs()) {
        // Words the step doesn't read are ignored.
        if (verb.name == name) return verb.run(*this, words);
    }
    out_ << "unknown step \"" << name << "\" (brivell_scenario --help lists the steps)\n";
    return false;
}

// The wall clock runs with the frames, as it does for a player.
void Scenario::Frames(int count) {
    // A count of zero or less, such as a missing number gives for zero, runs no frame and is no
    // error.
    for (int i = 0; i < count; ++i)
        RunFrame();
}

void Scenario::RunFrame() {
    // Moved before the frame, so that the frame already sees the time it stands for.
    device_.clock.Advance(kFrame);
    game_->RunFrame(kFrame);
    // Asked after the frame has returned, because StartGame lets go of the very scene that was
    // running.
    if (device_.system.restartRequested) StartGame();
}

bool Scenario::Type(const std::string& path, const std::string& text) {
    SceneObject* object = game_->FindByPath(path);
    InputField* field = object != nullptr ? object->Get<InputField>() : nullptr;
    if (field == nullptr) {
        out_ << "no input field at " << path << "\n";
        return false;
    }
    // Replaces the whole text at once, without key presses and without running a frame.
    field->text = text;
    return true;
}

// As a tap on the ground does, until within `close` of the spot.
bool Scenario::WalkTo(float x, float y, float close) {
    PlayerWalker& walker = *player_->Get<PlayerWalker>();
    WalkPlayerTo(*game_, {x, y, 0});
    // Ends on arrival, when the walker drops its target, or at the time limit. The distance is
    // tested before each frame, so a player who already stands close enough runs none.
    for (int frame = 0; frame < kMaxWalkFrames && walker.HasWalkTarget(); ++frame) {
        if (std::hypot(x - player_->position.x, y - player_->position.y) < close) break;
        RunFrame();
    }
    // The loop usually breaks off short of the spot with the target still set; the player would
    // otherwise go on walking during the next steps.
    walker.StopWalking();
    // Measured again, since the loop also ends without arrival. With 0.25 as the limit, a distance
    // of exactly 0.25 is not close enough.
    if (std::hypot(x - player_->position.x, y - player_->position.y) < close) return true;
    out_ << "could not walk to " << x << " " << y << "; stopped at " << player_->position.x << " "
         << player_->position.y << "\n";
    return false;
}

// Walks up to the nearest creature of the kind until inside its zone.
bool Scenario::Approach(const std::string& tag) {
    const SceneObject* nearest = nullptr;
    float best = 0;
    for (const SceneObject* o : game_->FindAllWithTag(tag)) {
        const float d =
            std::hypot(o->position.x - player_->position.x, o->position.y - player_->position.y);
        // The null test takes the first creature at any distance, so the starting 0 in best is not
        // compared. Of two equally near, the one found first stays.
        if (nearest == nullptr || d < best) {
            nearest = o;
            best = d;
        }
    }
    if (nearest == nullptr) {
        out_ << "no " << tag << " about\n";
        return false;
    }
    // A tap on it walks around whatever stands between; a unit short of it is inside its zone.
    return best < 1.0f || WalkTo(nearest->position.x, nearest->position.y, 1.0f);
}

// The action key, then a frame.
bool Scenario::Press() {
    // Nothing pressed is a failure here, unlike in Fight, and then no frame runs.
    if (!PressAction(*game_)) {
        out_ << "the action key pressed nothing\n";
        return false;
    }
    RunFrame();
    return true;
}

// In a fight the action key strikes whenever a blow can be struck.
bool Scenario::Fight() {
    // The namespace is spelled out because inside this class plain Fight names the method.
    const brivell::Fight& fight = FindFight(*game_);
    if (!fight.isInFight) {
        out_ << "no fight is running\n";
        return false;
    }
    for (int frame = 0; frame < kMaxFightFrames && fight.isInFight; ++frame) {
        // The result is left aside on purpose: between blows the key may have nothing to press,
        // and the loop just tries again a frame later.
        PressAction(*game_);
        RunFrame();
    }
    if (fight.isInFight) out_ << "the fight did not end\n";
    // True says that the fight is over, not that it was won; Win tells the two apart by the reward
    // list.
    return !fight.isInFight;
}

// Whole fights, as a player wins them: up to a creature, the action key, blows until the end,
// the reward list closed. When none is about, the spawners are waited for.
bool Scenario::Win(const std::string& tag, int count) {
    // A count of zero fights nobody and succeeds.
    for (int won = 0; won < count; ++won) {
        // When the wait runs out with no creature there, Approach reports it and the step fails.
        for (int frame = 0; frame < kMaxSpawnFrames && game_->FindAllWithTag(tag).empty(); ++frame)
            RunFrame();
        if (!Approach(tag)) return false;
        Frames(kSettleFrames);
        if (!Press() || !Fight()) return false;
        // Fight also returns true after a defeat, so the shown reward list is what proves the
        // victory.
        if (!game_->FindByPath(scenepaths::kRewards)->IsActive()) {
            out_ << "the fight against " << tag << " was not won\n";
            return false;
        }
        if (!Click(scenepaths::kRewardsOk)) return false;
        // What the victory brought besides shows once the list is closed, one after the other.
        for (std::string_view next : {scenepaths::kItemDropped, scenepaths::kLevelUp}) {
            // Each notice is looked at only when its turn comes. The frame that Click runs after
            // closing one lets the next appear before it is tested; a notice that isn't shown is
            // skipped.
            if (game_->FindByPath(next)->IsActive() &&
                !Click(scenepaths::Under(next, scenepaths::kOk)))
                return false;
        }
    }
    return true;
}

bool Scenario::Click(const std::string& path) {
    SceneObject* object = game_->FindByPath(path);
    Button* button = object != nullptr ? object->Get<Button>() : nullptr;
    // A missing object leaves button null, so the first test also keeps IsActive from being called
    // on a null object. A hidden button is refused, as a player couldn't tap it.
    if (button == nullptr || !object->IsActive()) {
        out_ << "no shown button at " << path << "\n";
        return false;
    }
    button->Click();
    // Gives the scene one frame to act on the tap before the next step looks at it.
    RunFrame();
    return true;
}

bool Scenario::Expect(const std::string& field, const std::string& op, const std::string& value) {
    const std::string actual = Field(field);
    if (Compare(actual, op, value)) return true;
    out_ << "expected " << field << " " << op << " " << value << ", but it is " << actual << "\n";
    return false;
}

bool Scenario::Set(const std::string& field, float value) {
    PlayerStats& s = *player_->Get<PlayerStats>();
    // Pairs with names by position: hp is at 0 in both, coins at 2 in both. A new field has to go
    // into the same place of each list. The value is written as given, without a look at limits
    // such as maxHP.
    float* const fields[] = {&s.HP, &s.Energy, &s.coins, &s.currentXP};
    const char* const names[] = {"hp", "energy", "coins", "xp"};
    for (size_t i = 0; i < std::size(names); ++i) {
        if (field == names[i]) {
            *fields[i] = value;
            return true;
        }
    }
    // The prefix is tested first, so Index sees text with a colon. The bound is needed because the
    // [] below checks nothing; persons count from 0.
    if (field.starts_with("chain:") && Index(field) < kPersons) {
        // Person P's next mission, as claims move it: "set chain:10 94" opens the gate.
        FindMissions(*game_).missionsProgress[Index(field)] = static_cast<int>(value);
        return true;
    }
    out_ << "cannot set " << field << "\n";
    return false;
}

// Everything comes back as text, the form that Compare and the print step work on. Plain names are
// settled first; what is left is taken as KIND:PATH.
std::string Scenario::Field(const std::string& name) const {
    const PlayerStats& s = *player_->Get<PlayerStats>();
    if (name == "hp") return RecordFloatText(s.HP);
    if (name == "energy") return RecordFloatText(s.Energy);
    if (name == "level") return NumberText(s.Level);
    if (name == "xp") return RecordFloatText(s.currentXP);
    if (name == "coins") return RecordFloatText(s.coins);
    if (name == "x") return RecordFloatText(player_->position.x);
    if (name == "y") return RecordFloatText(player_->position.y);
    if (name == "quit") return device_.system.quitRequested ? "1" : "0";
    if (name == "record") return device_.prefs.GetString(prefkeys::Save);
    // 5 is the length of "pref:".
    if (name.starts_with("pref:")) return NumberText(device_.prefs.GetInt(name.substr(5)));
    if (name == "world") return NumberText(FindTimers(*game_).CurrentWorld);
    if (name == "infight") return FindFight(*game_).isInFight ? "1" : "0";
    const MissionSystem& m = FindMissions(*game_);
    if (name == "mission") return NumberText(m.currentMissionId);
    if (name == "done") return m.isMissionDone ? "1" : "0";
    // at() throws for a number past the end, here and for the counters below.
    if (name.starts_with("chain:")) return NumberText(m.missionsProgress.at(Index(name)));
    if (name.starts_with("counter:")) return NumberText(m.progress.at(Index(name)));
    if (name == "daily") return NumberText(m.TodaysMissionId);
    // The daily counters are indexed by the mission's id, so this follows whichever mission is
    // today's.
    if (name == "dailycount") return RecordFloatText(m.missionDayliProgress[m.TodaysMissionId]);
    if (name == "streak") return NumberText(m.Streak);
    if (name == "paid") return m.isMissionClimed ? "1" : "0";
    if (name == "bag") {
        std::string entries;
        for (const std::string& e : FindInventory(*game_).eqIds) {
            // Entries read place|id, each followed by a space, as in "30|12 31|4 ". That space can
            // be used in a script: "30|1" is found in "30|12 ", but "30|1 " with its blank is not.
            // An empty bag gives "".
            if (!e.empty()) entries += e + " ";
        }
        return entries;
    }
    // A name without a colon skips the lookup and ends at the last line.
    const auto colon = name.find(':');
    const SceneObject* object =
        colon == std::string::npos ? nullptr : game_->FindByPath(name.substr(colon + 1));
    if (name.starts_with("label:") && object != nullptr && object->Get<TextLabel>() != nullptr) {
        return object->Get<TextLabel>()->text;
    }
    // A hidden object answers "0", while a path that leads nowhere falls through to the "<no field
    // ...>" text.
    if (name.starts_with("shown:") && object != nullptr) return object->IsActive() ? "1" : "0";
    if (name.starts_with("text:") && object != nullptr && object->Get<InputField>() != nullptr) {
        return object->Get<InputField>()->text;
    }
    // Handed back as a value, so that a failed expect shows it in its message as what the field
    // is.
    return "<no field " + name + ">";
}

}  // namespace brivell
