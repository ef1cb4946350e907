#pragma once

#include <string>
#include <vector>

#include "platform/Services.h"

namespace brivell {

// Puts one notification on the screen at once.
class BrowserPopup {
public:
    virtual ~BrowserPopup() = default;
    // False when it could not be shown (the player has not allowed notifications); it is then
    // kept for a later try.
    virtual bool Show(const std::string& title, const std::string& text) = 0;
    // Takes down what this page has shown.
    virtual void CloseAll() = 0;
};

// The Notification API of the page: notifications appear while the page is open, once the
// player has allowed them (AskPermission, at the notifications notice).
class PagePopup : public BrowserPopup {
public:
    bool Show(const std::string& title, const std::string& text) override;
    void CloseAll() override;
    // Asks the browser for the player's permission, once a tap has made it possible.
    static void AskPermission();
};

// The game's notification service in a browser. A page can only notify while it is open: the
// scheduled notifications wait in memory and DeliverDue, called at every step before the game's
// frame, shows those whose time has come. Reminding a player whose page is closed would need a
// push server.
class WebNotifications : public Notifications {
public:
    WebNotifications(Clock& clock, BrowserPopup& popup);

    void RegisterChannel(const NotificationChannel&) override {}
    int Schedule(const ScheduledNotification& notification) override;
    void CancelAllScheduled() override { pending_.clear(); }
    void CancelAllShown() override { popup_.CloseAll(); }

    // Shows, earliest first, every notification whose time has come, and forgets it once shown.
    void DeliverDue();

    size_t pendingCount() const { return pending_.size(); }

private:
    struct Pending {
        int64_t fireUtcTicks;
        std::string title;
        std::string text;
    };

    int64_t UtcTicksOf(DateTime local);

    Clock& clock_;
    BrowserPopup& popup_;
    std::vector<Pending> pending_;
    int nextId_ = 1;
};

}  // namespace brivell
