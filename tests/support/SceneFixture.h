#pragma once

// The headless device and scene every fixture starts from, with the small helpers they share:
// widgets on child objects, hidden panels and catalogue items.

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
};

}  // namespace brivell::test
