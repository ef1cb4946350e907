#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "TextStore.h"
#include "platform/Services.h"

namespace brivell {

// The preferences store of the browser build. Every value lives in memory, and all of them are
// one text in the page's storage (EntryKey), written anew and synchronously at every write: a
// tab closed right after a save keeps it, and the save record and its mark are one write, so
// they are both new or both old.
//
// - A stored entry that cannot be read is never overwritten: it is copied to UnreadableKey and
//   the game starts afresh (KeptAside tells). When even the copy cannot be written, nothing is
//   written for the whole run, so the entry stays exactly as it is.
// - A stored value of a kind this store does not write (a real number, an integer beyond 32
//   bits, a list...) reads as absent and is reported on stderr; every other value stays.
// - A write that does not reach storage (the quota is full, storage is off) leaves the values in
//   memory and StorageWorks() false; every next write stores all of them again.
class WebPrefs : public Prefs {
public:
    static constexpr std::string_view EntryKey = "brivell.prefs";
    static constexpr std::string_view UnreadableKey = "brivell.prefs.unreadable";

    explicit WebPrefs(TextStore& store);

    int GetInt(std::string_view key, int fallback = 0) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view fallback = "") const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void SetStringAndInt(std::string_view stringKey, std::string_view value,
                         std::string_view intKey, int intValue) override;
    bool StorageWorks() const override { return storageWorks_; }

    // The stored entry could not be read: it was kept aside, and the game starts afresh.
    bool KeptAside() const { return keptAside_; }

private:
    using Value = std::variant<int, std::string>;

    void Load(const std::string& text);
    void Store();

    TextStore& store_;
    std::map<std::string, Value, std::less<>> values_;
    bool storageWorks_ = true;
    bool keptAside_ = false;
    bool untouchable_ = false;  // unreadable and not kept aside: never written
};

}  // namespace brivell
