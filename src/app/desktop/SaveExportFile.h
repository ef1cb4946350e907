#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/DateTime.h"
#include "platform/Services.h"

namespace brivell {

// Saved games moved as files of the player's, only within the data folder's exports/: a file is
// named by the local date and minute (never by anything typed), and only a plain file of
// exports/ itself, no larger than any record, is read back.
class SaveExportFile {
public:
    static constexpr std::uintmax_t kLargestFile = 64 * 1024;

    explicit SaveExportFile(const std::filesystem::path& dataDir);

    // The new file's path; empty where it could not be written.
    std::string Write(std::string_view record, const DateTime& now) const;
    // The newest file's text, to be checked whole as pasted text is.
    RecordFileRead ReadNewest() const;

private:
    std::filesystem::path dir_;
};

}  // namespace brivell
