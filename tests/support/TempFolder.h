#pragma once

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes. Its name is unique, so two test runs at once never share one.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace brivell::test {

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "brivell-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX"));
        if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path path;  // empty when no folder could be made
};

}  // namespace brivell::test
