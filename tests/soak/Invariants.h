#pragma once

// What must hold in the running game after every step of the soak, whatever was played: every
// statistic a number, health within its bounds, the player inside the land he is in, the bag's
// entries real items at real places, every counter and index within its array, every timed state
// ending once its end has passed, and the live game writing a record that reads back to the same
// record and that the next start accepts whole. Each broken rule is one line naming what was
// found.

#include <string>
#include <vector>

namespace brivell {
class Clock;
class Scene;
struct Content;
}  // namespace brivell

namespace brivell::soak {

// The longest each timed state may last, in seconds.
struct StateLengths {
    double journey = 0;    // the longest road, at the slowest the player can be
    double boost = 0;      // the longest timed experience boost of an item
    double death = 10800;  // the resurrection wait
    double rest = 1800;    // the energy rest
};

StateLengths LongestStates(const Content& content);

// Every broken rule, empty when all hold. The clock's now is the wall clock of the last frame.
std::vector<std::string> CheckGame(const Scene& game, Clock& clock, const StateLengths& longest);

// The record the live game writes now.
std::string LiveRecord(const Scene& game, Clock& clock);

}  // namespace brivell::soak
