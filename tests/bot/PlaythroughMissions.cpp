// The bot's way through the mission chains: which offer to take, what each goal term asks it to
// do, and the realm's lord at the end.

#include <algorithm>
#include <cmath>
#include <functional>

#include "Playthrough.h"
#include "combat/Fight.h"
#include "missions/MissionChains.h"
#include "missions/MissionGoals.h"
#include "missions/MissionSystem.h"
#include "platform/Button.h"
#include "player/PlayerStats.h"
#include "shell/GameIds.h"
#include "timers/TimeCountingSystem.h"
#include "world/OnTriggerAction.h"
#include "world/PlayerWalker.h"

namespace brivell::bot {
namespace {

// Rounds of work that change no counter and fight nothing.
constexpr int kIdleRounds = 50;
// Bounds the last loop of TakeTheWayToTheBoss, which counts one for each Frames(1), so that a
// journey that never ends cannot hang the play.
constexpr double kLongestWait = 60;
// How far StepAside moves the bot, in world units.
constexpr float kAside = 2.5f;

// Depth first, each child before its own children. The object passed in is not visited itself, so
// a caller that starts at the roots sees only what lies below them.
void ForEachObject(const SceneObject& object, const std::function<void(SceneObject&)>& visit) {
    for (SceneObject* child : object.children()) {
        visit(*child);
        ForEachObject(*child, visit);
    }
}

std::string PersonPath(int person) {
    return "Canvas/Person" + std::to_string(person);
}

// Offers hang below their person's panel: person 3 and mission 12 give "Canvas/Person3/Offer12".
std::string OfferPath(int person, int mission) {
    return PersonPath(person) + "/Offer" + std::to_string(mission);
}

}  // namespace

// The step with the most spare fights; on a tie the one with more fights, and then the earlier
// one. With spares 2, 5, 5 and fights 4, 9, 12 it is the third. Null without steps; the pointer
// holds only until steps changes.
const StepFigures* Figures::WorstStep() const {
    const StepFigures* worst = nullptr;
    for (const StepFigures& step : steps) {
        if (worst == nullptr || step.Spare() > worst->Spare() ||
            (step.Spare() == worst->Spare() && step.fights > worst->fights)) {
            worst = &step;
        }
    }
    return worst;
}

// Plays missions one at a time until no person has one to offer or something fails, then fights
// the boss, then sums up. The figures are completed before either kind of result copies them.
Result Playthrough::Play() {
    Frame();
    CloseNotices();
    // The person is chosen afresh after each mission, because a claimed reward moves that chain on
    // and a higher level may open the offer of a lower-numbered person.
    for (int person = NextPerson(); person >= 0 && !failure_; person = NextPerson())
        PlayMission(person);
    // The boss comes only when the chain of kBossPerson is through; other chains may still be held
    // back.
    if (!failure_ && missions_->missionsProgress[kBossPerson] >= kChainLimits[kBossPerson])
        FightBoss();
    figures_.wallSeconds = (device_.clock.now - start_).TotalSeconds();
    figures_.level = player_->Level;
    figures_.bossDefeated = missions_->missionsProgress[kBossPerson] == kAfterBossMission;
    if (failure_) {
        failure_->figures = figures_;
        return *failure_;
    }
    Result result;
    result.figures = figures_;
    if (figures_.bossDefeated) {
        result.outcome = Outcome::BossDefeated;
        return result;
    }
    // No failure was noted and yet the boss stands. If this world has a boss the bot is stuck; if
    // not, the content simply ends here.
    result.outcome = world_.KindOfBoss() != nullptr ? Outcome::Stuck : Outcome::EndOfWorld;
    DescribeEnd(result);
    return result;
}

// Keeps the first failure and drops later ones, since those tend to follow from it. A set failure_
// is also the signal that ends the loops in Play, PlayMission and FightBoss. A counter of -1 means
// that no single counter is to blame.
void Playthrough::Fail(int mission, int counter, std::string why) {
    if (failure_) return;
    failure_ = Result{};
    failure_->mission = mission;
    failure_->counter = counter;
    failure_->why = std::move(why);
}

// Where each chain stops and what keeps it back; the first one is where the play ended.
void Playthrough::DescribeEnd(Result& result) const {
    // Runs only after a play without a failure, when NextPerson has returned -1. So each
    // unfinished chain has either a person who stands in no land or a goal term that the world
    // cannot raise: had all terms been reachable, the person would have been workable or waiting
    // for a level.
    for (int person = 0; person < kPersons; ++person) {
        const int mission = missions_->missionsProgress[person];
        if (mission >= kChainLimits[person]) continue;
        int counter = -1;
        std::string why = "person " + std::to_string(person) + " stands in no land of this world";
        if (world_.LandOfPerson(person) >= 0) {
            for (const GoalTerm& term : GoalOf(mission).Terms()) {
                if (TermReachable(term.counter)) continue;
                counter = term.counter;
                why = "nothing in this world raises counter " + std::to_string(counter);
                break;
            }
        }
        if (result.chainEnds.empty()) {
            result.mission = mission;
            result.counter = counter;
            result.why = why;
        }
        result.chainEnds.push_back("mission " + std::to_string(mission) + ": " + why);
    }
    // All chains are done but the lord was not met, so the end is told as the mission number just
    // past the last chain.
    if (result.chainEnds.empty() && missions_->missionsProgress[kBossPerson] < kAfterBossMission) {
        result.mission = kChainLimits[kBossPerson];
        result.why = "the realm's lord is not in this world";
    }
}

// The lowest person with an offer the bot can work on now; else the lowest level asked for.
int Playthrough::NextPerson() const {
    // Waiting persons are only a fallback for when no offer is workable. If persons 1 and 2 wait
    // for levels 8 and 5, person 2 is taken; at equal levels the lower number stays. PlayMission
    // can then accept the offer and grow towards its Level term.
    int waiting = -1, lowestLevel = 0;
    for (int person = 0; person < kPersons; ++person) {
        const int mission = missions_->missionsProgress[person];
        if (mission >= kChainLimits[person] || world_.LandOfPerson(person) < 0) continue;
        if (Workable(mission)) return person;
        for (const GoalTerm& term : GoalOf(mission).Terms()) {
            if (term.counter == counters::Level && (waiting < 0 || term.threshold < lowestLevel)) {
                waiting = person;
                lowestLevel = term.threshold;
            }
        }
    }
    return waiting;
}

// Level is the one term compared with its present value, as growing is slow and another chain may
// be open meanwhile. For the others it is enough that the world has some way to raise them.
bool Playthrough::Workable(int mission) const {
    for (const GoalTerm& term : GoalOf(mission).Terms()) {
        if (term.counter == counters::Level && term.threshold > player_->Level) return false;
        if (!TermReachable(term.counter)) return false;
    }
    return true;
}

// Must agree with Work: a counter called reachable here needs a branch there that raises it, and a
// new way to raise one belongs in both.
bool Playthrough::TermReachable(int counter) const {
    switch (counter) {
        case counters::Level:
        case counters::Coins:
            return true;
        case counters::ShopVisits:
            // The same choice of land as in Work: the current one if it sells ordinary wares, else
            // land 0. The answer can therefore change as the bot travels.
            return !world_.WaresOfLand(CurrentLand()).empty() || !world_.WaresOfLand(0).empty();
        case counters::KindsDone:
            // Every kind must have its creature, because BeatEveryKind uses what KindCounting
            // returns without a null check.
            return std::all_of(kAllKinds.begin(), kAllKinds.end(),
                               [this](int kind) { return world_.KindCounting(kind) != nullptr; });
        default:
            return world_.KindCounting(counter) != nullptr ||
                   !world_.DroppersCounting(counter).empty() ||
                   world_.WareCounting(counter).has_value() || world_.HasDeedCounting(counter);
    }
}

// Travels to the person, presses the spot and returns true only if the person's panel is then
// really open.
bool Playthrough::Talk(int person) {
    const int land = world_.LandOfPerson(person);
    if (!GoToLand(land)) return false;
    const std::string path =
        "World/Land" + std::to_string(land) + "/Person" + std::to_string(person);
    // Looked up after the journey, since travelling may close and start the game again and so
    // replace the scene's objects.
    const SceneObject* standing = game_->FindByPath(path);
    if (standing == nullptr || !PressAt(standing->position)) return false;
    const SceneObject* panel = game_->FindByPath(PersonPath(person));
    return panel != nullptr && panel->IsActive();
}

// The first term of the goal that does not hold yet, or -1.
int Playthrough::UnmetCounter(int mission) const {
    // KindsDone has no cell of its own in progress and is worked out from the others. The order of
    // the terms is also the order in which PlayMission works on them.
    for (const GoalTerm& term : GoalOf(mission).Terms()) {
        const int value = term.counter == counters::KindsDone ? KindsDone(missions_->progress)
                                                              : missions_->progress[term.counter];
        if (value < term.threshold) return term.counter;
    }
    return -1;
}

// Victories the goal itself names. A goal of 3 of one kind and 100 coins asks for 3; fights for
// coins, levels or drops are not counted as asked, though they do count as fights of the step.
int Playthrough::VictoriesAsked(int mission) const {
    int asked = 0;
    for (const GoalTerm& term : GoalOf(mission).Terms()) {
        if (term.counter == counters::KindsDone || world_.KindCounting(term.counter) != nullptr)
            asked += term.threshold;
    }
    return asked;
}

// Accepts the offer, works round by round until the game marks the mission done, then claims the
// reward and checks what it paid. Each false return for a broken step is preceded by Fail, so that
// Play can tell where it stopped.
bool Playthrough::PlayMission(int person) {
    const int mission = missions_->missionsProgress[person];
    figures_.steps.push_back({mission, person, player_->Level, VictoriesAsked(mission), 0, 0});
    // step_ points into the vector, where another push_back could move the elements. No step may
    // be added until this mission has ended.
    step_ = &figures_.steps.back();
    if (!Talk(person) || !Tap(OfferPath(person, mission) + "/Accept")) {
        Fail(mission, -1, "could not accept the offer of person " + std::to_string(person));
        return false;
    }
    // A goal that holds already at acceptance is marked done by this frame's check, and the loop
    // below is skipped.
    Frame();
    for (int idle = 0; !missions_->isMissionDone && !failure_;) {
        const int counter = UnmetCounter(mission);
        // The limit counts the fights of this step alone, won or lost, and stops a mission that
        // makes progress too slowly ever to end.
        if (step_->fights > kHopelessFights) {
            Fail(mission, counter,
                 "more than " + std::to_string(kHopelessFights) +
                     " fights and the goal does not hold");
            return false;
        }
        // A copy, as the work below changes progress in place.
        const std::vector<int> before = missions_->progress;
        const int fightsBefore = figures_.fights;
        if (!Work(mission, counter)) return false;
        // A fight counts as movement even when it raises nothing, since drops and levels may take
        // many. Only rounds with neither add to idle, and the 51st in a row fails the mission.
        const bool moved = missions_->progress != before || figures_.fights != fightsBefore;
        idle = moved ? 0 : idle + 1;
        if (idle > kIdleRounds) Fail(mission, counter, "nothing the bot does raises the counter");
    }
    if (failure_) return false;
    const std::string claim = OfferPath(person, mission) + "/Claim";
    // The offer may still be open, as when the goal held at once; otherwise the bot has walked off
    // and must talk again before the claim button can be tapped.
    const SceneObject* offer = game_->FindByPath(OfferPath(person, mission));
    if ((offer == nullptr || !offer->IsActive()) && !Talk(person)) {
        Fail(mission, -1, "the person cannot be talked to for the reward");
        return false;
    }
    const float coins = player_->coins;
    if (!Tap(claim)) {
        Fail(mission, -1, "the goal holds but the reward cannot be claimed");
        return false;
    }
    // Coins are floats, so the payment is compared with a small tolerance. Nothing else may earn
    // or spend coins between the reading above and this line.
    if (std::abs(player_->coins - coins - MissionSystem::MissionCoins) > 0.01f) {
        Fail(mission, -1, "the reward paid " + std::to_string(player_->coins - coins) + " coins");
        return false;
    }
    Tap(PersonPath(person) + "/Close");
    ++figures_.missionsDone;
    step_ = nullptr;
    return true;
}

// One round of work on one counter. True means that the play may go on, not that the counter rose;
// PlayMission finds that out by comparing. A counter with several sources is served by the first
// match: a creature that counts, then a ware, a deed, and last a drop.
bool Playthrough::Work(int mission, int counter) {
    if (counter < 0) {
        Frame();  // the goal holds: the frame check marks it done
        return true;
    }
    switch (counter) {
        case counters::Level:
        case counters::Coins:
            return GrowLevel(mission, counter);
        case counters::KindsDone:
            return BeatEveryKind();
        case counters::ShopVisits: {
            const int land = world_.WaresOfLand(CurrentLand()).empty() ? 0 : CurrentLand();
            // Closing also steps out of the stall's zone, so that the next round's visit is a new
            // stay.
            if (VisitShop(land, 0)) CloseShop(land, 0);
            return true;
        }
        default:
            break;
    }
    if (const CreatureDef* kind = world_.KindCounting(counter)) {
        return GrowAndBeat(*kind);
    }
    if (const auto ware = world_.WareCounting(counter)) {
        // Too poor for the ware: fights bring the coins, and a later round comes back to buy it.
        if (player_->coins < ware->price) return GrowLevel(mission, counter);
        // A stall that did not open is no failure yet. The round changes nothing, so repeated
        // misses are caught by the idle count in PlayMission.
        if (!VisitShop(ware->land, ware->shop)) return true;
        const int before = missions_->progress[counter];
        if (BuyWare(ware->land, ware->shop, ware->slot))
            ExpectRaised(counter, before, "buying a mission ware");
        CloseShop(ware->land, ware->shop);
        return !failure_;
    }
    if (world_.HasDeedCounting(counter)) return DoDeed(mission, counter);
    if (!world_.DroppersCounting(counter).empty()) return BeatForDrop(counter);
    Fail(mission, counter, "nothing in this world raises the counter");
    return false;
}

// Serves levels and coins alike, as both come from fights. Only one fight is fought, and losing it
// is not a failure here; the next round chooses the creature again with the bot's new strength.
bool Playthrough::GrowLevel(int mission, int counter) {
    const CreatureDef* kind = BestToGrowOn();
    if (kind == nullptr) {
        Fail(mission, counter, "no creature the bot can beat");
        return false;
    }
    Beat(kind->tag, kind->land);
    return !failure_;
}

// Goes for the first kind in the order of kAllKinds that has no victory yet, one per round. The
// kind must exist in this world, which is what TermReachable asks of KindsDone.
bool Playthrough::BeatEveryKind() {
    for (int counter : kAllKinds) {
        if (missions_->progress[counter] >= 1) continue;
        const CreatureDef* kind = world_.KindCounting(counter);
        return GrowAndBeat(*kind);
    }
    return true;
}

// Droppers come sorted by falling rate, so the first beatable one has the best odds: of rates 0.5,
// 0.3 and 0.1 with the first too strong, 0.3 is taken. If none is beatable the best dropper is the
// aim to grow towards. The list must not be empty, which Work checks.
bool Playthrough::BeatForDrop(int counter) {
    const auto droppers = world_.DroppersCounting(counter);
    const auto beatable = std::find_if(droppers.begin(), droppers.end(),
                                       [this](const Dropper& d) { return CanBeat(*d.kind); });
    const CreatureDef& kind = beatable != droppers.end() ? *beatable->kind : *droppers[0].kind;
    return GrowAndBeat(kind);
}

// Nearest in a straight line, with 1000 added for a spot in another land: one 30 away here beats
// one 12 away elsewhere, which counts as 1012. Null when no active zone raises the counter at the
// moment.
SceneObject* Playthrough::NearestDeed(int counter) const {
    SceneObject* nearest = nullptr;
    float best = 0;
    for (SceneObject* root : game_->roots()) {
        ForEachObject(*root, [&](SceneObject& o) {
            const auto* zone = o.Get<OnTriggerAction>();
            if (zone == nullptr || !o.IsActive() || o.IsDestroyed() ||
                zone->whatTrigger != OnTriggerAction::OtherActionZone ||
                zone->whitchProgress != counter) {
                return;
            }
            // Another land is a journey away.
            const float away = std::hypot(o.position.x - playerObject_->position.x,
                                          o.position.y - playerObject_->position.y) +
                               (world_.LandOf(o.position) == CurrentLand() ? 0.0f : 1000.0f);
            if (nearest == nullptr || away < best) {
                nearest = &o;
                best = away;
            }
        });
    }
    return nearest;
}

// Finds a spot, waiting up to kSpawnWait rounds for one to appear, goes there and checks that the
// press raised the counter.
bool Playthrough::DoDeed(int mission, int counter) {
    SceneObject* spot = NearestDeed(counter);
    // A mission's place fills up again after a while.
    for (double t = 0; spot == nullptr && t < kSpawnWait; t += 1) {
        Frames(1);
        spot = NearestDeed(counter);
    }
    if (spot == nullptr) {
        Fail(mission, counter, "no deed of the counter is left in the world");
        return false;
    }
    const int land = world_.LandOf(spot->position);
    if (land != CurrentLand()) {
        if (!GoToLand(land)) {
            Fail(mission, counter, "no road leads to the deed");
            return false;
        }
        // The spot found before the journey must not be used after it, as its object may be gone
        // with a restart. From here another one may be nearer too. If none is left, the next round
        // searches and waits again.
        spot = NearestDeed(counter);
        if (spot == nullptr) return true;
    }
    // Read after the journey and right before the press, so that the check sees only what this
    // deed raised.
    const int before = missions_->progress[counter];
    if (!PressAt(spot->position)) {
        Fail(mission, counter, "the deed's spot cannot be reached");
        return false;
    }
    ExpectRaised(counter, before, "a deed");
    StepAside();
    return !failure_;
}

// Out of the zone it stands in, towards the middle of the land, so that the next visit is a
// new stay.
void Playthrough::StepAside() {
    // From (10, 10) with the middle at (13, 14) the distance is 5, so the step is (3, 4) / 5 * 2.5
    // = (1.5, 2) and the target is (11.5, 12). The lower bound of 0.01 keeps the division from
    // failing when the bot stands in the very middle.
    const LandDef& land = content_.lands[CurrentLand()];
    const Vec3 here = playerObject_->position;
    const Vec3 middle = land.World({land.Width() / 2, land.Height() / 2, 0});
    const float d = std::max(0.01f, std::hypot(middle.x - here.x, middle.y - here.y));
    WalkTo(
        {here.x + (middle.x - here.x) / d * kAside, here.y + (middle.y - here.y) / d * kAside, 0},
        kAside);
}

bool Playthrough::IsBossLand(int land) const {
    const CreatureDef* boss = world_.KindOfBoss();
    return boss != nullptr && boss->land == land;
}

// Without a boss in the world there is nothing to do, and Play tells that end. Otherwise the fight
// is booked as a step of its own that asks for one victory.
bool Playthrough::FightBoss() {
    const CreatureDef* boss = world_.KindOfBoss();
    const int mission = kChainLimits[kBossPerson];
    if (boss == nullptr) return true;
    figures_.steps.push_back({mission, kBossPerson, player_->Level, 1, 0, 0});
    step_ = &figures_.steps.back();
    if (!GoToLand(boss->land)) {
        Fail(mission, -1, "the way to the realm's lord does not open");
        return false;
    }
    // The win is read from the chain's progress, which must reach kAfterBossMission, and not from
    // the outcome of a fight. A lost fight just leads to another round, up to the limit.
    while (missions_->missionsProgress[kBossPerson] != kAfterBossMission && !failure_) {
        if (step_->fights > kHopelessFights) {
            Fail(mission, -1, "the realm's lord still stands");
            return false;
        }
        GrowAndBeat(*boss);
    }
    CloseNotices();
    step_ = nullptr;
    return !failure_;
}

// The way through the gate opens once the last chain is claimed: a button on the gate land's
// page of the journey panel.
bool Playthrough::TakeTheWayToTheBoss() {
    const int gate = world_.LandOfPerson(kBossPerson);
    if (gate < 0 || !GoToLand(gate)) return false;
    // Only now: the journey there may have closed and started the game again.
    Button* way = missions_->BossPlaceButton;
    if (way == nullptr) return false;
    OpenMainPanel("panel_journey");
    // The button may be there but hidden or locked while the way is shut; the panel is closed
    // again so that it does not stay over the game.
    if (!way->object().IsActive() || !way->interactable) {
        CloseMainPanel("panel_journey");
        return false;
    }
    way->Click();
    Frame();
    ++figures_.journeys;
    WaitUntil(timers_->DK_podroz);
    // The clock has passed the travel time, but the arrival needs frames to take effect, so these
    // run until the timer reports it.
    for (double t = 0; t < kLongestWait && !timers_->isDone; t += 1)
        Frames(1);
    CloseMainPanel("panel_journey");
    // Judged by where the bot stands, so a wait that ran out counts as a failed journey.
    return IsBossLand(CurrentLand());
}

}  // namespace brivell::bot
