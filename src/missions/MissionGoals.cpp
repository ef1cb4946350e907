#include "missions/MissionGoals.h"

#include <algorithm>
#include <initializer_list>

#include "missions/MissionChains.h"

namespace brivell {
namespace {

constexpr MissionGoal Goal(std::initializer_list<GoalTerm> terms, bool breakAfterLast = false) {
    MissionGoal goal;
    for (const GoalTerm& term : terms)
        goal.terms[goal.termCount++] = term;
    goal.breakAfterLast = breakAfterLast;
    return goal;
}

constexpr MissionGoal AtOnce{};

// By mission number, from 1; [k] >= t is written {k, t}.
constexpr std::array<MissionGoal, kMissionOffers> kGoals{
    // Person 0, the valley's first fights.
    Goal({{0, 5}}),
    Goal({{2, 8}}),
    Goal({{0, 10}, {2, 10}}),
    Goal({{counters::ShopVisits, 1}}),
    AtOnce,
    // Person 1, errands about the village.
    Goal({{5, 5}}),
    Goal({{1, 10}}),
    Goal({{8, 1}}),
    Goal({{counters::Level, 5}}),
    Goal({{4, 3}}),
    Goal({{6, 1}}),
    AtOnce,
    // Person 2, the landmarks of the valley and the forest.
    Goal({{10, 1}}),
    Goal({{11, 1}}),
    Goal({{12, 1}}),
    Goal({{counters::Level, 15}}),
    Goal({{13, 1}}),
    Goal({{14, 1}}),
    Goal({{15, 1}}),
    Goal({{counters::Coins, 100}}),
    Goal({{17, 3}}),
    AtOnce,
    // Person 3, the forest's creatures.
    Goal({{18, 10}}),
    Goal({{19, 10}}),
    Goal({{18, 15}, {19, 15}}),
    Goal({{20, 5}}),
    Goal({{20, 15}, {18, 20}, {19, 20}}),
    Goal({{4, 20}}),
    Goal({{21, 1}}),
    Goal({{17, 5}}),
    Goal({{18, 1}, {19, 1}, {20, 1}, {21, 1}}),
    AtOnce,
    // Person 4, forest finds and deeds.
    Goal({{22, 1}}),
    Goal({{23, 1}}),
    Goal({{24, 5}}),
    Goal({{25, 1}}),
    Goal({{26, 1}}),
    Goal({{27, 1}}),
    Goal({{28, 1}}),
    Goal({{29, 1}}),
    Goal({{30, 1}}),
    AtOnce,
    // Person 5, the jungle.
    Goal({{31, 10}}),
    Goal({{0, 25}}),
    Goal({{32, 10}}),
    Goal({{31, 50}}),
    Goal({{33, 5}}),
    Goal({{17, 10}}),
    Goal({{34, 5}}),
    Goal({{22, 1}}),
    Goal({{35, 1}}),
    AtOnce,
    // Person 6, the desert.
    Goal({{36, 7}}),
    Goal({{37, 5}}),
    Goal({{38, 10}}),
    Goal({{36, 15}, {38, 15}}),
    Goal({{2, 25}}),
    Goal({{35, 5}}),
    Goal({{39, 3}}),
    Goal({{36, 1}, {37, 1}, {38, 1}, {39, 1}}, true),
    Goal({{61, 1}}),
    AtOnce,
    // Person 7, deeds across the jungle and the desert.
    Goal({{40, 1}}),
    Goal({{41, 1}}),
    Goal({{42, 1}}),
    Goal({{43, 1}}),
    Goal({{44, 1}}),
    Goal({{45, 1}}),
    Goal({{46, 1}}),
    Goal({{47, 1}}),
    Goal({{48, 1}}),
    AtOnce,
    // Person 8, the bay's creatures.
    Goal({{49, 5}}),
    Goal({{49, 15}}),
    Goal({{50, 3}}),
    Goal({{counters::Level, 15}}),
    Goal({{51, 8}}),
    Goal({{52, 2}}),
    Goal({{51, 10}, {50, 10}}),
    Goal({{49, 1}, {50, 1}, {51, 1}}),
    Goal({{53, 1}}),
    AtOnce,
    // Person 9, deeds along the bay.
    Goal({{54, 1}}),
    Goal({{55, 1}}),
    Goal({{56, 1}}),
    Goal({{57, 1}}),
    Goal({{58, 1}}),
    Goal({{59, 1}}),
    Goal({{60, 1}}),
    Goal({{24, 8}}),
    Goal({{counters::Level, 30}}),
    AtOnce,
    // Person 10, at the gate: one victory over every kind.
    Goal({{counters::KindsDone, static_cast<int>(kAllKinds.size())}}),
};

}  // namespace

bool MissionGoal::IsMet(const std::vector<int>& progress) const {
    return std::all_of(terms.begin(), terms.begin() + termCount,
                       [&](const GoalTerm& t) { return progress[t.counter] >= t.threshold; });
}

bool IsMissionNumber(int missionId) {
    return missionId >= 1 && missionId <= kMissionOffers;
}

const MissionGoal& GoalOf(int missionId) {
    return kGoals[missionId - 1];
}

int PersonOf(int missionId) {
    const auto* chain = std::upper_bound(kChainLimits.begin(), kChainLimits.end(), missionId);
    return chain == kChainLimits.end() ? -1 : static_cast<int>(chain - kChainLimits.begin());
}

int KindsDone(const std::vector<int>& progress) {
    return static_cast<int>(std::count_if(kAllKinds.begin(), kAllKinds.end(),
                                          [&](int counter) { return progress[counter] >= 1; }));
}

}  // namespace brivell
