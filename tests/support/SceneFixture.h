#pragma once

// The headless device and scene every fixture starts from, with the builders they share: widgets
// on child objects, hidden panels, catalogue items and the inventory panel.

#include <gtest/gtest.h>

#include <string>

#include "items/EqSystem.h"
#include "items/itemParameters.h"
#include "platform/Button.h"
#include "platform/Headless.h"
#include "platform/NumberText.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "shell/GameIds.h"

namespace brivell::test {

class SceneFixture : public testing::Test {
protected:
    HeadlessPlatform device;
    Scene scene{device.platform()};

    // A widget of the kind on a new child of `parent`.
    template <class W>
    W& Child(const std::string& name, SceneObject& parent) {
        return scene.Create(name, "", &parent).Add<W>();
    }

    // An object that starts hidden, as panels and notices do.
    SceneObject& Hidden(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject& object = scene.Create(name, "", parent);
        object.SetActive(false);
        return object;
    }

    static std::string Icon(int id) { return "icon" + NumberText(id); }

    // An item of the catalogue: names "pl<id>" / "en<id>", icon "icon<id>".
    itemParameters& CatalogueItem(EqSystem& eq, SceneObject& catalogue, int id) {
        SceneObject& object = scene.Create("item" + NumberText(id), "", &catalogue);
        auto& item = object.Add<itemParameters>();
        item.Id = id;
        item.Name = {"pl" + NumberText(id), "en" + NumberText(id)};
        object.Add<Image>().sprite = Icon(id);
        eq.items.push_back(&object);
        return item;
    }

    // The inventory's 47 places, its details panel with the move and use buttons, and its
    // notices; the caller redraws once it has added its own parts.
    void BuildInventoryPanel(EqSystem& eq, SceneObject& panel, SceneObject& map) {
        eq.eqIds.assign(EqSystem::PlaceCount, "");
        eq.emptyImg = "empty";
        for (int place = 0; place < EqSystem::PlaceCount; ++place) {
            Image& slot = Child<Image>("slot" + NumberText(place), panel);
            eq.eqItems.push_back(&slot);
            eq.rareStarObject.push_back(&Child<Image>("star" + NumberText(place), panel));
            if (place <= EqSystem::LastEquipmentPlace) {
                eq.equiped.push_back(&slot);
                eq.equipedEmpty.push_back("worn" + NumberText(place));
            }
        }
        SceneObject& details = Hidden("details");
        eq.details = &details;
        eq.detailImage = &Child<Image>("icon", details);
        eq.detailItem = &Child<TextLabel>("rows", details);
        eq.detailItemName = &Child<TextLabel>("name", details);
        eq.MoveButton = &Child<Button>("move", details);
        eq.UseButton = &Child<Button>("use", details);
        eq.useBtnText = &Child<TextLabel>("useText", details);
        eq.itemDropped = &Hidden("itemDropped");
        eq.slotUsed = &Hidden("slotUsed");
        eq.eqFullNotice = &Hidden("eqFull");
        eq.AlfaTesterBadge = &Hidden("badge");
        eq.WhileMovingPanel = &Hidden("moving");
        eq.mapScirpt = &map;
    }
};

}  // namespace brivell::test
