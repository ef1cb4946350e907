/*
 * Builds an item's detail text by passing its statistics in a fixed order through a RowWriter,
 * which collects the text and numbers the rows. The order of the calls in ItemDetailText is the
 * order on the panel, and Take ends the writer's work by moving the text out.
 */
#include "items/ItemDetailText.h"

#include <utility>

#include "items/itemParameters.h"
#include "persistence/TranslationSystem.h"
#include "shell/GameIds.h"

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
        // Reached only for a written row: with health 0, maximum health 20 and energy 5, the last
        // two become rows 1 and 2.
        ++row_;
    }

    void BoostRow() {
        if (item_.xpBoostPercent == 0) return;
        // Takes the number after the last statistic's row; row_ stays as it is, since no numbered
        // row follows.
        Numbered(texts::ExperienceBoost, item_.xpBoostPercent);
        text_ += texts_.GetText(texts::BoostFor);
        text_ += item_.NumberText(item_.xpBoostTimeInSec);
        text_ += "s";
    }

    void Comment(int languageId) {
        if (!item_.isCommented) return;
        text_ += "<i><color=#d4d4d4>";
        // The index is unchecked, so a commented item needs a comment for every language in use.
        text_ += item_.commentStr[languageId];
        text_ += "</color></i>";
    }

    // Leaves text_ moved from, so it has to be the last call on the writer.
    std::string Take() { return std::move(text_); }

private:
    template <class Number>
    void Numbered(int labelTextId, Number value) {
        text_ += item_.NumberText(row_);
        text_ += ". ";
        text_ += texts_.GetText(labelTextId);
        text_ += item_.NumberText(value);
    }

    // Held by reference: the item and the texts must outlive the writer.
    const itemParameters& item_;
    const TranslationSystem& texts_;
    std::string text_;
    int row_ = 1;
};

}  // namespace

std::string ItemDetailText(const itemParameters& item, const TranslationSystem& texts,
                           int languageId) {
    RowWriter rows(item, texts);
    rows.Row(texts::Health, item.add_HP);
    rows.Row(texts::MaxHealth, item.add_total_HP);
    rows.Row(texts::Energy, item.add_energy);
    rows.Row(texts::MaxEnergy, item.add_total_energy);
    rows.Row(texts::AttackDamage, item.add_ad);
    rows.Row(texts::MagicDamage, item.add_md);
    rows.Row(texts::Armour, item.add_armor);
    rows.Row(texts::MagicBarrier, item.add_barier);
    rows.Row(texts::Speed, item.add_speed);
    rows.Row(texts::Dodge, item.add_dodge);
    rows.Row(texts::Charisma, item.add_charyzma);
    rows.Row(texts::EscapeChance, item.add_escameChance);
    rows.Row(texts::CriticalChance, item.CritChanse);
    rows.BoostRow();
    rows.Comment(languageId);
    return rows.Take();
}

}  // namespace brivell
