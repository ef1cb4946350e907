#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brivell {

class Prefs;

// One notification waiting for its time. The time is an absolute instant (UTC ticks), so a
// change of time zone or of daylight saving between scheduling and showing moves nothing.
struct PendingNotification {
    int64_t fireUtcTicks = 0;
    int importance = 3;  // of its channel: 0 none, 2 low, 3 default, 4 high
    std::string channelId;
    std::string title;
    std::string text;

    friend bool operator==(const PendingNotification&, const PendingNotification&) = default;
};

// The text form kept in the preferences: a version line, then one line per notification with
// its fields apart by tabs and its texts escaped ("\\", "\t", "\n", "\r").
std::string ScheduleText(const std::vector<PendingNotification>& pending);
// Nothing unless the text reads whole: it comes from storage that an older build, another
// program or a damaged file may have written.
std::optional<std::vector<PendingNotification>> ParseScheduleText(std::string_view text);

// What the game has asked the desktop to show later, kept in the preferences so that it outlives
// the program: a later run, or `brivell --deliver-notifications` started by a timer, shows it.
class NotificationSchedule {
public:
    // The game keeps at most three; more than this is not a schedule this game wrote.
    static constexpr size_t MaxEntries = 32;

    // Reads the stored schedule; one that does not read whole is reported on stderr, kept under
    // prefkeys::UnreadableSchedule, and nothing is pending.
    explicit NotificationSchedule(Prefs& prefs);

    const std::vector<PendingNotification>& pending() const { return pending_; }
    void Add(PendingNotification notification);
    void Clear();
    // The notifications due at the instant, earliest first; they stay in the schedule until
    // Remove is told they were shown.
    std::vector<PendingNotification> Due(int64_t nowUtcTicks) const;
    void Remove(const PendingNotification& shown);

private:
    void Store();

    Prefs& prefs_;
    std::vector<PendingNotification> pending_;
};

}  // namespace brivell
