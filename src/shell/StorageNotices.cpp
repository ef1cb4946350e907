#include "shell/StorageNotices.h"

#include "platform/SceneObject.h"
#include "platform/Services.h"

namespace brivell {

void StorageNotices::OnStart() {
    for (const StartupNotice notice : platform().system.StartupNotices()) {
        if (notice == StartupNotice::SettingsKeptAside) settingsKeptAside->SetActive(true);
    }
}

// Storage may fail at any write, not only at start.
void StorageNotices::OnFrame() {
    if (toldProgressNotKept_ || platform().prefs.StorageWorks()) return;
    progressNotKept->SetActive(true);
    toldProgressNotKept_ = true;
}

}  // namespace brivell
