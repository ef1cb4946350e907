#include "app/desktop/DesktopStorage.h"

#include <system_error>

namespace brivell {

namespace {

// The lock file lives in the data folder, which a first start has yet to make.
const std::filesystem::path& MadeFolder(const std::filesystem::path& dataDir) {
    std::error_code ignored;
    std::filesystem::create_directories(dataDir, ignored);
    return dataDir;
}

}  // namespace

DesktopStorage::DesktopStorage(const std::filesystem::path& dataDir,
                               const std::function<bool()>& waitForLock)
    : deliveryLock(MadeFolder(dataDir), waitForLock), prefs(dataDir / PrefsFileName) {}

std::vector<StartupNotice> DesktopStorage::TakeStartupNotices() {
    std::vector<StartupNotice> notices;
    if (!prefs.TakeMovedAsideMark().empty()) notices.push_back(StartupNotice::SettingsKeptAside);
    return notices;
}

}  // namespace brivell
