#include "scene/MissionsContent.h"

#include "missions/MissionChains.h"
#include "scene/JsonEntry.h"
#include "shell/GameIds.h"

namespace brivell {
namespace {

using nlohmann::json;

// The items an offer's words ask for: ids of items.json.
std::vector<int> ReadOfferItems(const JsonEntry& o, const Content& content) {
    std::vector<int> items;
    if (!o.Has("items")) return items;
    for (const json& id : o.Array("items")) {
        if (!id.is_number_integer() || id < 0 || id >= kKnownItemsLength ||
            content.FindItem(id.get<int>()) == nullptr) {
            o.Fail("items names " + id.dump() + ", which items.json lacks");
        }
        items.push_back(id.get<int>());
    }
    return items;
}

// {"person", "name", "thanks", "offers": [{"mission", "words", "items"}]}: the offers are the
// person's whole chain, in order.
MissionPersonDef ReadPerson(const JsonEntry& e, int expected, const Content& content) {
    MissionPersonDef person;
    person.person = e.Int("person");
    if (person.person != expected) e.Fail("persons must be listed by number 0, 1, 2...");
    person.name = e.Text("name");      // {"pl", "en"}: shown over the person's panel
    person.thanks = e.Text("thanks");  // what the person says once the chain is claimed
    const json& offers = e.Array("offers");
    const int first = kChainStarts[person.person];
    if (static_cast<int>(offers.size()) != kChainLimits[person.person] - first) {
        e.Fail("needs one offer for each mission from " + std::to_string(first) + " to " +
               std::to_string(kChainLimits[person.person] - 1));
    }
    for (size_t i = 0; i < offers.size(); ++i) {
        const JsonEntry o = e.Child(offers[i], "offer " + std::to_string(i));
        const int mission = o.Int("mission");
        if (mission != first + static_cast<int>(i)) {
            o.Fail("mission is not " + std::to_string(first + static_cast<int>(i)));
        }
        // The person's words for it, and what they ask to be brought.
        person.offers.push_back({mission, o.Text("words"), ReadOfferItems(o, content)});
        o.Finish();
    }
    return person;
}

// {"mission", "land", "kind" | "deed" with "tag", "start", "max", "every", "points", "sign"}: a
// spawner that waits for the mission to be accepted, of creatures of a kind or of a deed's spot
// that is used up and comes back; the sign shows where from then on.
MissionPlaceDef ReadPlace(const JsonEntry& e, const Content& content) {
    MissionPlaceDef place;
    place.mission = e.Int("mission");
    if (place.mission < 1 || place.mission > kMissionOffers) {
        e.Fail("mission is not 1 to " + std::to_string(kMissionOffers));
    }
    place.land = e.Int("land");
    if (place.land < 0 || place.land >= static_cast<int>(content.lands.size())) {
        e.Fail("land " + std::to_string(place.land) + " is not in lands.json");
    }
    SpawnerDef& spawner = place.spawner;
    if (e.Has("kind") == e.Has("deed")) e.Fail("needs either a creature kind or a deed");
    if (e.Has("kind")) {
        spawner.kind = e.String("kind");
        if (content.FindCreature(spawner.kind) == nullptr) {
            e.Fail("kind \"" + spawner.kind + "\" is not in creatures.json");
        }
    } else {
        const JsonEntry d = e.Child(e.Object("deed"), "deed");
        // The deed's spot: its counter, look and name, as in lands.json.
        place.deed = {
            d.Int("counter"), {}, d.String("sprite"), d.Text("name"), d.Bool("destroy", false)};
        if (place.deed.counter < 0 || place.deed.counter >= kMissionCounters ||
            counters::IsFixed(place.deed.counter)) {
            d.Fail("counter is not a counter that deeds raise");
        }
        d.Finish();
        place.tag = e.String("tag");  // by which the spots about are counted
    }
    spawner.start = e.Count("start");
    spawner.max = e.Count("max");
    spawner.every = e.Float("every");
    if (spawner.every <= 0) e.Fail("every is not above 0");
    spawner.points = e.Points("points");
    // At most max + 1 copies stand about at once, so that many points always leave one free.
    if (static_cast<int>(spawner.points.size()) < std::max(spawner.start, spawner.max + 1)) {
        e.Fail("needs a point for each copy it keeps about");
    }
    const JsonEntry sign = e.Child(e.Object("sign"), "sign");
    place.signAt = sign.Point("at");
    place.signSprite = sign.String("sprite");
    sign.Finish();
    return place;
}

}  // namespace

void ReadMissions(const std::filesystem::path& file, const json& doc, Content& content) {
    content.missionPersons.clear();
    content.missionPlaces.clear();
    if (!doc.is_object()) throw ContentError(file.string() + ": is not an object");
    const JsonEntry top(file.string(), "the file", doc);
    const json& persons = top.Array("persons");
    if (persons.size() != kPersons) {
        top.Fail("needs the " + std::to_string(kPersons) + " persons who give the chains");
    }
    for (size_t i = 0; i < persons.size(); ++i) {
        const JsonEntry p = top.Child(persons[i], "person " + std::to_string(i));
        content.missionPersons.push_back(ReadPerson(p, static_cast<int>(i), content));
        p.Finish();
    }
    const json& places = top.Array("places");
    for (size_t i = 0; i < places.size(); ++i) {
        const JsonEntry p = top.Child(places[i], "place " + std::to_string(i));
        content.missionPlaces.push_back(ReadPlace(p, content));
        p.Finish();
    }
    top.Finish();
}

}  // namespace brivell
