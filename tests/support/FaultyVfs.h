#pragma once

// A file system layer for SQLite that hands everything to the system's own and fails on demand
// as a sick disk does: writes refused as by a full disk, a failing disk or a read-only one, and
// syncs refused as by a disk that loses what it was given. A store opened on it (SqlitePrefs
// names the layer) meets the fault in the real write path; the files stay real files.
//
// One layer is registered at a time, under FaultyVfs::Name, for as long as the object lives.

#include <sqlite3.h>

#include <cstddef>
#include <initializer_list>
#include <stdexcept>

namespace brivell::test {

class FaultyVfs {
public:
    static constexpr const char* Name = "brivell-faulty";

    enum class Fault {
        None,
        FullDisk,  // writes and truncations refused: SQLITE_FULL
        IoError,   // writes refused: SQLITE_IOERR_WRITE
        SyncLost,  // syncs refused: SQLITE_IOERR_FSYNC; writes go through
        ReadOnly,  // writes and truncations refused: SQLITE_READONLY; files open read-only
    };

    FaultyVfs() {
        if (active_ != nullptr) throw std::logic_error("one FaultyVfs at a time");
        real_ = sqlite3_vfs_find(nullptr);
        layer_ = *real_;
        layer_.zName = Name;
        layer_.szOsFile = static_cast<int>(RealOffset() + real_->szOsFile);
        layer_.xOpen = &Open;
        layer_.pNext = nullptr;
        if (sqlite3_vfs_register(&layer_, 0) != SQLITE_OK) {
            throw std::runtime_error("cannot register the faulty file system layer");
        }
        active_ = this;
    }
    ~FaultyVfs() {
        sqlite3_vfs_unregister(&layer_);
        active_ = nullptr;
    }
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    void Set(Fault fault) { fault_ = fault; }
    Fault fault() const { return fault_; }
    // How many writes, truncations and syncs the fault has refused so far.
    int refused() const { return refused_; }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };

    // The system's file lies behind ours, aligned for anything it holds.
    static constexpr size_t RealOffset() {
        return (sizeof(File) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) *
               alignof(std::max_align_t);
    }
    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }
    static const sqlite3_io_methods& RealMethods(sqlite3_file* file) {
        return *Real(file)->pMethods;
    }
    static bool Refuses(std::initializer_list<Fault> faults) {
        for (const Fault fault : faults) {
            if (fault != active_->fault_) continue;
            ++active_->refused_;
            return true;
        }
        return false;
    }
    static int RefusalCode() {
        switch (active_->fault_) {
            case Fault::FullDisk:
                return SQLITE_FULL;
            case Fault::ReadOnly:
                return SQLITE_READONLY;
            case Fault::SyncLost:
                return SQLITE_IOERR_FSYNC;
            default:
                return SQLITE_IOERR_WRITE;
        }
    }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags,
                    int* outFlags) {
        auto* ours = reinterpret_cast<File*>(file);
        ours->base.pMethods = nullptr;
        ours->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + RealOffset());
        // A read-only disk opens every file for reading only, and makes none.
        if (active_->fault_ == Fault::ReadOnly && (flags & SQLITE_OPEN_READWRITE) != 0) {
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        sqlite3_vfs& real = *active_->real_;
        const int result = real.xOpen(&real, name, ours->real, flags, outFlags);
        if (result != SQLITE_OK) {
            if (ours->real->pMethods != nullptr) ours->real->pMethods->xClose(ours->real);
            return result;
        }
        ours->base.pMethods = &Methods;
        return SQLITE_OK;
    }

    static int Close(sqlite3_file* f) { return RealMethods(f).xClose(Real(f)); }
    static int Read(sqlite3_file* f, void* to, int n, sqlite3_int64 at) {
        return RealMethods(f).xRead(Real(f), to, n, at);
    }
    static int Write(sqlite3_file* f, const void* from, int n, sqlite3_int64 at) {
        if (Refuses({Fault::FullDisk, Fault::IoError, Fault::ReadOnly})) return RefusalCode();
        return RealMethods(f).xWrite(Real(f), from, n, at);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        if (Refuses({Fault::FullDisk, Fault::ReadOnly})) return RefusalCode();
        return RealMethods(f).xTruncate(Real(f), size);
    }
    static int Sync(sqlite3_file* f, int flags) {
        if (Refuses({Fault::SyncLost})) return RefusalCode();
        return RealMethods(f).xSync(Real(f), flags);
    }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
        return RealMethods(f).xFileSize(Real(f), size);
    }
    static int Lock(sqlite3_file* f, int level) { return RealMethods(f).xLock(Real(f), level); }
    static int Unlock(sqlite3_file* f, int level) { return RealMethods(f).xUnlock(Real(f), level); }
    static int CheckReservedLock(sqlite3_file* f, int* out) {
        return RealMethods(f).xCheckReservedLock(Real(f), out);
    }
    static int FileControl(sqlite3_file* f, int op, void* arg) {
        return RealMethods(f).xFileControl(Real(f), op, arg);
    }
    static int SectorSize(sqlite3_file* f) { return RealMethods(f).xSectorSize(Real(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) {
        return RealMethods(f).xDeviceCharacteristics(Real(f));
    }
    static int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return RealMethods(f).xShmMap(Real(f), region, size, extend, out);
    }
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
        return RealMethods(f).xShmLock(Real(f), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* f) { RealMethods(f).xShmBarrier(Real(f)); }
    static int ShmUnmap(sqlite3_file* f, int deleteFlag) {
        return RealMethods(f).xShmUnmap(Real(f), deleteFlag);
    }
    // No memory mapping: every read goes through Read, and the layer sees the file as it is.
    static int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
        *out = nullptr;
        return SQLITE_OK;
    }
    static int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

    // The system's layer on Linux has the shared memory of a write-ahead log (version 2 and on).
    static constexpr sqlite3_io_methods Methods{
        3,
        &Close,
        &Read,
        &Write,
        &Truncate,
        &Sync,
        &FileSize,
        &Lock,
        &Unlock,
        &CheckReservedLock,
        &FileControl,
        &SectorSize,
        &DeviceCharacteristics,
        &ShmMap,
        &ShmLock,
        &ShmBarrier,
        &ShmUnmap,
        &Fetch,
        &Unfetch,
    };

    static inline FaultyVfs* active_ = nullptr;
    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs layer_{};
    Fault fault_ = Fault::None;
    int refused_ = 0;
};

}  // namespace brivell::test
