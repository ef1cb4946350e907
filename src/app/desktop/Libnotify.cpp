/*
 * Loads the notification library while the program runs, so the program can start on a desktop
 * that lacks it. LoadLibnotify fills a table of function pointers through Find and returns it only
 * when complete; otherwise the caller gets nothing but a reason.
 */
#include "app/desktop/Libnotify.h"

#include <dlfcn.h>

namespace brivell {
namespace {

// Sets `function` to the library's symbol of that name; false, with why, when it has none.
template <typename Function>
bool Find(void* library, const char* name, Function& function, std::string& why) {
    void* symbol = dlsym(library, name);
    if (symbol == nullptr) {
        why = std::string(name) + " is missing from the notification library";
        return false;
    }
    function = reinterpret_cast<Function>(symbol);
    return true;
}

}  // namespace

std::optional<Libnotify> LoadLibnotify(const char* file, std::string& why) {
    // RTLD_NOW resolves the library's symbols here, so a broken dependency fails the load and not
    // a later call.
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        // dlerror may return null, from which no string can be built.
        const char* error = dlerror();
        why = error != nullptr ? error : std::string(file) + " cannot be loaded";
        return std::nullopt;
    }
    Libnotify f{};
    // The chain stops at the first missing name, so the reason names that one. The GLib functions
    // are found through the same handle because dlsym also searches the library's dependencies.
    const bool found = Find(library, "notify_init", f.init, why) &&
                       Find(library, "notify_is_initted", f.isInitted, why) &&
                       Find(library, "notify_uninit", f.uninit, why) &&
                       Find(library, "notify_notification_new", f.notificationNew, why) &&
                       Find(library, "notify_notification_set_urgency", f.setUrgency, why) &&
                       Find(library, "notify_notification_show", f.show, why) &&
                       Find(library, "notify_notification_close", f.close, why) &&
                       Find(library, "g_object_unref", f.unref, why) &&
                       Find(library, "g_markup_escape_text", f.markupEscapeText, why) &&
                       Find(library, "g_free", f.free, why) &&
                       Find(library, "g_error_free", f.errorFree, why);
    if (!found) {
        dlclose(library);
        return std::nullopt;
    }
    return f;
}

}  // namespace brivell
