/*
 * Fills the zone caption and the fight panel from a creature's tag and statistics. Both go through
 * Fill; named_ remembers whose zone is shown, so that it can be hidden or renamed later.
 */
#include "combat/CreatureCaption.h"

#include "combat/enymieStats.h"
#include "persistence/SettingsSystem.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "shell/Lookups.h"

namespace brivell {

void CreatureCaption::ShowInZone(const SceneObject& creature) {
    // A fight zone with no creature on it names none.
    if (creature.Get<enymieStats>() == nullptr) return;
    named_ = &creature;
    Fill(inZone, creature);
    inZone.panel->SetActive(true);
}

void CreatureCaption::HideInZone(const SceneObject& creature) {
    // After entering A and then B, leaving A changes nothing, as named_ is B.
    if (named_ != &creature) return;
    named_ = nullptr;
    inZone.panel->SetActive(false);
}

void CreatureCaption::ShowInFight(const SceneObject& creature) {
    // The zone caption gives way to the fight panel, even for a creature without statistics.
    HideInZone(creature);
    if (creature.Get<enymieStats>() == nullptr) return;
    Fill(inFight, creature);
    if (const auto* look = creature.Get<SpriteRenderer>()) inFight.picture->sprite = look->sprite;
}

void CreatureCaption::OnFrame() {
    if (named_ != nullptr && Language() != namedIn_) Fill(inZone, *named_);
}

int CreatureCaption::Language() {
    if (settings_ == nullptr) settings_ = &FindSettings(scene());
    return settings_->languageId == 1 ? 1 : 0;
}

void CreatureCaption::Fill(View& view, const SceneObject& creature) {
    const int language = Language();
    // Only the zone caption is tracked, as OnFrame refills that view alone.
    if (&view == &inZone) namedIn_ = language;
    const auto name = names.find(creature.tag);
    // A tag without an entry is shown as it is.
    view.name->text = name != names.end() ? name->second[language] : creature.tag;
    // The level is an index, so words and colours must follow the order of Danger.
    const auto danger =
        static_cast<int>(DangerOf(*creature.Get<enymieStats>(), FindPlayer(scene())));
    view.danger->text = dangerWords[danger][language];
    view.danger->color = dangerColors[danger];
    view.mark->color = dangerColors[danger];
}

}  // namespace brivell
