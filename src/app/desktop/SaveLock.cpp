#include "app/desktop/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace brivell {
namespace {

constexpr const char* LockFileName = "game.lock";

}  // namespace

SaveLock::SaveLock(const std::filesystem::path& dataDir) {
    // A first start has yet to make the folder.
    std::error_code ignored;
    std::filesystem::create_directories(dataDir, ignored);
    const std::filesystem::path file = dataDir / LockFileName;
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // A folder that takes no new files still lets an existing lock file be locked.
    if (fd < 0) fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    int locked = 0;
    do {
        locked = flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) {
        fd_ = fd;
        state_ = State::Taken;
        return;
    }
    state_ = errno == EWOULDBLOCK ? State::Elsewhere : State::Unlockable;
    close(fd);
}

SaveLock::~SaveLock() {
    if (fd_ >= 0) close(fd_);
}

}  // namespace brivell
