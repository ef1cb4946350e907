/*
 * Keeps integers and strings in a map and mirrors the whole map to one JSON text in a TextStore.
 * The constructor reads that text once; from then on the getters answer from memory alone, and a
 * setter changes the map first and then has Store write all of it out. Load decides what a run may
 * do with the stored entry: read it, start afresh beside a copy, or leave it untouched, in which
 * case Store does nothing.
 */
#include "WebPrefs.h"

#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "shell/GameIds.h"

namespace brivell {
namespace {

using nlohmann::json;

constexpr int kVersion = 1;

// The entry: {"version": 1, "values": {"key": 7, "other": "text"}}.
bool IsEntry(const json& entry) {
    if (!entry.is_object() || !entry.contains("version") || !entry.contains("values")) {
        return false;
    }
    // The const operator[] needs a key that exists, so the contains checks must come first.
    const json& version = entry["version"];
    return version.is_number_integer() && version.get<int64_t>() == kVersion &&
           entry["values"].is_object();
}

bool IsInt32(const json& value) {
    // The parser holds non-negative integers as unsigned. They are compared unsigned, because
    // 18446744073709551615 read as int64_t would become -1 and pass.
    if (value.is_number_unsigned()) {
        return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
    }
    if (!value.is_number_integer()) return false;
    const int64_t number = value.get<int64_t>();
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

}  // namespace

WebPrefs::WebPrefs(TextStore& store) : store_(store) {
    if (const std::optional<std::string> text = store_.Get(EntryKey)) Load(*text);
}

void WebPrefs::Load(const std::string& text) {
    // With exceptions off, broken or empty text gives a discarded value, which is no object, so
    // IsEntry turns it down.
    const json entry = json::parse(text, nullptr, false);
    if (!IsEntry(entry)) {
        std::fprintf(stderr, "brivell: the stored preferences cannot be read; kept under %s\n",
                     UnreadableKey.data());
        // The copy comes before any write to EntryKey. If it fails, untouchable_ blocks Store for
        // the rest of the run.
        keptAside_ = store_.Set(UnreadableKey, text);
        untouchable_ = !keptAside_;
        storageWorks_ = keptAside_;
        return;
    }
    for (const auto& [key, value] : entry["values"].items()) {
        // A save record of another kind is read as its text, so that the start keeps it aside
        // and tells the player rather than replacing it with a new game unseen.
        if (key == prefkeys::Save && !value.is_string() && !value.is_null()) {
            // A number must take this branch before IsInt32 sees it: 12 is kept as the string
            // "12", which GetString can return.
            values_.emplace(key, value.dump());
        } else if (IsInt32(value)) {
            values_.emplace(key, value.get<int>());
        } else if (value.is_string()) {
            values_.emplace(key, value.get<std::string>());
        } else {
            std::fprintf(stderr, "brivell: the stored value of \"%s\" is of a kind not kept\n",
                         key.c_str());
        }
    }
}

void WebPrefs::Store() {
    // storageWorks_ stays false, as Load left it.
    if (untouchable_) return;
    // An explicit object, since a default json is null: an empty map would then be written as
    // "values": null, which IsEntry rejects at the next start.
    json values = json::object();
    for (const auto& [key, value] : values_) {
        if (const int* number = std::get_if<int>(&value)) {
            values[key] = *number;
        } else {
            values[key] = std::get<std::string>(value);
        }
    }
    const json entry = {{"version", kVersion}, {"values", std::move(values)}};
    // Texts are UTF-8; a byte that is not becomes U+FFFD rather than losing the whole entry.
    storageWorks_ =
        store_.Set(EntryKey, entry.dump(-1, ' ', false, json::error_handler_t::replace));
}

int WebPrefs::GetInt(std::string_view key, int fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    // Null when the key holds a string; the caller then gets the fallback, with no conversion.
    const int* number = std::get_if<int>(&found->second);
    return number != nullptr ? *number : fallback;
}

void WebPrefs::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
    Store();
}

std::string WebPrefs::GetString(std::string_view key, std::string_view fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::string(fallback);
    const std::string* text = std::get_if<std::string>(&found->second);
    return text != nullptr ? *text : std::string(fallback);
}

void WebPrefs::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
    Store();
}

bool WebPrefs::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void WebPrefs::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    // Deleting an absent key costs no write.
    if (found == values_.end()) return;
    values_.erase(found);
    Store();
}

void WebPrefs::DeleteAll() {
    values_.clear();
    Store();
}

void WebPrefs::SetStringAndInt(std::string_view stringKey, std::string_view value,
                               std::string_view intKey, int intValue) {
    // Both values change before the single Store, so no stored text holds one without the other.
    values_.insert_or_assign(std::string(stringKey), std::string(value));
    values_.insert_or_assign(std::string(intKey), intValue);
    Store();
}

}  // namespace brivell
