/*
 * Passes the address unchanged to the platform's system service.
 */
#include "world/DownloadUpdate.h"

#include "platform/Services.h"

namespace brivell {

void DownloadUpdate::UrlOpener(std::string url) {
    platform().system.OpenUrl(url);
}

}  // namespace brivell
