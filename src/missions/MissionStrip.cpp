/*
 * Takes one snapshot of the personal and the daily mission per frame and rewrites the label only
 * when it differs from the last one shown. Both lines are built from the snapshot and the
 * looked-up texts, so a mission value they show has to be part of it, or its changes would go
 * unnoticed. The systems are looked up on the first frame and kept.
 */
#include "missions/MissionStrip.h"

#include <algorithm>

#include "missions/MissionGoals.h"
#include "missions/MissionSystem.h"
#include "persistence/SettingsSystem.h"
#include "persistence/TranslationSystem.h"
#include "platform/Widgets.h"
#include "shell/GameIds.h"
#include "shell/Lookups.h"

namespace brivell {

void MissionStrip::OnFrame() {
    if (missions_ == nullptr) Find();
    const Shown now = Look();
    // The stored snapshot starts with language -1, which cannot index the wordings, so the first
    // frame writes the label.
    if (now == shown_) return;
    shown_ = now;
    label->text = MissionLine(now) + '\n' + DailyLine(now);
}

void MissionStrip::Find() {
    missions_ = &FindMissions(scene());
    settings_ = &FindSettings(scene());
    texts_ = &FindTexts(scene());
}

MissionStrip::Shown MissionStrip::Look() {
    const MissionSystem& m = *missions_;
    Shown s;
    s.language = settings_->languageId;
    s.accepted = m.isOnMission && IsMissionNumber(m.currentMissionId);
    s.done = m.isMissionDone;
    if (s.accepted && !s.done) {
        s.mission = m.currentMissionId;
        // The count of kinds exists in the counters only within the mission check.
        const std::vector<int>& progress = m.progress;
        for (const GoalTerm& term : GoalOf(s.mission).Terms()) {
            const int count =
                term.counter == counters::KindsDone ? KindsDone(progress) : progress[term.counter];
            // The first unmet term is the one shown: with terms at 5/5 and 2/3 the strip reads
            // 2/3. If all are met, counter stays -1.
            if (count >= term.threshold) continue;
            s.counter = term.counter;
            s.count = count;
            s.threshold = term.threshold;
            break;
        }
    }
    s.daily = m.TodaysMissionId;
    s.dailyGoal = m.missionGoal[s.daily];
    // Capped, so 12 of 10 reads 10/10 and further deeds cause no rewrite.
    s.dailyCount = std::min(m.missionDayliProgress[s.daily], s.dailyGoal);
    s.dailyPaid = m.isMissionClimed;
    return s;
}

std::string MissionStrip::MissionLine(const Shown& s) const {
    // Tested first, because counter is -1 here too and would otherwise read as complete.
    if (!s.accepted) return noMission[s.language];
    if (s.done || s.counter < 0) return texts_->GetText(texts::MissionComplete);
    return texts_->GetMissionText(s.counter) + ": " + NumberText(s.count) + "/" +
           NumberText(s.threshold);
}

std::string MissionStrip::DailyLine(const Shown& s) const {
    std::string line = today[s.language] + texts_->GetDaMissionText(s.daily) + ": " +
                       NumberText(s.dailyCount) + "/" + NumberText(s.dailyGoal);
    if (s.dailyPaid) line += paid[s.language];
    return line;
}

}  // namespace brivell
