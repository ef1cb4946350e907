/*
 * Turns events into texts and shows them on one panel. The Tell methods pick the wording and pass
 * it to Show, which queues it, joins it to the current text or replaces that text. OnFrame then
 * releases queued text, hides the panel when its time is up and fades it near the end. The time of
 * the last notice drives both the joining and the fading.
 */
#include "shell/FadingNotices.h"

#include <algorithm>
#include <utility>

#include "missions/MissionSystem.h"
#include "persistence/SettingsSystem.h"
#include "platform/NumberText.h"
#include "platform/Scene.h"
#include "platform/TextPieces.h"
#include "platform/Widgets.h"
#include "player/PlayerStats.h"
#include "shell/Lookups.h"

namespace brivell {
namespace {

// Notices told this close together answer one action: they are shown together.
constexpr double kSameMoment = 0.25;

}  // namespace

void FadingNotices::Tell(Kind kind, std::string_view detail) {
    std::string text = wordings[kind][Language()];
    Put(text, "{}", detail);
    Show(text);
}

void FadingNotices::TellMissionReward() {
    const PlayerStats& player = FindPlayer(scene());
    std::string text = wordings[MissionRewarded][Language()];
    // The experience goes through the player's boost, while the coins are told as the plain
    // constant.
    Put(text, "{xp}", NumberText(player.BoostedExperience(MissionSystem::MissionExperience)));
    Put(text, "{coins}", NumberText(MissionSystem::MissionCoins));
    // The answer to the claim's tap in the person's panel: it does not wait for the panel.
    Show(text, false);
}

void FadingNotices::TellEnergyRest() {
    Tell(EnergyRestCounts);
}

void FadingNotices::Show(const std::string& text, bool waitsForReading) {
    // Queued texts gather on lines of their own and do not touch the panel, so a notice already
    // shown runs out as usual.
    if (waitsForReading && SomethingReadFirst()) {
        waiting_ = waiting_.empty() ? text : waiting_ + '\n' + text;
        return;
    }
    // The panel is lifted just for an answer given while something is being read; any other notice
    // shown brings it back down.
    StandAside(!waitsForReading && SomethingReadFirst());
    // Each notice moves the moment on: told at 10.0, 10.2 and 10.4 seconds, all three join, since
    // each is within 0.25 of the one before.
    const bool joins = panel->activeSelf() && scene().time - toldAt_ < kSameMoment;
    label->text = joins ? label->text + '\n' + text : text;
    toldAt_ = scene().time;
    // Undoes the fading of an earlier notice, so the new text starts at full strength.
    Fade(1);
    panel->SetActive(true);
}

void FadingNotices::TellDeedDone(int counter) {
    // A counter without a name gives an empty detail, so the notice is still shown.
    const auto name = deedNames.find(counter);
    Tell(DeedDone, name != deedNames.end() ? name->second[Language()] : std::string());
}

void FadingNotices::TellArrival(int land) {
    // The number is used as an index without a check, so it must be a valid land number.
    Tell(Arrived, landNames[land][Language()]);
}

void FadingNotices::OnFrame() {
    // Comes before the test for a hidden panel, as text can wait while nothing is shown. The
    // exchange empties the queue first, and the full display time counts from now.
    if (!waiting_.empty() && !SomethingReadFirst()) Show(std::exchange(waiting_, {}));
    if (!panel->activeSelf()) return;
    const double left = toldAt_ + ShownSeconds - scene().time;
    if (left <= 0) {
        panel->SetActive(false);
        return;
    }
    // With 0.3 seconds left the share is 0.3 / 0.6 = 0.5; above 0.6 seconds it is held at 1.
    Fade(static_cast<float>(std::min(1.0, left / FadeSeconds)));
}

// Moved by the lift, not set to a place, so that the canvas's own fitting keeps its share.
void FadingNotices::StandAside(bool aside) {
    // Without this test a repeated call would add the lift again. With a lift of 200, y goes from
    // 500 to 300 and back to 500.
    if (aside == aside_) return;
    aside_ = aside;
    panel->Get<UiRect>()->y += aside ? -asideLift : asideLift;
}

bool FadingNotices::SomethingReadFirst() const {
    return std::any_of(readFirst.begin(), readFirst.end(),
                       [](const SceneObject* o) { return o->IsActive(); });
}

int FadingNotices::Language() {
    // Looked up at the first use and kept, so the settings object must outlive this one. The
    // language itself is read anew on each call.
    if (settings_ == nullptr) settings_ = &FindSettings(scene());
    return settings_->languageId == 1 ? 1 : 0;
}

void FadingNotices::Fade(float share) {
    // Starts from the stored colours each time; scaling the current alpha would multiply the
    // shares frame after frame.
    back->color = backColor;
    back->color.a *= share;
    label->color = textColor;
    label->color.a *= share;
}

}  // namespace brivell
