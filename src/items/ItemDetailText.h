#pragma once

#include <string>

namespace brivell {

class TranslationSystem;
class itemParameters;

// The text of an item's details: one numbered row per statistic that the item changes, the
// experience boost row and the comment. The inventory and the shops show items alike, so both
// build their panels with this.
std::string ItemDetailText(const itemParameters& item, const TranslationSystem& texts,
                           int languageId);

}  // namespace brivell
