#include "WebSystem.h"

#include <emscripten.h>

#include <cstdio>
#include <string>

// The bodies are JavaScript, which clang-format would take for C++.
// clang-format off
// "noopener": the page opened cannot reach back into the game's page.
EM_JS(void, brivell_open_tab, (const char* url),
      { window.open(UTF8ToString(url), "_blank", "noopener"); });

EM_JS(int, brivell_decimal_separator, (), {
    try {
        const parts = new Intl.NumberFormat().formatToParts(1.5);
        const decimal = parts.find((part) => part.type === "decimal");
        return decimal && decimal.value.length === 1 ? decimal.value.charCodeAt(0) : 46;
    } catch (e) {
        return 46;
    }
});
// clang-format on

namespace brivell {

WebSystem::WebSystem() {
    const int separator = brivell_decimal_separator();
    if (separator > 0 && separator < 0x80) decimalSeparator_ = static_cast<char>(separator);
}

void WebSystem::OpenUrl(std::string_view url) {
    if (!IsWebAddress(url)) {
        std::fprintf(stderr, "brivell: refused to open a non-web address\n");
        return;
    }
    brivell_open_tab(std::string(url).c_str());
}

}  // namespace brivell
