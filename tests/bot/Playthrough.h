#pragma once

// The playthrough bot: a new game of the default world played from the first offer to the fall
// of the realm's lord, headless and in simulated time (the wall clock is a FakeClock that the
// bot moves on through journeys, rests and resurrection waits; the draws come from a seeded
// ScriptedRandom). It plays as a player does: it walks with the walker, presses the action
// button, taps the buttons of the panels that are shown, and reads what a player reads (the
// mission's goal, the counters of the progress view, its statistics, the bestiary of content/).
// Nothing is written into the game's fields. As it plays it checks that every victory, deed and
// mission ware raises the counter that counts it by one, and that every claim pays its coins.
//
// Its rules, kept simple on purpose:
// - Chains: the lowest person whose next offer it can work on now; an offer asking for a level
//   not yet reached waits while another person has work, and is levelled up to otherwise.
// - Fights: it strikes whenever it can and never flees. Before a fight it buys potions for what
//   the creature is expected to take beyond its health at the nearest stall, and drinks until
//   its health covers the fight; during it, it drinks when one more blow could fell it. Out of
//   energy it drinks energy or waits for the rest. Before a creature that its health and potions
//   do not cover it grows on the creature that pays the most experience for the health it costs.
// - Points go to attack, then critical chance, dodge, armour, barrier and the rest in order.
// - It wears whatever carried equipment adds more than what it wears, buys equipment that adds
//   more when it stands at a stall with coins to spare, and throws away what it has no use for
//   when the bag runs out of room.
//
// The balance check: a chain step (one mission from its acceptance to its claim, played at the
// level that the chains before it brought the bot to) may take at most kSpareFights fights more
// than the victories its goal asks for. The spare fights are those for drops, levels and coins,
// for growing strong enough, and the fights lost. The whole play may die kMostDeaths times.

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "WorldMap.h"
#include "platform/Headless.h"
#include "platform/Scene.h"
#include "scene/Content.h"

namespace brivell {
class EqSystem;
class Fight;
class MissionSystem;
class PlayerStats;
class TimeCountingSystem;
class itemParameters;
}  // namespace brivell

namespace brivell::bot {

// Two bars of a new player's energy (ten fights each): more than that beyond what a step asks
// sends the player grinding or losing for longer than the step's own work takes in the early
// lands.
inline constexpr int kSpareFights = 20;
// Deaths a whole play may take: each is a three-hour wait, and a draw that needs more of them is
// one that the content leaves a player without a way forward.
inline constexpr int kMostDeaths = 2;
// The draws of the play that the README's figures come from.
inline constexpr unsigned kSeed = 20240101;
// A step that took this many fights is going nowhere: the bot gives up on it.
inline constexpr int kHopelessFights = 300;

struct StepFigures {
    int mission = 0;
    int person = 0;
    int levelAtStart = 0;
    int asked = 0;  // victories the goal asks for itself
    int fights = 0;
    int grown = 0;  // fights to grow strong enough for a creature the goal asks for
    int deaths = 0;

    int Spare() const { return fights - asked; }
};

struct Figures {
    double wallSeconds = 0;   // the wall clock from the first frame to the end
    double sceneSeconds = 0;  // of frames played, waits on the clock left out
    int level = 0;
    int deaths = 0;
    int journeys = 0;
    int fights = 0;
    int victories = 0;
    int missionsDone = 0;
    int restarts = 0;
    bool bossDefeated = false;
    // Where a fight rune first came into the bag, and after how many fights; -1 for never.
    int firstRuneLand = -1;
    int firstRuneFight = -1;
    std::vector<StepFigures> steps;

    // The step with the most spare fights (the most fights among equals), or null.
    const StepFigures* WorstStep() const;
};

enum class Outcome {
    BossDefeated,  // the whole game
    EndOfWorld,    // every chain played as far as the lands reach, and no lord among them
    Stuck,         // a step could not be done
};

struct Result {
    Outcome outcome = Outcome::Stuck;
    Figures figures;
    int mission = 0;   // where it ended: the mission being played, 0 for none
    int counter = -1;  // and the counter it could not raise, -1 for none
    std::string why;
    std::vector<std::string> chainEnds;  // at the end of the world: where each chain stops
};

class Playthrough {
public:
    Playthrough(const std::filesystem::path& contentDir, unsigned seed);
    ~Playthrough();

    Result Play();
    // Writes a line for every fight: the step, the creature, the bot's state and the outcome.
    void TraceFightsTo(std::ostream& out) { trace_ = &out; }
    // Quits the game before every journey, rest and resurrection wait and starts it again after,
    // over what it saved, as a player who closes the game while waiting does.
    void CloseForWaits() { closeForWaits_ = true; }

private:
    // Expected losses are averages: a quarter more for unlucky rolls.
    static constexpr float kHealthMargin = 1.25f;
    // The spawners bring one more about every so often; a mission's place fills up again.
    static constexpr double kSpawnWait = 180;

    // One frame, as the desktop runs them; the wall clock runs with it.
    void Frame();
    void Frames(double seconds);
    // Moves the wall clock to just after a moment and lets the game see it.
    void WaitUntil(DateTime moment);
    void StartGame();
    bool QuitGame();
    bool WalkTo(Vec3 spot, float reach = 0);
    // Stands in the zone of the object at the spot and presses the action button.
    bool PressAt(Vec3 spot);
    // A tap on a shown, usable button; false when there is none.
    bool Tap(const std::string& path);
    void CloseNotices();
    SceneObject* MainPanel(std::string_view button) const;
    void OpenMainPanel(const char* button);
    void CloseMainPanel(const char* button);

    int CurrentMission() const;  // 0 between steps
    int CurrentLand() const;
    bool GoToLand(int land);
    bool Journey(int to);

    // Fights.
    bool Beat(const std::string& tag, int land);
    bool FightHere(const CreatureDef& kind);
    void WaitForResurrection();
    void ExpectRaised(int counter, int before, const std::string& deed);
    void NoteFirstRune();
    bool CanBeat(const CreatureDef& kind) const;
    float ExpectedLoss(const CreatureDef& kind) const;
    float WorstBlow(const CreatureDef& kind) const;
    const CreatureDef* BestToGrowOn() const;
    bool GrowAndBeat(const CreatureDef& kind);
    SceneObject* NearestOf(const std::string& tag, int land) const;

    // Care between fights.
    struct Held {
        int place = 0;
        const itemParameters* item = nullptr;
    };
    std::vector<Held> Bag() const;
    const itemParameters* WornAt(int eqPlace) const;
    int FreeBagPlaces() const;
    int CountHeld(bool (*fits)(const itemParameters&)) const;
    void ReadyFor(const CreatureDef& kind);
    void StockUpFor(const CreatureDef& kind);
    float PotionHealth() const;
    int NearestStall() const;
    bool RestoreEnergy();
    void DrinkFor(float health);
    void DrinkInFight();
    bool UseBagItem(int place);
    bool ThrowAway(int place);
    bool IsJunk(const itemParameters& item, int pass) const;
    void SpendPoints();
    void WearBest();
    void TidyBag();
    static std::string ShopPath(int land, int shop);
    bool VisitShop(int land, int shop);
    void CloseShop(int land, int shop);
    void ShopForCare(int land, int shop, float wantedHealth);
    bool BuyWare(int land, int shop, int slot);
    const itemParameters& WareItem(const WareAt& ware) const;
    const WareAt* BestPotion(const std::vector<WareAt>& wares, int shop) const;
    void StepAside();

    // Missions.
    int NextPerson() const;
    bool Workable(int mission) const;
    bool TermReachable(int counter) const;
    int UnmetCounter(int mission) const;
    int VictoriesAsked(int mission) const;
    bool PlayMission(int person);
    bool Talk(int person);
    bool Work(int mission, int counter);
    SceneObject* NearestDeed(int counter) const;
    bool DoDeed(int mission, int counter);
    bool BeatForDrop(int counter);
    bool BeatEveryKind();
    bool GrowLevel(int mission, int counter);
    bool FightBoss();
    bool TakeTheWayToTheBoss();
    bool IsBossLand(int land) const;
    void Fail(int mission, int counter, std::string why);
    void DescribeEnd(Result& result) const;

    HeadlessPlatform device_;
    Content content_;
    WorldMap world_;
    std::unique_ptr<Scene> game_;
    SceneObject* playerObject_ = nullptr;
    PlayerStats* player_ = nullptr;
    MissionSystem* missions_ = nullptr;
    TimeCountingSystem* timers_ = nullptr;
    Fight* fight_ = nullptr;
    EqSystem* bag_ = nullptr;
    DateTime start_;

    Figures figures_;
    StepFigures* step_ = nullptr;  // the step being played
    std::optional<Result> failure_;
    std::ostream* trace_ = nullptr;
    bool closeForWaits_ = false;
};

}  // namespace brivell::bot
