/*
 * Carries word between the program and its page: parameters are read from the page's address, and
 * frames, errors, rest and closing go out through functions the page hangs on Module. A function
 * the page has not set is skipped, so the program runs without it.
 */
#include "PageBridge.h"

#include <emscripten.h>

#include <cstdlib>

// The bodies are JavaScript, which clang-format would take for C++.
// clang-format off
EM_JS(char*, brivell_page_option, (const char* name), {
    const value = new URLSearchParams(location.search).get(UTF8ToString(name));
    if (value === null) return 0;
    const size = lengthBytesUTF8(value) + 1;
    const copy = _malloc(size);
    stringToUTF8(value, copy, size);
    return copy;
});

EM_JS(void, brivell_page_event, (const char* name, double value, const char* text), {
    if (Module.onBrivell) Module.onBrivell(UTF8ToString(name), value, UTF8ToString(text));
});
EM_JS(void, brivell_page_wake_after, (double ms), {
    if (Module.onBrivellRest) Module.onBrivellRest(ms);
});
// clang-format on

namespace brivell {

std::string PageOption(const char* name) {
    // The JavaScript side allocated this text with _malloc, so it is freed here once copied.
    char* value = brivell_page_option(name);
    if (value == nullptr) return {};
    std::string copy(value);
    std::free(value);
    return copy;
}

void ReportFrame(int framesDrawn, double milliseconds) {
    brivell_page_event(framesDrawn == 1 ? "firstFrame" : "frame", milliseconds, "");
}

void ReportError(const char* what) {
    brivell_page_event("error", 0, what);
}

void WakeAfter(double seconds) {
    // The page counts in milliseconds: 0.5 seconds goes out as 500.
    brivell_page_wake_after(seconds * 1000);
}

void StopPage() {
    emscripten_cancel_main_loop();
    brivell_page_event("closed", 0, "");
}

}  // namespace brivell
