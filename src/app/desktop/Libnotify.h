#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace brivell {

// The file of the desktop's notification library, loaded at the first notification so that a
// game that shows none never maps it and the GLib under it.
inline constexpr const char* kLibnotifyFile = "libnotify.so.4";

// The few functions of libnotify, and of GLib through it, that the desktop notifications use,
// declared here with the library's own layouts.
struct Libnotify {
    struct Notification;  // NotifyNotification
    struct Error {        // GError
        uint32_t domain;
        int code;
        char* message;
    };
    static constexpr int UrgencyLow = 0;
    static constexpr int UrgencyNormal = 1;

    int (*init)(const char* appName);
    int (*isInitted)();
    void (*uninit)();
    Notification* (*notificationNew)(const char* summary, const char* body, const char* icon);
    void (*setUrgency)(Notification* notification, int urgency);
    int (*show)(Notification* notification, Error** error);
    int (*close)(Notification* notification, Error** error);
    void (*unref)(void* object);
    char* (*markupEscapeText)(const char* text, ptrdiff_t length);
    void (*free)(void* memory);
    void (*errorFree)(Error* error);
};

// Loads the library and finds its functions; without one of them, says why. The library stays
// loaded for the rest of the process: the types GLib registers cannot be unloaded.
std::optional<Libnotify> LoadLibnotify(const char* file, std::string& why);

}  // namespace brivell
