#pragma once

// What the playthrough bot knows of the world before it plays: the lands and their roads, who
// stands where, which creature, item, shop ware or deed raises each mission progress counter,
// as content/ describes them. A player learns the same from the map, the bestiary and the
// mission texts.

#include <optional>
#include <vector>

#include "platform/Values.h"
#include "scene/Content.h"

namespace brivell::bot {

// A ware of a shop: which land, which stall of it, which slot of its panel.
struct WareAt {
    int land = 0;
    int shop = 0;
    int slot = 0;
    float price = 0;
};

// A creature kind that drops an item, with the chance.
struct Dropper {
    const CreatureDef* kind = nullptr;
    float rate = 0;
};

class WorldMap {
public:
    explicit WorldMap(const Content& content);

    const Content& content() const { return content_; }
    // The land whose ground holds the point, or -1.
    int LandOf(Vec3 point) const;
    // The lands to arrive in one journey after another to get from one land to the other;
    // empty when they are the same, no value when no road leads there.
    std::optional<std::vector<int>> Route(int from, int to) const;
    // The person's land, or -1 when the person stands in no land of this world.
    int LandOfPerson(int person) const;
    Vec3 PersonAt(int person) const;

    // The kind whose victories raise the counter, or null.
    const CreatureDef* KindCounting(int counter) const;
    // The kinds dropping an item that raises the counter, best chance first.
    std::vector<Dropper> DroppersCounting(int counter) const;
    // A mission ware raising the counter, if a shop sells one.
    std::optional<WareAt> WareCounting(int counter) const;
    // Whether a deed of a land or of a mission place raises the counter.
    bool HasDeedCounting(int counter) const;
    // Every ordinary ware of the land's shops.
    std::vector<WareAt> WaresOfLand(int land) const;
    const ItemDef* Item(int id) const { return content_.FindItem(id); }
    const CreatureDef* KindOfBoss() const;

private:
    const Content& content_;
};

}  // namespace brivell::bot
