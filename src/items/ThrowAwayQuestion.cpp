/*
 * Asks before the inventory's shown item is trashed, and trashes it on consent. Both steps read
 * ShownItem afresh and keep no item between them, so ThrowAway acts on whatever is shown when it
 * runs.
 */
#include "items/ThrowAwayQuestion.h"

#include "items/EqSystem.h"
#include "items/itemParameters.h"
#include "persistence/SettingsSystem.h"
#include "platform/NumberText.h"
#include "platform/Scene.h"
#include "platform/TextPieces.h"
#include "platform/Widgets.h"
#include "shell/FadingNotices.h"
#include "shell/Lookups.h"

namespace brivell {

void ThrowAwayQuestion::Ask() {
    const itemParameters* item = inventory->ShownItem();
    if (item == nullptr) return;
    const int language = FindSettings(scene()).languageId;
    // Filled in on a copy, so the wording keeps its markers for the next question.
    std::string text = question[language];
    Put(text, "{item}", item->Name[language]);
    Put(text, "{coins}", NumberText(item->SaleValue()));
    label->text = text;
    object().SetActive(true);
}

void ThrowAwayQuestion::ThrowAway() {
    object().SetActive(false);
    const itemParameters* item = inventory->ShownItem();
    if (item == nullptr) return;
    // Copied before TrashItem, so the notice needs nothing from the item afterwards.
    const std::string name = item->Name[FindSettings(scene()).languageId];
    inventory->TrashItem();
    inventory->details->SetActive(false);
    FindNotices(scene()).Tell(FadingNotices::ItemThrownAway, name);
}

}  // namespace brivell
