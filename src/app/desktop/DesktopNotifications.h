#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "app/desktop/Libnotify.h"
#include "app/desktop/NotificationSchedule.h"
#include "platform/Services.h"

namespace brivell {

// Puts one notification on the screen at once.
class NotificationPopup {
public:
    virtual ~NotificationPopup() = default;
    // False when it could not be shown; it is then kept for a later try.
    virtual bool Show(const PendingNotification& notification) = 0;
    // Takes down what this program has shown.
    virtual void CloseAll() = 0;
};

// The desktop's notification service through libnotify, loaded from `library` at the first
// notification. Without the library or a desktop session it says so once on stderr and shows
// nothing from then on.
class LibnotifyPopup : public NotificationPopup {
public:
    explicit LibnotifyPopup(const char* library = kLibnotifyFile);
    ~LibnotifyPopup() override;
    LibnotifyPopup(const LibnotifyPopup&) = delete;
    LibnotifyPopup& operator=(const LibnotifyPopup&) = delete;

    bool Show(const PendingNotification& notification) override;
    void CloseAll() override;

private:
    // Loads the library and starts it the first time; false once it could not.
    bool Ready();
    void GiveUp(const char* why);

    const char* library_;
    std::optional<Libnotify> notify_;
    bool available_ = true;
    std::vector<Libnotify::Notification*> shown_;
};

// The game's notification service on the desktop. There is no phone to keep scheduled
// notifications while the game is closed, so the schedule lives in the preferences: the running
// game shows what comes due (DeliverDue, about once a second), and while it is closed a timer
// runs `brivell --deliver-notifications` (DeliverDueNotifications below).
class DesktopNotifications : public Notifications {
public:
    DesktopNotifications(Prefs& prefs, Clock& clock, NotificationPopup& popup);

    void RegisterChannel(const NotificationChannel& channel) override;
    int Schedule(const ScheduledNotification& notification) override;
    void CancelAllScheduled() override;
    void CancelAllShown() override;

    // Shows every notification whose time has come and drops it from the schedule.
    void DeliverDue();
    // For the process that shows the notifications: one whose time has come is shown before a
    // cancel drops it. A phone shows it at its time; here the game's own frame, which ends the
    // state and cancels, could otherwise come first.
    void ShowDueBeforeCancelling() { showDueBeforeCancel_ = true; }

    const NotificationSchedule& schedule() const { return schedule_; }

private:
    int ImportanceOf(const std::string& channelId) const;
    int64_t UtcTicksOf(DateTime time) const;

    Clock& clock_;
    NotificationPopup& popup_;
    NotificationSchedule schedule_;
    std::vector<NotificationChannel> channels_;
    int nextId_ = 1;
    bool showDueBeforeCancel_ = false;
};

// Held by the running game for its whole run, so that a delivery run started by the timer at the
// same moment leaves the showing to the game and nothing is shown twice. The lock goes with the
// process, also when it is killed.
class NotificationDeliveryLock {
public:
    // While another process holds the lock, waitMore is asked whether to try again (it waits a
    // moment first); without it, or when it says no, the lock is not held.
    explicit NotificationDeliveryLock(const std::filesystem::path& dataDir,
                                      const std::function<bool()>& waitMore = {});
    ~NotificationDeliveryLock();
    NotificationDeliveryLock(const NotificationDeliveryLock&) = delete;
    NotificationDeliveryLock& operator=(const NotificationDeliveryLock&) = delete;

    // False when another process holds it, or the lock file cannot be opened.
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// For `brivell --deliver-notifications`: shows the due notifications of the stored schedule in
// the data folder and returns the exit status (0, also when nothing was due or the game runs).
// While the game runs the store is its own: the run does not even open it.
int DeliverDueNotifications(const std::filesystem::path& dataDir);

}  // namespace brivell
