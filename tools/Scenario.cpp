#include "Scenario.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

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
#include "shell/GameIds.h"
#include "shell/Lookups.h"
#include "timers/TimeCountingSystem.h"
#include "world/PlayerWalker.h"

namespace brivell {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMaxWalkFrames = 60 * 60;
// A walk step stops this close to its spot: the scripts, and the README's pictures, were made so.
constexpr float kCloseEnough = 0.25f;
constexpr int kMaxFightFrames = 60 * 600;
constexpr int kMaxSpawnFrames = 60 * 120;
// Frames in a zone before the action key, for the zone to bind its action.
constexpr int kSettleFrames = 5;
constexpr const char* kRewardList = "Canvas/Rewards";
constexpr const char* kRewardListOk = "Canvas/Rewards/Ok";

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

// The number after the colon of "chain:3".
size_t Index(const std::string& field) {
    return static_cast<size_t>(std::stoul(field.substr(field.find(':') + 1)));
}

}  // namespace

Scenario::Scenario(const std::filesystem::path& contentDir, std::ostream& out, Camera camera,
                   int language)
    : contentDir_(contentDir), out_(out), camera_(std::move(camera)) {
    // The language is chosen already: the first start's picker would stand over every picture.
    StoreChosenLanguage(device_.prefs, language);
    StartGame();
}

void Scenario::StartGame() {
    game_.reset();
    device_.system.quitRequested = false;
    device_.system.restartRequested = false;
    game_ = MakeGame(device_.platform(), contentDir_);
    player_ = &FindPlayerObject(*game_);
}

bool Scenario::Run(std::istream& script) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        if (!Step(line)) {
            out_ << "line " << number << ": " << line << "\n";
            return false;
        }
    }
    return true;
}

bool Scenario::Step(const std::string& line) {
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    if (verb == "walkto") {
        float x = 0, y = 0;
        words >> x >> y;
        return WalkTo(x, y, kCloseEnough);
    }
    if (verb == "approach") {
        std::string tag;
        words >> tag;
        return Approach(tag);
    }
    if (verb == "walk") {
        float dx = 0, dy = 0, seconds = 0;
        words >> dx >> dy >> seconds;
        device_.input.walkDirection = {dx, dy, 0};
        Frames(static_cast<int>(std::lround(seconds / kFrame)));
        device_.input.walkDirection = {};
        return true;
    }
    if (verb == "press") return Press();
    if (verb == "click") {
        std::string path;
        words >> path;
        return Click(path);
    }
    if (verb == "fight") return Fight();
    if (verb == "win") {
        std::string tag;
        int count = 0;
        words >> tag >> count;
        return Win(tag, count);
    }
    if (verb == "back") {
        device_.input.backPressed = true;
        RunFrame();
        device_.input.backPressed = false;
        return true;
    }
    if (verb == "frames") {
        int count = 0;
        words >> count;
        Frames(count);
        return true;
    }
    if (verb == "wait") {
        float seconds = 0;
        words >> seconds;
        Frames(static_cast<int>(std::lround(seconds / kFrame)));
        return true;
    }
    if (verb == "clock") {
        double seconds = 0;
        words >> seconds;
        device_.clock.Advance(seconds);
        return true;
    }
    if (verb == "draws") {
        for (float draw = 0; words >> draw;)
            device_.random.Push(draw);
        return true;
    }
    if (verb == "droprate") {
        std::string tag;
        float rate = 0;
        words >> tag >> rate;
        for (SceneObject* creature : game_->FindAllWithTag(tag)) {
            for (float& r : creature->Get<enymieStats>()->itemDromRate)
                r = rate;
        }
        return true;
    }
    if (verb == "set") {
        std::string field;
        float value = 0;
        words >> field >> value;
        return Set(field, value);
    }
    if (verb == "screenshot") {
        std::string file;
        words >> file;
        if (!camera_) {
            out_ << "this runner cannot draw\n";
            return false;
        }
        return camera_(*game_, file);
    }
    if (verb == "print") {
        std::string field;
        words >> field;
        out_ << field << " = " << Field(field) << "\n";
        return true;
    }
    if (verb == "restart") {
        StartGame();
        return true;
    }
    if (verb == "type") {
        std::string path, text;
        words >> path;
        std::getline(words >> std::ws, text);
        return Type(path, text);
    }
    if (verb == "expect") {
        std::string field, op, value;
        words >> field >> op;
        std::getline(words >> std::ws, value);
        return Expect(field, op, value);
    }
    out_ << "unknown step \"" << verb << "\"\n";
    return false;
}

// The wall clock runs with the frames, as it does for a player.
void Scenario::Frames(int count) {
    for (int i = 0; i < count; ++i)
        RunFrame();
}

void Scenario::RunFrame() {
    device_.clock.Advance(kFrame);
    game_->RunFrame(kFrame);
    if (device_.system.restartRequested) StartGame();
}

bool Scenario::Type(const std::string& path, const std::string& text) {
    SceneObject* object = game_->FindByPath(path);
    InputField* field = object != nullptr ? object->Get<InputField>() : nullptr;
    if (field == nullptr) {
        out_ << "no input field at " << path << "\n";
        return false;
    }
    field->text = text;
    return true;
}

// As a tap on the ground does, until within `close` of the spot.
bool Scenario::WalkTo(float x, float y, float close) {
    PlayerWalker& walker = *player_->Get<PlayerWalker>();
    WalkPlayerTo(*game_, {x, y, 0});
    for (int frame = 0; frame < kMaxWalkFrames && walker.HasWalkTarget(); ++frame) {
        if (std::hypot(x - player_->position.x, y - player_->position.y) < close) break;
        RunFrame();
    }
    walker.StopWalking();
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
    if (!PressAction(*game_)) {
        out_ << "the action key pressed nothing\n";
        return false;
    }
    RunFrame();
    return true;
}

// In a fight the action key strikes whenever a blow can be struck.
bool Scenario::Fight() {
    const brivell::Fight& fight = FindFight(*game_);
    if (!fight.isInFight) {
        out_ << "no fight is running\n";
        return false;
    }
    for (int frame = 0; frame < kMaxFightFrames && fight.isInFight; ++frame) {
        PressAction(*game_);
        RunFrame();
    }
    if (fight.isInFight) out_ << "the fight did not end\n";
    return !fight.isInFight;
}

// Whole fights, as a player wins them: up to a creature, the action key, blows until the end,
// the reward list closed. When none is about, the spawners are waited for.
bool Scenario::Win(const std::string& tag, int count) {
    for (int won = 0; won < count; ++won) {
        for (int frame = 0; frame < kMaxSpawnFrames && game_->FindAllWithTag(tag).empty(); ++frame)
            RunFrame();
        if (!Approach(tag)) return false;
        Frames(kSettleFrames);
        if (!Press() || !Fight()) return false;
        if (!game_->FindByPath(kRewardList)->IsActive()) {
            out_ << "the fight against " << tag << " was not won\n";
            return false;
        }
        if (!Click(kRewardListOk)) return false;
        // What the victory brought besides shows once the list is closed, one after the other.
        for (const char* next : {"Canvas/ItemDropped", "Canvas/LevelUp"}) {
            if (game_->FindByPath(next)->IsActive() && !Click(std::string(next) + "/Ok"))
                return false;
        }
    }
    return true;
}

bool Scenario::Click(const std::string& path) {
    SceneObject* object = game_->FindByPath(path);
    Button* button = object != nullptr ? object->Get<Button>() : nullptr;
    if (button == nullptr || !object->IsActive()) {
        out_ << "no shown button at " << path << "\n";
        return false;
    }
    button->Click();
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
    float* const fields[] = {&s.HP, &s.Energy, &s.coins, &s.currentXP};
    const char* const names[] = {"hp", "energy", "coins", "xp"};
    for (size_t i = 0; i < std::size(names); ++i) {
        if (field == names[i]) {
            *fields[i] = value;
            return true;
        }
    }
    if (field.starts_with("chain:") && Index(field) < kPersons) {
        // Person P's next mission, as claims move it: "set chain:10 94" opens the gate.
        FindMissions(*game_).missionsProgress[Index(field)] = static_cast<int>(value);
        return true;
    }
    out_ << "cannot set " << field << "\n";
    return false;
}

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
    if (name.starts_with("pref:")) return NumberText(device_.prefs.GetInt(name.substr(5)));
    if (name == "world") return NumberText(FindTimers(*game_).CurrentWorld);
    if (name == "infight") return FindFight(*game_).isInFight ? "1" : "0";
    const MissionSystem& m = FindMissions(*game_);
    if (name == "mission") return NumberText(m.currentMissionId);
    if (name == "done") return m.isMissionDone ? "1" : "0";
    if (name.starts_with("chain:")) return NumberText(m.missionsProgress.at(Index(name)));
    if (name.starts_with("counter:")) return NumberText(m.progress.at(Index(name)));
    if (name == "daily") return NumberText(m.TodaysMissionId);
    if (name == "dailycount") return RecordFloatText(m.missionDayliProgress[m.TodaysMissionId]);
    if (name == "streak") return NumberText(m.Streak);
    if (name == "paid") return m.isMissionClimed ? "1" : "0";
    if (name == "bag") {
        std::string entries;
        for (const std::string& e : FindInventory(*game_).eqIds) {
            if (!e.empty()) entries += e + " ";
        }
        return entries;
    }
    const auto colon = name.find(':');
    const SceneObject* object =
        colon == std::string::npos ? nullptr : game_->FindByPath(name.substr(colon + 1));
    if (name.starts_with("label:") && object != nullptr && object->Get<TextLabel>() != nullptr) {
        return object->Get<TextLabel>()->text;
    }
    if (name.starts_with("shown:") && object != nullptr) return object->IsActive() ? "1" : "0";
    if (name.starts_with("text:") && object != nullptr && object->Get<InputField>() != nullptr) {
        return object->Get<InputField>()->text;
    }
    return "<no field " + name + ">";
}

}  // namespace brivell
