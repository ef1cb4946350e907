/*
 * Compares each source's request count with the one kept from the last frame; EndFrame must follow
 * all of a frame's Grew calls.
 */
#include "app/audio/SoundRequests.h"

#include "platform/Widgets.h"

namespace brivell {

bool SoundRequests::Grew(const SoundSource& source) {
    const auto [it, isNew] = seen_.try_emplace(&source, Seen{source.playRequests, true});
    Seen& seen = it->second;
    // A source first seen at 5 gives false; at 7 next frame it gives true once.
    const bool grew = !isNew && source.playRequests > seen.requests;
    seen = {source.playRequests, true};
    return grew;
}

void SoundRequests::EndFrame() {
    for (auto it = seen_.begin(); it != seen_.end();) {
        if (!it->second.thisFrame) {
            it = seen_.erase(it);
        } else {
            it->second.thisFrame = false;
            ++it;
        }
    }
}

}  // namespace brivell
