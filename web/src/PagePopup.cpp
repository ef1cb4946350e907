#include <emscripten.h>

#include "WebNotifications.h"

// The bodies are JavaScript, which clang-format would take for C++.
// clang-format off
// The page keeps what it has shown, to take it down again.
EM_JS(int, brivell_notify, (const char* title, const char* text), {
    if (typeof Notification === "undefined" || Notification.permission !== "granted") return 0;
    try {
        const shown = new Notification(UTF8ToString(title),
                                       {body: UTF8ToString(text), icon: "brivell.svg"});
        (Module.brivellShown = Module.brivellShown || []).push(shown);
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, brivell_close_notifications, (), {
    for (const shown of Module.brivellShown || []) shown.close();
    Module.brivellShown = [];
});

EM_JS(void, brivell_ask_notification_permission, (), {
    if (typeof Notification !== "undefined" && Notification.permission === "default") {
        // Older browsers answer through a callback and return nothing.
        const asked = Notification.requestPermission();
        if (asked) asked.catch(() => {});
    }
});
// clang-format on

namespace brivell {

bool PagePopup::Show(const std::string& title, const std::string& text) {
    return brivell_notify(title.c_str(), text.c_str()) == 1;
}

void PagePopup::CloseAll() {
    brivell_close_notifications();
}

void PagePopup::AskPermission() {
    brivell_ask_notification_permission();
}

}  // namespace brivell
