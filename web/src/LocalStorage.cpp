#include <emscripten.h>

#include <cstdlib>

#include "TextStore.h"

// The bodies are JavaScript, which clang-format would take for C++.
// clang-format off
// localStorage throws where the page may keep nothing (storage turned off) and when the quota is
// full; either way the value is not kept. The page hears of the first value kept, when it asks
// the browser to keep the site's storage.
EM_JS(char*, brivell_storage_get, (const char* key, int keyLength), {
    try {
        const text = localStorage.getItem(UTF8ToString(key, keyLength));
        if (text === null) return 0;
        const size = lengthBytesUTF8(text) + 1;
        const copy = _malloc(size);
        stringToUTF8(text, copy, size);
        return copy;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, brivell_storage_set, (const char* key, int keyLength, const char* text, int length), {
    try {
        localStorage.setItem(UTF8ToString(key, keyLength), UTF8ToString(text, length));
        if (typeof Module !== "undefined" && Module.onBrivellStored) Module.onBrivellStored();
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace brivell {

std::optional<std::string> LocalStorage::Get(std::string_view key) {
    char* text = brivell_storage_get(key.data(), static_cast<int>(key.size()));
    if (text == nullptr) return std::nullopt;
    std::string copy(text);
    std::free(text);
    return copy;
}

bool LocalStorage::Set(std::string_view key, std::string_view text) {
    return brivell_storage_set(key.data(), static_cast<int>(key.size()), text.data(),
                               static_cast<int>(text.size())) == 1;
}

}  // namespace brivell
