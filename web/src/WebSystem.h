#pragma once

#include "app/desktop/DesktopSystem.h"

namespace brivell {

// The desktop's system services as a browser page has them: web addresses open in a new tab,
// labels write numbers with the decimal separator of the browser's language, and the storage
// notices speak of the browser's storage.
class WebSystem : public DesktopSystem {
public:
    WebSystem();

    void OpenUrl(std::string_view url) override;
    char DecimalSeparator() const override { return decimalSeparator_; }
    bool KeepsDataInBrowser() const override { return true; }

private:
    char decimalSeparator_ = '.';
};

}  // namespace brivell
