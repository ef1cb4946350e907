#include "Playthrough.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string_view>

#include "combat/Fight.h"
#include "items/EqSystem.h"
#include "missions/MissionSystem.h"
#include "platform/Button.h"
#include "player/PlayerStats.h"
#include "scene/Content.h"
#include "scene/MakeGame.h"
#include "scene/PlayerControls.h"
#include "shell/GameIds.h"
#include "shell/Lookups.h"
#include "timers/TimeCountingSystem.h"
#include "world/PlayerWalker.h"

namespace brivell::bot {
namespace {

// Thirty frames a second: what a phone keeps up; the physics steps stay at their own rate.
constexpr float kFrame = 1.0f / 30.0f;
constexpr double kLongestWalk = 60;
constexpr float kCloseEnough = 0.25f;
// A zone is a circle of 1.1 about its object, and the player's body reaches into it: this close
// is inside, also where solid ground keeps the player from the middle.
constexpr float kInZone = 0.8f;
// Time in a zone before the press, for the zone to bind its action to the button.
constexpr double kSettle = 0.2;
constexpr double kLongestFight = 900;
constexpr size_t kLogLinesKept = 1000;
// Rune 1 carries the player away after a victory; the runes from 2 act in a fight.
constexpr int kFirstFightRune = 2;

const char* const kNotices[] = {
    "Canvas/NotificationsNotice/Ok",
    "Canvas/Rewards/Ok",
    "Canvas/LevelUp/Ok",
    "Canvas/DailyDone/Ok",
    "Canvas/ItemDropped/Ok",
    "Canvas/SlotUsed/Ok",
    "Canvas/BagFull/Ok",
    "Canvas/TesterBadge/Ok",
    "Canvas/Ending/Close",
};

float Distance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

Playthrough::Playthrough(const std::filesystem::path& contentDir, unsigned seed)
    : content_(LoadContent(contentDir)), world_(content_) {
    device_.random = ScriptedRandom(seed);
    // English, chosen already: the first start's language question is not part of the play.
    device_.prefs.SetInt("language", 1);
    device_.prefs.SetInt("languageChoosen", 1);
    StartGame();
    start_ = device_.clock.now;
}

// The program starting over the stored preferences, as after a quit.
void Playthrough::StartGame() {
    game_.reset();
    device_.system.quitRequested = false;
    game_ = MakeGame(device_.platform(), content_);
    playerObject_ = &FindPlayerObject(*game_);
    player_ = &FindPlayer(*game_);
    missions_ = &FindMissions(*game_);
    timers_ = &FindTimers(*game_);
    fight_ = &FindFight(*game_);
    bag_ = &FindInventory(*game_);
    // Every record the game writes is one its next start takes.
    if (device_.prefs.HasKey(prefkeys::UnreadableSave)) {
        Fail(CurrentMission(), -1, "the start kept the saved game aside as unreadable");
    }
}

// The back key asks whether to leave; yes saves and quits.
bool Playthrough::QuitGame() {
    for (int press = 0; press < 3 && !device_.system.quitRequested; ++press) {
        device_.input.backPressed = true;
        Frame();
        device_.input.backPressed = false;
        Tap("Canvas/QuitQuestion/Yes");
    }
    return device_.system.quitRequested;
}

Playthrough::~Playthrough() = default;

void Playthrough::Frame() {
    device_.clock.Advance(kFrame);
    game_->RunFrame(kFrame);
    figures_.sceneSeconds += kFrame;
    if (device_.log.lines.size() > kLogLinesKept) device_.log.lines.clear();
}

void Playthrough::Frames(double seconds) {
    for (double t = 0; t < seconds; t += kFrame)
        Frame();
}

// A player who closes the game for the wait (with closeForWaits) starts it again afterwards.
void Playthrough::WaitUntil(DateTime moment) {
    const double seconds = (moment - device_.clock.now).TotalSeconds();
    const bool closes = closeForWaits_ && seconds > 0;
    if (closes && !QuitGame()) {
        Fail(CurrentMission(), -1, "the game does not quit");
        return;
    }
    if (seconds > 0) device_.clock.Advance(seconds + 1);
    if (closes) {
        StartGame();
        ++figures_.restarts;
    }
    Frame();
    Frame();
}

// A tap on the ground: the walker finds the way around the solid tiles. Tapped again from where
// the walk ended, should it end short of the spot. A notice waiting for its OK (a level gained
// at a claim) is answered first, since a tap beside it does not walk the player.
bool Playthrough::WalkTo(Vec3 spot, float reach) {
    CloseNotices();
    const PlayerWalker& walker = *playerObject_->Get<PlayerWalker>();
    for (int attempt = 0; attempt < 3; ++attempt) {
        WalkPlayerTo(*game_, spot);
        for (double t = 0; t < kLongestWalk && walker.HasWalkTarget(); t += kFrame)
            Frame();
        if (Distance(spot, playerObject_->position) < std::max(kCloseEnough, reach)) return true;
    }
    return false;
}

// Notices first: while one is open the action key answers it.
bool Playthrough::PressAt(Vec3 spot) {
    if (!WalkTo(spot, kInZone)) return false;
    Frames(kSettle);
    CloseNotices();
    if (!PressAction(*game_)) return false;
    Frame();
    return true;
}

bool Playthrough::Tap(const std::string& path) {
    SceneObject* object = game_->FindByPath(path);
    Button* button = object != nullptr ? object->Get<Button>() : nullptr;
    if (button == nullptr || !object->IsActive() || !button->interactable) return false;
    button->Click();
    Frame();
    return true;
}

void Playthrough::CloseNotices() {
    for (const char* ok : kNotices)
        Tap(ok);
}

// The main panels by the key of the button that opens and closes them.
SceneObject* Playthrough::MainPanel(std::string_view button) const {
    if (button == "panel_bag") return game_->FindByPath("Canvas/Inventory");
    if (button == "panel_journey") return game_->FindByPath("Canvas/Journey");
    return game_->FindByPath("Canvas/Profile");
}

void Playthrough::OpenMainPanel(const char* button) {
    const SceneObject* panel = MainPanel(button);
    if (panel != nullptr && !panel->IsActive()) Tap(std::string("Canvas/PanelButtons/") + button);
}

void Playthrough::CloseMainPanel(const char* button) {
    const SceneObject* panel = MainPanel(button);
    if (panel != nullptr && panel->IsActive()) Tap(std::string("Canvas/PanelButtons/") + button);
}

int Playthrough::CurrentMission() const {
    return step_ != nullptr ? step_->mission : 0;
}

int Playthrough::CurrentLand() const {
    return timers_->CurrentWorld;
}

bool Playthrough::GoToLand(int land) {
    const auto route = world_.Route(CurrentLand(), land);
    // No road leads to the realm: its way is the gate's.
    if (!route) return IsBossLand(land) && TakeTheWayToTheBoss();
    for (int next : *route) {
        if (!Journey(next)) return false;
    }
    // A new land's stall may sell better things; a look on every arrival.
    if (!route->empty() && !world_.WaresOfLand(land).empty()) ShopForCare(land, 0, 0);
    return CurrentLand() == land;
}

bool Playthrough::Journey(int to) {
    const std::string road =
        "World/Land" + std::to_string(CurrentLand()) + "/RoadTo" + std::to_string(to);
    const SceneObject* sign = game_->FindByPath(road);
    if (sign == nullptr || !PressAt(sign->position)) return false;
    if (!Tap("Canvas/JourneyConfirmation/Go")) return false;
    ++figures_.journeys;
    WaitUntil(timers_->DK_podroz);
    for (double t = 0; t < kLongestWalk && !timers_->isDone; t += kFrame)
        Frame();
    return timers_->isDone && CurrentLand() == to;
}

SceneObject* Playthrough::NearestOf(const std::string& tag, int land) const {
    SceneObject* nearest = nullptr;
    for (SceneObject* o : game_->FindAllWithTag(tag)) {
        if (world_.LandOf(o->position) != land) continue;
        if (nearest == nullptr || Distance(o->position, playerObject_->position) <
                                      Distance(nearest->position, playerObject_->position)) {
            nearest = o;
        }
    }
    return nearest;
}

// The health a fight against the kind takes, on average: the creature's middle statistics, the
// blows that the player's average blow needs, one creature blow for each.
float Playthrough::ExpectedLoss(const CreatureDef& kind) const {
    const enymieStats& e = kind.stats;
    const PlayerStats& p = *player_;
    auto middle = [](float low, float high) { return (low + high) / 2; };
    const float blow = std::max(0.0f, p.MD - middle(e.MagicBarierMin, e.MagicBarierMax)) +
                       std::max(0.0f, p.AD - middle(e.ArmorMin, e.ArmorMax));
    const float dealt =
        blow * (1 - middle(e.DodgeChanceMin, e.DodgeChanceMax) / 100) * (1 + p.critChance / 100);
    if (dealt <= 0) return INFINITY;
    const float blows = std::ceil(middle(e.HpMin, e.HpMax) / dealt);
    const float taken = std::max(0.0f, middle(e.MdMin, e.MdMax) - p.bariera) +
                        std::max(0.0f, middle(e.AdMin, e.AdMax) - p.Armor);
    return blows * taken * (1 - p.Dodge / 100) *
           (1 + middle(e.minCritChance, e.maxCritChance) / 100);
}

// A critical blow of the creature at its strongest.
float Playthrough::WorstBlow(const CreatureDef& kind) const {
    const enymieStats& e = kind.stats;
    return 2 *
           (std::max(0.0f, e.MdMax - player_->bariera) + std::max(0.0f, e.AdMax - player_->Armor));
}

// With a quarter to spare for unlucky rolls, at full health and with the potions carried, which
// the bag gives also during a fight.
bool Playthrough::CanBeat(const CreatureDef& kind) const {
    return ExpectedLoss(kind) * kHealthMargin < player_->maxHP + PotionHealth();
}

const CreatureDef* Playthrough::BestToGrowOn() const {
    const CreatureDef* best = nullptr;
    float bestWorth = 0;
    for (const CreatureDef& kind : content_.creatures) {
        if (kind.stats.enyId == kBossId || !CanBeat(kind)) continue;
        if (!world_.Route(CurrentLand(), kind.land)) continue;
        // Experience for the health it costs: health is what potions and deaths buy back.
        const float xp = (kind.stats.xpRewardMin + kind.stats.xpRewardMax) / 2;
        const float worth = xp / (1 + ExpectedLoss(kind) / player_->maxHP);
        if (best == nullptr || worth > bestWorth) {
            best = &kind;
            bestWorth = worth;
        }
    }
    return best;
}

// Grows on the creature that pays best until the kind can be beaten with the health and the
// potions it has, buying potions with what the growing earns.
bool Playthrough::GrowAndBeat(const CreatureDef& kind) {
    StockUpFor(kind);
    while (!CanBeat(kind) && !failure_ && step_ != nullptr && step_->fights <= kHopelessFights) {
        const CreatureDef* grow = BestToGrowOn();
        if (grow == nullptr) break;
        ++step_->grown;
        Beat(grow->tag, grow->land);
        StockUpFor(kind);
    }
    if (!failure_) Beat(kind.tag, kind.land);
    return !failure_;
}

bool Playthrough::Beat(const std::string& tag, int land) {
    const CreatureDef* kind = content_.FindCreature(tag);
    if (kind == nullptr) return false;
    StockUpFor(*kind);
    if (!GoToLand(land)) return false;
    ReadyFor(*kind);
    SceneObject* target = NearestOf(tag, land);
    // The spawners bring one more about every so often.
    for (double t = 0; target == nullptr && t < kSpawnWait; t += 1) {
        Frames(1);
        target = NearestOf(tag, land);
    }
    const int mission = CurrentMission();
    if (target == nullptr) {
        Fail(mission, kind->stats.progressId, "no " + tag + " comes about");
        return false;
    }
    if (!PressAt(target->position) || !fight_->isInFight) {
        Fail(mission, kind->stats.progressId, "the fight against " + tag + " does not start");
        return false;
    }
    return FightHere(*kind);
}

bool Playthrough::FightHere(const CreatureDef& kind) {
    ++figures_.fights;
    if (step_ != nullptr) ++step_->fights;
    if (trace_ != nullptr) {
        *trace_ << "mission " << CurrentMission() << " " << kind.tag << ": level " << player_->Level
                << ", health " << player_->HP << "/" << player_->maxHP << ", attack " << player_->AD
                << ", armour " << player_->Armor << ", expected loss " << ExpectedLoss(kind)
                << ", coins " << player_->coins << " -> ";
    }
    const int counted = kind.stats.isGivingProgress ? kind.stats.progressId : -1;
    const int before = counted >= 0 ? missions_->progress[counted] : 0;
    for (double t = 0; t < kLongestFight && fight_->isInFight; t += kFrame) {
        if (player_->HP <= WorstBlow(kind)) DrinkInFight();
        PressAction(*game_);
        Frame();
    }
    const int mission = CurrentMission();
    if (fight_->isInFight) {
        Fail(mission, counted, "the fight against " + kind.tag + " does not end");
        return false;
    }
    if (trace_ != nullptr) *trace_ << (timers_->isAlive ? "won" : "lost") << "\n";
    if (!timers_->isAlive) {
        WaitForResurrection();
        return false;
    }
    ++figures_.victories;
    if (counted >= 0) ExpectRaised(counted, before, "a victory over " + kind.tag);
    NoteFirstRune();
    CloseNotices();
    SpendPoints();
    WearBest();
    TidyBag();
    return true;
}

// What the bot checks as it plays: a deed that a counter counts raises it by one.
void Playthrough::ExpectRaised(int counter, int before, const std::string& deed) {
    const int after = missions_->progress[counter];
    if (after == before + 1) return;
    Fail(CurrentMission(), counter,
         deed + " took counter " + std::to_string(counter) + " from " + std::to_string(before) +
             " to " + std::to_string(after));
}

void Playthrough::NoteFirstRune() {
    if (figures_.firstRuneLand >= 0) return;
    for (const Held& h : Bag()) {
        if (h.item->runeId >= kFirstFightRune) {
            figures_.firstRuneLand = CurrentLand();
            figures_.firstRuneFight = figures_.fights;
            return;
        }
    }
}

void Playthrough::WaitForResurrection() {
    ++figures_.deaths;
    if (step_ != nullptr) ++step_->deaths;
    WaitUntil(timers_->DK_dead);
    CloseNotices();
}

}  // namespace brivell::bot
