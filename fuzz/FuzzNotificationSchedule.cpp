// The stored notification schedule: whatever text lies under its key, reading it must not
// crash, and what the game then schedules, shows and cancels must be stored so that the next
// run reads back exactly what this one holds.
//
// Input: the stored text up to the first zero byte, then a script of operations.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/desktop/DesktopNotifications.h"
#include "app/desktop/NotificationSchedule.h"
#include "platform/Headless.h"
#include "shell/GameIds.h"

namespace brivell::fuzz {
namespace {

// Shows or refuses as the script says.
class ScriptedPopup : public NotificationPopup {
public:
    bool refuse = false;
    std::vector<PendingNotification> shown;

    bool Show(const PendingNotification& notification) override {
        if (refuse) return false;
        shown.push_back(notification);
        return true;
    }
    void CloseAll() override {}
};

constexpr const char* GameChannels[] = {"energy_id", "death_id", "travel_id"};
constexpr int64_t MaxZoneOffsetTicks = 14 * 3600 * DateTime::TicksPerSecond;

// Any date-time the game can hold: one read from a save record lies anywhere in the calendar.
DateTime AnyDateTime(FuzzInput& in) {
    const auto kind = static_cast<DateKind>(in.Byte() % 3);
    return {static_cast<int64_t>(in.Integer<uint64_t>() % (DateTime::MaxTicks + 1)), kind};
}

int64_t UtcNow(const FakeClock& clock) {
    const DateTime now = clock.now;
    return now.kind == DateKind::Utc ? now.ticks : now.ticks - clock.offsetTicks;
}

// The schedule as a later run reads it from the same preferences.
std::vector<PendingNotification> ReadBack(Prefs& prefs) {
    return NotificationSchedule(prefs).pending();
}

void CheckDelivery(DesktopNotifications& notifications, ScriptedPopup& popup,
                   const FakeClock& clock, const std::vector<PendingNotification>& before) {
    popup.shown.clear();
    notifications.DeliverDue();
    // Each shown one was pending, was due, and is gone; the shown ones come earliest first.
    for (size_t i = 0; i < popup.shown.size(); ++i) {
        const PendingNotification& n = popup.shown[i];
        Require(std::find(before.begin(), before.end(), n) != before.end(),
                "only pending notifications are shown");
        Require(i == 0 || popup.shown[i - 1].fireUtcTicks <= n.fireUtcTicks,
                "due notifications are shown earliest first");
    }
    Require(popup.refuse || notifications.schedule().Due(UtcNow(clock)).empty(),
            "nothing due stays pending after a delivery that worked");
    Require(before.size() == notifications.schedule().pending().size() + popup.shown.size(),
            "a delivery drops exactly what it showed");
}

void RunScript(FuzzInput& in, MemoryPrefs& prefs) {
    FakeClock clock;
    ScriptedPopup popup;
    DesktopNotifications notifications(prefs, clock, popup);
    for (int step = 0; step < 64 && !in.empty(); ++step) {
        switch (in.Byte() % 6) {
            case 0:
                notifications.RegisterChannel({GameChannels[in.Byte() % 3], in.ShortText(),
                                               in.ShortText(), static_cast<int8_t>(in.Byte()), 0});
                break;
            case 1: {
                ScheduledNotification n;
                n.channelId = GameChannels[in.Byte() % 3];
                n.title = in.LongText();
                n.text = in.LongText();
                n.fireTime = AnyDateTime(in);
                notifications.Schedule(n);
                break;
            }
            case 2:
                notifications.CancelAllScheduled();
                Require(notifications.schedule().pending().empty(), "a cancel leaves nothing");
                break;
            case 3:
                clock.now = AnyDateTime(in);
                clock.offsetTicks = in.Integer<int64_t>() % (MaxZoneOffsetTicks + 1);
                break;
            case 4:
                popup.refuse = in.Byte() % 2 == 1;
                break;
            case 5: {
                const std::vector<PendingNotification> before = notifications.schedule().pending();
                CheckDelivery(notifications, popup, clock, before);
                break;
            }
        }
        Require(notifications.schedule().pending().size() <= NotificationSchedule::MaxEntries,
                "the schedule stays within its bound");
        Require(ReadBack(prefs) == notifications.schedule().pending(),
                "the stored schedule reads back as the live one");
    }
}

}  // namespace
}  // namespace brivell::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace brivell;
    const auto* end = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t textSize = end == nullptr ? size : static_cast<size_t>(end - data);
    const std::string_view stored(reinterpret_cast<const char*>(data), textSize);

    // A text that reads writes back to a text that reads the same.
    if (auto read = ParseScheduleText(stored)) {
        fuzz::Require(ParseScheduleText(ScheduleText(*read)) == read,
                      "a schedule survives writing and reading");
    }
    MemoryPrefs prefs;
    prefs.SetString(prefkeys::NotificationSchedule, stored);
    fuzz::FuzzInput script(data + textSize, size - textSize);
    script.Byte();  // the zero that ends the text
    fuzz::RunScript(script, prefs);
    return 0;
}
