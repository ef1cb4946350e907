#include "app/desktop/SaveExportFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace brivell {
namespace {

constexpr int kNameTries = 100;

// brivell-2026-12-29-2040.txt, then brivell-2026-12-29-2040-2.txt for a second file that minute.
std::string FileName(const DateTime& now, int attempt) {
    const int64_t minutes = (now - now.Date()).ticks / (DateTime::TicksPerSecond * 60);
    char name[64];
    std::snprintf(name, sizeof name, "brivell-%04d-%02d-%02d-%02d%02d", now.Year(), now.Month(),
                  now.Day(), static_cast<int>(minutes / 60), static_cast<int>(minutes % 60));
    std::string text = name;
    if (attempt > 1) text += "-" + std::to_string(attempt);
    return text + ".txt";
}

// A file of exports/ itself and no link: a link could lead anywhere on the disk.
bool IsPlainRecordFile(const std::filesystem::directory_entry& entry) {
    std::error_code error;
    return entry.symlink_status(error).type() == std::filesystem::file_type::regular &&
           entry.path().extension() == ".txt";
}

bool WriteWhole(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written <= 0) return false;
        text.remove_prefix(static_cast<size_t>(written));
    }
    return ::fsync(fd) == 0;
}

// At most that many bytes: a file past the cap is found too large without being read whole.
std::string ReadUpTo(int fd, size_t most) {
    std::string text(most, '\0');
    size_t got = 0;
    while (got < most) {
        const ssize_t n = ::read(fd, text.data() + got, most - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    text.resize(got);
    return text;
}

// The last written; of two written in one tick of the file clock, the later name.
std::filesystem::path NewestRecordFile(const std::filesystem::path& dir) {
    std::error_code error;
    std::filesystem::path newest;
    std::filesystem::file_time_type newestTime;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        if (!IsPlainRecordFile(entry)) continue;
        const auto time = entry.last_write_time(error);
        if (error) continue;
        if (newest.empty() || time > newestTime || (time == newestTime && entry.path() > newest)) {
            newest = entry.path();
            newestTime = time;
        }
    }
    return newest;
}

}  // namespace

SaveExportFile::SaveExportFile(const std::filesystem::path& dataDir) : dir_(dataDir / "exports") {}

std::string SaveExportFile::Write(std::string_view record, const DateTime& now) const {
    std::error_code error;
    std::filesystem::create_directory(dir_, error);
    if (std::filesystem::symlink_status(dir_, error).type() !=
        std::filesystem::file_type::directory)
        return {};
    for (int attempt = 1; attempt <= kNameTries; ++attempt) {
        const std::filesystem::path path = dir_ / FileName(now, attempt);
        // Never over a file already there, nor through a link put in its place.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              S_IRUSR | S_IWUSR);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return {};
        const bool whole = WriteWhole(fd, record);
        ::close(fd);
        if (whole) return path.string();
        std::filesystem::remove(path, error);
        return {};
    }
    return {};
}

RecordFileRead SaveExportFile::ReadNewest() const {
    std::error_code error;
    RecordFileRead read;
    if (std::filesystem::symlink_status(dir_, error).type() !=
        std::filesystem::file_type::directory)
        return read;
    const std::filesystem::path newest = NewestRecordFile(dir_);
    if (newest.empty()) return read;
    read.path = newest.string();
    // Opened without following a link and looked at again as opened: the folder may change.
    const int fd = ::open(newest.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return read;
    std::string text;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) text = ReadUpTo(fd, kLargestFile + 1);
    ::close(fd);
    if (text.size() > kLargestFile) {
        read.fault = RecordFileRead::Fault::TooLarge;
        return read;
    }
    if (text.empty()) return read;
    read.text = std::move(text);
    read.fault = RecordFileRead::Fault::None;
    return read;
}

}  // namespace brivell
