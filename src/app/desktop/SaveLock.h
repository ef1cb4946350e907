#pragma once

#include <filesystem>

namespace brivell {

// Held by a game for its whole run on a data folder. Two games on one folder would both play and
// each would overwrite the other's save, so a second start finds the lock taken and ends before
// it opens the store. The kernel drops the lock with the process, so a game that was killed
// leaves no folder locked out. The delivery run and the scenario runner take no such lock: they
// are not a game the player plays.
class SaveLock {
public:
    enum class State {
        Taken,      // this game has the folder
        Elsewhere,  // another game runs on it
        Unlockable  // no lock file could be made or opened: the game plays as before
    };

    explicit SaveLock(const std::filesystem::path& dataDir);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    State state() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::Unlockable;
};

}  // namespace brivell
