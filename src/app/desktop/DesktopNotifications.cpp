/*
 * Shows scheduled notifications on the desktop once their time has come, in the running game or in
 * a short run started by a timer. A request becomes UTC ticks and an importance and goes into the
 * stored schedule; DeliverDue later asks the schedule for what is due, hands it to the popup and
 * removes what was shown. The popup loads libnotify at the first notification and turns itself off
 * at the first failure. A timer run must take the delivery lock before it opens the store.
 */
#include "app/desktop/DesktopNotifications.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>

#include "app/desktop/DesktopSystem.h"
#include "app/desktop/SqlitePrefs.h"

namespace brivell {

namespace {

constexpr const char* AppName = "Brivell";
constexpr const char* LockFileName = "notifications.lock";
constexpr int DefaultImportance = 3;
constexpr int LowImportance = 2;

// Importance 2 and below gives low urgency, the default 3 and above gives normal.
int UrgencyOf(int importance) {
    return importance <= LowImportance ? Libnotify::UrgencyLow : Libnotify::UrgencyNormal;
}

// Servers that understand markup in the body would read '<' and '&' in a text as markup.
std::string MarkupEscaped(const Libnotify& notify, const std::string& text) {
    // The escaped text is GLib's allocation, so it is copied and then given back through GLib's
    // own free.
    char* escaped = notify.markupEscapeText(text.c_str(), static_cast<ptrdiff_t>(text.size()));
    std::string out(escaped);
    notify.free(escaped);
    return out;
}

}  // namespace

LibnotifyPopup::LibnotifyPopup(const char* library) : library_(library) {}

LibnotifyPopup::~LibnotifyPopup() {
    if (!notify_) return;
    for (Libnotify::Notification* n : shown_)
        notify_->unref(n);
    // The library can be loaded although init failed, so uninit depends on isInitted, not on
    // notify_ alone.
    if (notify_->isInitted()) notify_->uninit();
}

// The order of the checks matters: after a failed init notify_ is set all the same, and only
// available_ tells that nothing can be shown.
bool LibnotifyPopup::Ready() {
    if (!available_) return false;
    if (notify_) return true;
    std::string why;
    notify_ = LoadLibnotify(library_, why);
    if (!notify_) {
        GiveUp(why.c_str());
    } else if (!notify_->init(AppName)) {
        GiveUp("the notification service could not be reached");
    }
    return available_;
}

bool LibnotifyPopup::Show(const PendingNotification& notification) {
    if (!Ready()) return false;
    Libnotify::Notification* n = notify_->notificationNew(
        notification.title.c_str(), MarkupEscaped(*notify_, notification.text).c_str(), nullptr);
    notify_->setUrgency(n, UrgencyOf(notification.importance));
    Libnotify::Error* error = nullptr;
    if (!notify_->show(n, &error)) {
        // The message belongs to the error, so it is printed before errorFree.
        GiveUp(error != nullptr ? error->message : "the notification was refused");
        if (error != nullptr) notify_->errorFree(error);
        notify_->unref(n);
        return false;
    }
    shown_.push_back(n);
    return true;
}

void LibnotifyPopup::CloseAll() {
    for (Libnotify::Notification* n : shown_) {
        // After GiveUp the service is not asked to close anything, but the references must still
        // be dropped.
        if (available_) notify_->close(n, nullptr);
        notify_->unref(n);
    }
    shown_.clear();
}

void LibnotifyPopup::GiveUp(const char* why) {
    available_ = false;
    std::fprintf(stderr, "brivell: no desktop notifications (%s); the game goes on without them\n",
                 why);
}

DesktopNotifications::DesktopNotifications(Prefs& prefs, Clock& clock, NotificationPopup& popup)
    : clock_(clock), popup_(popup), schedule_(prefs) {}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
    const auto known = std::find_if(channels_.begin(), channels_.end(),
                                    [&channel](const auto& c) { return c.id == channel.id; });
    if (known == channels_.end()) {
        channels_.push_back(channel);
    } else {
        *known = channel;
    }
}

int DesktopNotifications::Schedule(const ScheduledNotification& notification) {
    // The importance is looked up now and stored with the entry, because a timer run registers no
    // channels to look it up in.
    schedule_.Add({UtcTicksOf(notification.fireTime), ImportanceOf(notification.channelId),
                   notification.channelId, notification.title, notification.text});
    return nextId_++;
}

void DesktopNotifications::CancelAllScheduled() {
    if (showDueBeforeCancel_) DeliverDue();
    schedule_.Clear();
}

void DesktopNotifications::CancelAllShown() {
    popup_.CloseAll();
}

void DesktopNotifications::DeliverDue() {
    // Due returns copies, so Remove can change the schedule inside the loop. The first refusal
    // ends the pass and leaves that entry and the later ones stored.
    for (const PendingNotification& due : schedule_.Due(UtcTicksOf(clock_.Now()))) {
        if (!popup_.Show(due)) return;
        schedule_.Remove(due);
    }
}

int DesktopNotifications::ImportanceOf(const std::string& channelId) const {
    const auto known = std::find_if(channels_.begin(), channels_.end(),
                                    [&channelId](const auto& c) { return c.id == channelId; });
    return known == channels_.end() ? DefaultImportance : known->importance;
}

// The instant of a wall-clock reading, with the zone's offset at that instant.
int64_t DesktopNotifications::UtcTicksOf(DateTime time) const {
    if (time.kind == DateKind::Utc) return time.ticks;
    // The first offset is taken as if the reading were UTC, which can fall on the wrong side of a
    // clock change. With a change from +1 to +2 hours at 01:00 UTC, the reading 01:30 gives +2 and
    // the guess 23:30; the offset there is +1, so the result is 00:30 UTC.
    const int64_t guess = time.ticks - clock_.UtcOffsetTicks(time.ticks);
    return time.ticks - clock_.UtcOffsetTicks(guess);
}

NotificationDeliveryLock::NotificationDeliveryLock(const std::filesystem::path& dataDir,
                                                   const std::function<bool()>& waitMore) {
    const std::filesystem::path file = dataDir / LockFileName;
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // A folder that takes no new files still lets an existing lock file be locked.
    if (fd < 0) fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::fprintf(stderr, "brivell: cannot open %s\n", file.c_str());
        return;
    }
    // The lock is tried without blocking so that waitMore decides how long to go on; an
    // interrupted try is repeated without asking it.
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK || !waitMore || !waitMore()) {
            close(fd);
            return;
        }
    }
    fd_ = fd;
}

NotificationDeliveryLock::~NotificationDeliveryLock() {
    if (fd_ >= 0) close(fd_);
}

int DeliverDueNotifications(const std::filesystem::path& dataDir) {
    std::error_code ignored;
    // A file in the folder's place is a mistake in the timer's command, told rather than taken
    // for a folder never played in.
    if (std::filesystem::exists(dataDir, ignored) &&
        !std::filesystem::is_directory(dataDir, ignored)) {
        std::cerr << "brivell: the data folder " << dataDir << " is not a folder\n";
        return 1;
    }
    // No game has scheduled anything from a folder without a store.
    if (!std::filesystem::exists(dataDir / PrefsFileName, ignored)) return 0;
    // Declared before the store so that it is released after the store has closed.
    const NotificationDeliveryLock lock(dataDir);
    // The running game shows its notifications itself.
    if (!lock.held()) return 0;
    SqlitePrefs prefs(dataDir / PrefsFileName);
    SystemClock clock;
    LibnotifyPopup popup;
    DesktopNotifications notifications(prefs, clock, popup);
    notifications.DeliverDue();
    return 0;
}

}  // namespace brivell
