#include "items/ItemDetailText.h"

#include <utility>

#include "items/itemParameters.h"
#include "persistence/TranslationSystem.h"

namespace brivell {

namespace {

class RowWriter {
public:
    RowWriter(const itemParameters& item, const TranslationSystem& texts)
        : item_(item), texts_(texts) {}

    // Statistics the item leaves alone get no row, and the numbering skips them.
    template <class Number>
    void Row(int labelTextId, Number value) {
        if (value == 0) return;
        Numbered(labelTextId, value);
        text_ += "\n";
        ++row_;
    }

    void BoostRow() {
        if (item_.xpBoostPercent == 0) return;
        Numbered(12, item_.xpBoostPercent);
        text_ += " na: ";
        text_ += item_.NumberText(item_.xpBoostTimeInSec);
        text_ += "s";
    }

    void Comment(int languageId) {
        if (!item_.isCommented) return;
        text_ += "<i><color=#d4d4d4>";
        text_ += item_.commentStr[languageId];
        text_ += "</color></i>";
    }

    std::string Take() { return std::move(text_); }

private:
    template <class Number>
    void Numbered(int labelTextId, Number value) {
        text_ += item_.NumberText(row_);
        text_ += ". ";
        text_ += texts_.GetText(labelTextId);
        text_ += item_.NumberText(value);
    }

    const itemParameters& item_;
    const TranslationSystem& texts_;
    std::string text_;
    int row_ = 1;
};

}  // namespace

std::string ItemDetailText(const itemParameters& item, const TranslationSystem& texts,
                           int languageId) {
    RowWriter rows(item, texts);
    rows.Row(0, item.add_HP);
    rows.Row(1, item.add_total_HP);
    rows.Row(13, item.add_energy);
    rows.Row(2, item.add_total_energy);
    rows.Row(3, item.add_ad);
    rows.Row(4, item.add_md);
    rows.Row(5, item.add_armor);
    rows.Row(6, item.add_barier);
    rows.Row(7, item.add_speed);
    rows.Row(8, item.add_dodge);
    rows.Row(9, item.add_charyzma);
    rows.Row(10, item.add_escameChance);
    rows.Row(11, item.CritChanse);
    rows.BoostRow();
    rows.Comment(languageId);
    return rows.Take();
}

}  // namespace brivell
