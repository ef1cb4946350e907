#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Values.h"

namespace brivell {

class Image;
class SceneObject;
class SettingsSystem;
class TextLabel;

// Short notices over the land that tell, in the player's language, what an action did and fade
// by themselves: a deed done, an escape, a fight that energy is short for, an item used, put on,
// taken off or thrown away, an arrival, a mission's reward. On the controller object; its panel
// lies over the playfield and lets taps through. A notice told in the same moment as the one shown
// joins it on a line of its own; a later one takes its place.
class FadingNotices : public ComponentOf<FadingNotices> {
public:
    enum Kind {
        DeedDone,
        Escaped,
        EscapeFailed,
        NoEnergy,
        NoEnergyUntil,  // the detail is the time until the rest ends
        ItemUsed,
        ItemPutOn,
        ItemTakenOff,
        ItemThrownAway,
        Arrived,
        MissionRewarded,   // "{xp}" and "{coins}" stand for what the claim paid
        EnergyRestCounts,  // what the energy rest's timer counts, told at a tap on it
        KindCount
    };
    using Wording = std::array<std::string, 2>;  // Polish, English; "{}" stands for the detail

    static constexpr double ShownSeconds = 3;  // fading over the last FadeSeconds of them
    static constexpr double FadeSeconds = 0.6;

    std::array<Wording, KindCount> wordings;
    std::vector<Wording> landNames;    // by land number
    std::map<int, Wording> deedNames;  // by the counter a deed raises
    SceneObject* panel = nullptr;      // hidden while nothing is told
    Image* back = nullptr;
    TextLabel* label = nullptr;
    Color backColor;
    Color textColor;
    // While one of these is open (a person's offers), a notice from elsewhere (an arrival) waits:
    // it would lie over the lines being read. It is shown, whole, once they are closed.
    std::vector<SceneObject*> readFirst;
    // How far up the answer to a tap in one of them (a claim's reward) is shown, clear of the
    // next offer's lines that take the claimed one's place.
    float asideLift = 0;

    void Tell(Kind kind, std::string_view detail = {});
    void TellDeedDone(int counter);
    void TellArrival(int land);
    // After a mission's claim: the experience (with a running boost) and the coins it paid.
    void TellMissionReward();
    void TellEnergyRest();
    void OnFrame() override;

private:
    int Language();
    void Show(const std::string& text, bool waitsForReading = true);
    void StandAside(bool aside);
    void Fade(float share);

    bool SomethingReadFirst() const;

    const SettingsSystem* settings_ = nullptr;
    double toldAt_ = 0;
    bool aside_ = false;
    std::string waiting_;
};

}  // namespace brivell
