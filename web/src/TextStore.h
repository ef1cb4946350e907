#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brivell {

// Texts by key, as a browser's localStorage keeps them.
class TextStore {
public:
    virtual ~TextStore() = default;
    // Nothing when the key holds no text or the store cannot be read.
    virtual std::optional<std::string> Get(std::string_view key) = 0;
    // False when the text was not stored: the quota is full, or the browser keeps no storage
    // for the page.
    virtual bool Set(std::string_view key, std::string_view text) = 0;
};

// The page's localStorage. Every call goes to the browser at once and synchronously: a text
// stored is kept even when the tab is closed right after.
class LocalStorage : public TextStore {
public:
    std::optional<std::string> Get(std::string_view key) override;
    bool Set(std::string_view key, std::string_view text) override;
};

}  // namespace brivell
