#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brivell {

class itemParameters;

// An inventory entry "place|item id", seen as its two texts.
struct InventoryEntry {
    std::string_view placeText;
    std::string_view idText;

    static InventoryEntry Split(std::string_view entry);
    // Null when the place text is not a decimal integer (only an edited save holds one).
    std::optional<int> Place() const;
    std::optional<int> Id() const;
    // At an equipment place: the item there is worn.
    bool IsWorn() const;
};

std::string EntryText(std::string_view placeText, std::string_view idText);
// Item ids are matched with entries as their decimal text.
bool HasIdText(const itemParameters& item, std::string_view idText);

}  // namespace brivell
