#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "app/desktop/DesktopNotifications.h"
#include "app/desktop/SqlitePrefs.h"
#include "platform/Services.h"

namespace brivell {

// The data folder as a game start opens it. The delivery lock comes first: a delivery run under
// way (`--deliver-notifications` from the timer) finishes showing what is due and writing the
// schedule before the game reads the preferences, so the game never holds, nor writes back,
// notifications that the run has shown already.
class DesktopStorage {
public:
    // waitForLock as for NotificationDeliveryLock; without the lock the game leaves showing
    // notifications to its holder.
    DesktopStorage(const std::filesystem::path& dataDir, const std::function<bool()>& waitForLock);

    // What the player is to be told about the store at this start. Marks left by an earlier
    // process are taken, so each is told once.
    std::vector<StartupNotice> TakeStartupNotices();

    NotificationDeliveryLock deliveryLock;
    SqlitePrefs prefs;
};

}  // namespace brivell
