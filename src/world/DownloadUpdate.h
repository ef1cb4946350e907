#pragma once

#include <string>

#include "platform/Component.h"

namespace brivell {

// A link button: opens its address in the system browser.
class DownloadUpdate : public ComponentOf<DownloadUpdate> {
public:
    void UrlOpener(std::string url);
};

}  // namespace brivell
