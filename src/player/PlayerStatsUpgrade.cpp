#include <string>

#include "items/EqSystem.h"
#include "items/InventoryEntry.h"
#include "items/itemParameters.h"
#include "platform/NumberText.h"
#include "platform/Scene.h"
#include "player/PlayerStats.h"
#include "shell/GameIds.h"
#include "shell/Lookups.h"

namespace brivell {

namespace {

constexpr int CharismaSkill = 7;
constexpr float FirstSkillFactor = 1.5f;
constexpr float SkillFactor = 1.2f;

// The statistic that each skill raises, by upgrade id; charisma is an integer and counted apart.
constexpr float PlayerStats::*FloatSkills[kSkills] = {
    &PlayerStats::AD,        &PlayerStats::MD,        &PlayerStats::Armor, &PlayerStats::bariera,
    &PlayerStats::maxEnergy, &PlayerStats::escape,    &PlayerStats::Dodge, nullptr,
    &PlayerStats::Speed,     &PlayerStats::critChance};

// Adds (sign 1) or takes off (sign -1) the statistics of every worn item, so that an upgrade
// multiplies the player's own value and never an equipment bonus.
void AddWornItems(PlayerStats& player, const EqSystem& inventory, int sign, bool logEmpty) {
    for (const std::string& text : inventory.eqIds) {
        if (text.empty()) {
            if (logEmpty) player.platform().log.Write("isNull");
            continue;
        }
        const InventoryEntry entry = InventoryEntry::Split(text);
        if (!entry.IsWorn()) continue;
        for (const SceneObject* prototype : inventory.items) {
            const auto& item = *prototype->Get<itemParameters>();
            if (HasIdText(item, entry.idText)) item.AddStatistics(player, sign);
        }
    }
}

// The first skill's extra factor is applied on top of every level: a later upgrade of any
// skill takes it off, multiplies, and puts it back, in that order for the float rounding.
// Charisma's extra point is one step: +2 on the first upgrade, +1 on every later one.
void RaiseSkill(PlayerStats& player, int upgradeId, bool first) {
    ++player.CurrentLevel[upgradeId];
    if (upgradeId == CharismaSkill) {
        player.charyzma += first ? 2 : 1;
        return;
    }
    float& skill = player.*FloatSkills[upgradeId];
    if (!first) skill /= FirstSkillFactor;
    skill *= SkillFactor;
    skill *= FirstSkillFactor;
}

}  // namespace

// An id that names no skill is ignored: taken as the first skill it would point the first-skill
// mark at no skill for good, and it has no cost to pay.
void PlayerStats::Upgrade(int UpgradeId) {
    if (UpgradeId < 0 || UpgradeId >= kSkills) return;
    platform().log.Write(NumberText(HP));
    const EqSystem& inventory = *eq->Get<EqSystem>();
    AddWornItems(*this, inventory, -1, true);

    const bool first = FirstSkill == 0;
    if (first) FirstSkill = UpgradeId + 1;
    RaiseSkill(*this, UpgradeId, first);

    AddWornItems(*this, inventory, 1, false);
    platform().log.Write(NumberText(HP));
    LevelPoints -= RequirePoints[UpgradeId];
    RequestSave(scene());
}

}  // namespace brivell
