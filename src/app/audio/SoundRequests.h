#pragma once

#include <cstddef>
#include <unordered_map>

namespace brivell {

class SoundSource;

// Which sound sources asked to play since the last frame. A source counts its requests; one
// that is new to the front end (just made, just shown again, or a copy of another) has its
// count taken as it stands, so only requests made while it was in view play.
class SoundRequests {
public:
    // True when the source's count grew since the last frame it was seen in.
    bool Grew(const SoundSource& source);
    // Forgets the sources not seen since the last call.
    void EndFrame();
    size_t size() const { return seen_.size(); }

private:
    struct Seen {
        int requests;
        bool thisFrame;
    };
    std::unordered_map<const SoundSource*, Seen> seen_;
};

}  // namespace brivell
