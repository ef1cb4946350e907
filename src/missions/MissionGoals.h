#pragma once

// What each personal mission asks: a few terms "counter k is at least t", all of which must hold.
// The progress panel shows the terms in this order, so the table is also the panel's layout.

#include <array>
#include <span>
#include <vector>

#include "shell/GameIds.h"

namespace brivell {

struct GoalTerm {
    int counter = 0;
    int threshold = 0;
};

struct MissionGoal {
    static constexpr int MaxTerms = 4;
    std::array<GoalTerm, MaxTerms> terms{};
    int termCount = 0;
    // The panel ends this mission's lines with a line break of its own.
    bool breakAfterLast = false;

    std::span<const GoalTerm> Terms() const { return {terms.data(), terms.data() + termCount}; }
    // The last mission of each chain is a farewell: its goal holds as soon as it is accepted.
    bool IsDoneAtOnce() const { return termCount == 0; }
    bool IsMet(const std::vector<int>& progress) const;
};

// The 25 kill counters, one per creature kind: the last mission asks for a victory over each.
inline constexpr auto kAllKinds = std::to_array({0,  1,  2,  3,  4,  17, 18, 19, 20, 21, 31, 32, 33,
                                                 34, 35, 37, 38, 39, 36, 49, 50, 51, 52, 53, 61});

// The last mission, the one that asks for every kind.
inline constexpr int kAllKindsMission = kMissionOffers;

// The daily missions: drawn from the two that any day may bring and from the five of every land
// the player knows, by land number.
inline constexpr auto kAnyDayDailies = std::to_array({daily::Experience, daily::Coins});
inline constexpr auto kLandDailies = std::to_array({
    std::to_array({2, 3, 4, 5, 6}),
    std::to_array({7, 8, 9, 10, 16}),
    std::to_array({22, 23, 24, 25, 26}),
    std::to_array({17, 18, 19, 20, 21}),
    std::to_array({11, 12, 13, 14, 15}),
});

// Mission numbers run from 1 to kMissionOffers.
bool IsMissionNumber(int missionId);
// The goal of a mission number (1 to kMissionOffers).
const MissionGoal& GoalOf(int missionId);
// The person whose chain holds the mission, or -1 past the last chain; numbers below the first
// chain count as the first person's.
int PersonOf(int missionId);
// How many counters of the all-kinds list are at least 1.
int KindsDone(const std::vector<int>& progress);

}  // namespace brivell
