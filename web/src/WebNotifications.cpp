#include "WebNotifications.h"

#include <algorithm>

namespace brivell {

WebNotifications::WebNotifications(Clock& clock, BrowserPopup& popup)
    : clock_(clock), popup_(popup) {}

int WebNotifications::Schedule(const ScheduledNotification& notification) {
    pending_.push_back({UtcTicksOf(notification.fireTime), notification.title, notification.text});
    return nextId_++;
}

void WebNotifications::DeliverDue() {
    std::stable_sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) {
        return a.fireUtcTicks < b.fireUtcTicks;
    });
    const int64_t now = UtcTicksOf(clock_.Now());
    size_t shown = 0;
    while (shown < pending_.size() && pending_[shown].fireUtcTicks <= now &&
           popup_.Show(pending_[shown].title, pending_[shown].text)) {
        ++shown;
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(shown));
}

// The instant of a wall-clock reading, with the zone's offset at that instant: a change of
// daylight saving between scheduling and showing moves nothing.
int64_t WebNotifications::UtcTicksOf(DateTime time) {
    if (time.kind == DateKind::Utc) return time.ticks;
    const int64_t guess = time.ticks - clock_.UtcOffsetTicks(time.ticks);
    return time.ticks - clock_.UtcOffsetTicks(guess);
}

}  // namespace brivell
