/*
 * Cuts an entry's text at its bar, reads either half as a number on request, and joins two halves
 * back into one text. The halves are views, so the string passed to Split must outlive the entry.
 */
#include "items/InventoryEntry.h"

#include "items/EqSystem.h"
#include "items/itemParameters.h"
#include "platform/NumberText.h"

namespace brivell {

InventoryEntry InventoryEntry::Split(std::string_view entry) {
    const size_t bar = entry.find('|');
    if (bar == std::string_view::npos) return {entry, {}};
    // Only the first bar divides: "3|12" gives "3" and "12", "3|1|2" gives "3" and "1|2".
    return {entry.substr(0, bar), entry.substr(bar + 1)};
}

std::optional<int> InventoryEntry::Place() const {
    return ParseInteger<int>(placeText);
}

std::optional<int> InventoryEntry::Id() const {
    return ParseInteger<int>(idText);
}

bool InventoryEntry::IsWorn() const {
    const std::optional<int> place = Place();
    // A place that does not parse counts as not worn.
    return place && *place <= EqSystem::LastEquipmentPlace;
}

std::string EntryText(std::string_view placeText, std::string_view idText) {
    std::string text;
    text.reserve(placeText.size() + 1 + idText.size());
    text.append(placeText).append("|").append(idText);
    return text;
}

bool HasIdText(const itemParameters& item, std::string_view idText) {
    return NumberText(item.Id) == idText;
}

}  // namespace brivell
