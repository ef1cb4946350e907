#pragma once

// The fight world of CombatFixture with the parts of it that zones and timed states use: the
// action button with its animator and icon, the small energy display, the player's collider,
// and trigger zones made on demand. Zones are entered and left through the engine's zone events.

#include <string>

#include "CombatFixture.h"
#include "items/ShopSystem.h"
#include "platform/Animator.h"
#include "platform/Collider2D.h"
#include "world/OnTriggerAction.h"
#include "world/TravelPreparations.h"

namespace brivell::test {

class TimersFixture : public CombatFixture {
protected:
    static constexpr Vec3 Elsewhere{-50, -50, 0};  // inside no zone

    SceneObject& actionObject = *scene.FindWithTag(tags::ActionButton);
    Button& actionButton = *actionObject.Get<Button>();
    Animator& actionAnimator = *actionObject.Get<Animator>();
    SceneObject& iconObject = *scene.FindWithTag(tags::ActionIcon);
    Image& icon = *iconObject.Get<Image>();
    SceneObject& miniEnObject = *scene.FindWithTag(tags::MiniEnergy);
    Image& miniEn = *miniEnObject.Get<Image>();
    Collider2D& body = *playerObject.Get<Collider2D>();

    TimersFixture() { playerObject.position = Elsewhere; }

    // A zone of the kind around `at`; a fight zone carries a creature whose rolled statistics
    // are the given ones.
    OnTriggerAction& Zone(int kind, Vec3 at, const std::string& name = "zone") {
        SceneObject& object = scene.Create(name);
        object.position = at;
        OnTriggerAction& zone = TriggerArea(object, kind);
        zone.talkSprite = "talkIcon";
        zone.travelSprite = "travelIcon";
        zone.otherActionSprite = "otherIcon";
        return zone;
    }

    // A creature with fixed statistics: every range is a single value, so its roll gives them.
    OnTriggerAction& CreatureZone(Vec3 at, float hp = 40) {
        SceneObject& object = scene.Create("wolf");
        auto& stats = object.Add<enymieStats>();
        stats.enyId = 7;
        stats.FightPlaceId = 1;
        stats.HpMin = stats.HpMax = hp;
        stats.AdMin = stats.AdMax = 3;
        stats.MdMin = stats.MdMax = 2;
        stats.ArmorMin = stats.ArmorMax = 1.5f;
        stats.MagicBarierMin = stats.MagicBarierMax = 0.5f;
        stats.DodgeChanceMin = stats.DodgeChanceMax = 10;
        stats.minCritChance = stats.maxCritChance = 12;
        object.Add<SpriteRenderer>().sprite = "wolfLook";
        object.position = at;
        return TriggerArea(object, OnTriggerAction::FightZone);
    }

    void Step() { scene.RunFrame(Scene::PhysicsStep); }

    // Walks in (entered), then stays one more step (occupied): the zone is bound to the button.
    void Enter(const OnTriggerAction& zone) {
        playerObject.position = zone.object().position;
        Step();
        Step();
    }
    void Leave() {
        playerObject.position = Elsewhere;
        Step();
    }
    void Press() { actionButton.Click(); }

    static std::string Text(int id) { return "t" + NumberText(id) + "="; }

private:
    // A circle of radius 1 that raises the zone's events, and the zone reacting to them.
    OnTriggerAction& TriggerArea(SceneObject& object, int kind) {
        auto& area = object.Add<Collider2D>();
        area.isTrigger = true;
        area.shape = Collider2D::Shape::Circle;
        area.radius = 1;
        auto& zone = object.Add<OnTriggerAction>();
        zone.whatTrigger = kind;
        zone.fightSprite = "fightIcon";
        return zone;
    }
};

}  // namespace brivell::test
