#pragma once

#include <array>
#include <map>
#include <string>

#include "combat/Danger.h"
#include "platform/Component.h"
#include "platform/Values.h"

namespace brivell {

class Image;
class SceneObject;
class SettingsSystem;
class TextLabel;

// Names a creature and how dangerous a fight against it would be for the player as he stands
// now (a word in its colour, so that no one needs to tell colours apart): over the land while he
// stands in its zone, before he presses, and on the fight panel beside its picture once the
// fight begins. On the controller object; the zones tell it when the player comes and goes.
class CreatureCaption : public ComponentOf<CreatureCaption> {
public:
    using Wording = std::array<std::string, 2>;  // Polish, English

    struct View {
        SceneObject* panel = nullptr;
        TextLabel* name = nullptr;
        TextLabel* danger = nullptr;
        Image* mark = nullptr;     // a square in the danger's colour
        Image* picture = nullptr;  // the creature as it looks, on the fight panel only
    };

    std::map<std::string, Wording, std::less<>> names;  // by creature tag
    std::array<Wording, kDangerLevels> dangerWords;
    std::array<Color, kDangerLevels> dangerColors;
    View inZone;
    View inFight;

    void ShowInZone(const SceneObject& creature);
    // Only the creature shown: of two zones that overlap, the one entered last is named.
    void HideInZone(const SceneObject& creature);
    void ShowInFight(const SceneObject& creature);
    // A language switched while the player stands in a zone renames its creature at once.
    void OnFrame() override;

private:
    void Fill(View& view, const SceneObject& creature);
    int Language();

    const SceneObject* named_ = nullptr;        // whose zone the caption names
    int namedIn_ = 0;                           // the language it was named in
    const SettingsSystem* settings_ = nullptr;  // found once; the frame tick reads it
};

}  // namespace brivell
