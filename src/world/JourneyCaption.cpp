/*
 * Gathers land, seconds and language into one value each frame, compares it with the last one
 * shown, and fills the wording's placeholders only when they differ.
 */
#include "world/JourneyCaption.h"

#include "persistence/SettingsSystem.h"
#include "platform/DateTime.h"
#include "platform/Scene.h"
#include "platform/TextPieces.h"
#include "platform/Widgets.h"
#include "shell/Lookups.h"
#include "timers/TimeCountingSystem.h"
#include "world/TravelPreparations.h"

namespace brivell {

void JourneyCaption::OnFrame() {
    if (settings_ == nullptr) {
        settings_ = &FindSettings(scene());
        timers_ = &FindTimers(scene());
    }
    Shown now;
    now.language = settings_->languageId == 1 ? 1 : 0;
    now.land = prepared != nullptr ? prepared->NewWorldId : timers_->CurrentWorld;
    now.seconds = prepared != nullptr ? prepared->TravelTime : 0;
    // The default Shown has language -1 while `now` has 0 or 1, so the first frame writes the
    // text.
    if (now == shown_) return;
    shown_ = now;
    std::string text = wording[now.language];
    Put(text, "{land}", landNames[now.land][now.language]);
    Put(text, "{time}", TimeSpan{int64_t{now.seconds} * DateTime::TicksPerSecond}.ClockText());
    label->text = text;
}

}  // namespace brivell
