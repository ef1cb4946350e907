#include "persistence/SettingsSystem.h"

#include <algorithm>
#include <array>
#include <limits>

#include "persistence/SaveRecord.h"
#include "persistence/SaveState.h"
#include "persistence/TranslationSystem.h"
#include "platform/DateTime.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Widgets.h"
#include "shell/GameIds.h"
#include "shell/Lookups.h"
#include "timers/TimeCountingSystem.h"

namespace brivell {
namespace {

constexpr float kAutoSaveSeconds = 30;
// The unreadable records kept, newest first, and when each was put aside.
constexpr std::array kKeptAside{prefkeys::UnreadableSave, prefkeys::UnreadableSave2,
                                prefkeys::UnreadableSave3};
constexpr std::array kKeptAsideAt{prefkeys::UnreadableSaveTime, prefkeys::UnreadableSave2Time,
                                  prefkeys::UnreadableSave3Time};
constexpr int kQualityLevels = 6;
constexpr int kNoFrameLimit = -1;
constexpr int kDefaultFrameLimit = 60;
// The frame-rate cycle; any other stored limit is replaced by the default.
constexpr int kFrameLimits[] = {15, 30, 60, 120, kNoFrameLimit};
constexpr int kPolish = 0;
constexpr int kEnglish = 1;

void Show(SceneObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

void Write(TextLabel* label, std::string text) {
    if (label != nullptr) label->text = std::move(text);
}

bool IsFrameLimit(int limit) {
    return std::find(std::begin(kFrameLimits), std::end(kFrameLimits), limit) !=
           std::end(kFrameLimits);
}

// The next limit of the cycle, or the same for a limit outside it.
int NextFrameLimit(int limit) {
    const int* at = std::find(std::begin(kFrameLimits), std::end(kFrameLimits), limit);
    if (at == std::end(kFrameLimits)) return limit;
    return ++at == std::end(kFrameLimits) ? kFrameLimits[0] : *at;
}

// The stored record; one stored as a number, by another program, as its digits, so that it is
// kept aside and told like any record that does not read rather than lost under a new game.
std::string StoredRecord(const Prefs& prefs) {
    // A key that holds no text gives back whichever fallback it is asked with.
    const std::string text = prefs.GetString(prefkeys::Save, "a");
    if (text != "a" || prefs.GetString(prefkeys::Save, "b") != "b") return text;
    return prefs.HasKey(prefkeys::Save) ? std::to_string(prefs.GetInt(prefkeys::Save)) : "";
}

void MoveString(Prefs& prefs, std::string_view from, std::string_view to) {
    if (prefs.HasKey(from)) {
        prefs.SetString(to, prefs.GetString(from));
    } else {
        prefs.DeleteKey(to);
    }
}

// "2026-12-29 19:42:03", the local time.
std::string MomentText(DateTime moment) {
    const auto two = [](int value) { return (value < 10 ? "0" : "") + std::to_string(value); };
    return std::to_string(moment.Year()) + "-" + two(moment.Month()) + "-" + two(moment.Day()) +
           " " + TimeSpan{moment.ticks - moment.Date().ticks}.ClockText();
}

// A record copied from somewhere else often carries spaces or a line break at its ends.
std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// The record read and checked against this scene: its state, or why it cannot be used.
struct CheckedRecord {
    std::optional<GameState> state;
    RecordError error;
};

CheckedRecord CheckRecord(std::string_view record, const SavedParts& parts, Clock& clock) {
    RecordRead read = ReadRecord(record);
    if (!read.state) return {std::nullopt, std::move(read.error)};
    if (std::optional<RecordError> misfit = CheckFits(*read.state, parts, clock)) {
        return {std::nullopt, std::move(*misfit)};
    }
    return {std::move(read.state), {}};
}

}  // namespace

void SettingsSystem::OnCreate() {
    Prefs& prefs = platform().prefs;
    Show(languagePicker, prefs.GetInt(prefkeys::LanguageChosen) == 0);
    translationText = &FindTexts(scene());
    // Opening the game clears the phone's notices; the states read below schedule theirs again.
    platform().notifications.CancelAllShown();
    TimeCountingSystem& timers = FindTimers(scene());
    timers.ResetAllNotifications(false);
    if (prefs.GetInt(prefkeys::GuideOpened) == 1) {
        for (SceneObject* mark : guidesAttentions)
            mark->SetActive(false);
    }
    if (prefs.GetInt(prefkeys::FreshStart) != 1) WriteFirstStartSettings();
    LoadSettings();
    if (prefs.GetInt(prefkeys::SaveLocated) == 1) {
        LoadGame();
        timers.ResetAllNotifications(false);
    }
    StartRoutine(autoSave());
    StartRoutine(timeCounter());
}

void SettingsSystem::OnFrame() {
    if (timeInGameText == nullptr) return;
    // Rewritten only when it changes: the clock text is short enough to need no allocation.
    const std::string& prefix = Text(texts::TimePlayed);
    const std::string clock =
        TimeSpan{int64_t{TotalTimePlayed} * DateTime::TicksPerSecond}.ClockText();
    const std::string_view shown = timeInGameText->text;
    if (shown.size() == prefix.size() + clock.size() && shown.starts_with(prefix) &&
        shown.ends_with(clock)) {
        return;
    }
    timeInGameText->text.assign(prefix).append(clock);
}

void SettingsSystem::SaveGame() {
    if (keysFinal_) return;
    const std::optional<SavedParts> parts = SavedParts::Find(scene());
    if (!parts) return;
    Show(SavingText, true);
    const std::string record = WriteRecord(CaptureState(*parts, platform().clock));
    // A record the next start would refuse (a value that is not a finite number) is never
    // stored: the one before it stays.
    if (const RecordRead read = ReadRecord(record); !read.state) {
        platform().log.Write("Not saved: " + read.error.detail);
        Show(SavingText, false);
        return;
    }
    // The record and its mark in one transaction: a crash leaves both old or both new.
    Prefs& prefs = platform().prefs;
    prefs.SetStringAndInt(prefkeys::Save, record, prefkeys::SaveLocated, 1);
    // Told only once it reached storage; while a disk takes no writes, the notice that progress
    // is not kept stands alone.
    const bool stored = prefs.StorageWorks();
    if (stored) platform().log.Write("Saved");
    Show(SavingText, false);
    Show(GameSavedText, stored);
}

void SettingsSystem::QuitGame() {
    SaveGame();
    SaveSettings();
    platform().system.Quit();
}

void SettingsSystem::RemoveSave() {
    platform().prefs.DeleteAll();
    // Nothing of this game may be written again: the next start is a first start.
    keysFinal_ = true;
    platform().system.Quit();
}

void SettingsSystem::CustomLoad() {
    if (customSaving != nullptr) customSaving->text = platform().prefs.GetString(prefkeys::Save);
}

// An imported record is read and checked whole first; only a record this game can take is
// stored, and the game is then built anew from it, so no save of the running game replaces it.
void SettingsSystem::CustomSave(InputField* InputF) {
    const std::optional<SavedParts> parts = SavedParts::Find(scene());
    if (!parts || InputF == nullptr) return;
    const std::string_view record = Trimmed(InputF->text);
    const CheckedRecord checked = CheckRecord(record, *parts, platform().clock);
    if (!checked.state) {
        ShowImportProblem(checked.error);
        return;
    }
    platform().prefs.SetStringAndInt(prefkeys::Save, record, prefkeys::SaveLocated, 1);
    platform().log.Write("Saved");
    Show(SavingText, false);
    Show(GameSavedText, true);
    keysFinal_ = true;
    platform().system.RestartGame();
}

void SettingsSystem::UseCupon(InputField* inF) {
    if (inF != nullptr) inF->text.clear();
}

void SettingsSystem::LoadGame() {
    std::optional<SavedParts> parts = SavedParts::Find(scene());
    if (!parts) return;
    const std::string record = StoredRecord(platform().prefs);
    CheckedRecord checked = CheckRecord(record, *parts, platform().clock);
    if (checked.state) {
        ApplyState(*checked.state, *parts, platform().clock);
        return;
    }
    // An empty record holds no game to lose.
    if (checked.error.fault != RecordFault::Empty) KeepUnreadableSave(record, checked.error);
}

void SettingsSystem::KeepUnreadableSave(const std::string& record, const RecordError& error) {
    Prefs& prefs = platform().prefs;
    // The same record found again (a store that takes no writes keeps it) is kept once.
    if (!prefs.HasKey(prefkeys::UnreadableSave) ||
        prefs.GetString(prefkeys::UnreadableSave) != record) {
        for (size_t older = kKeptAside.size() - 1; older > 0; --older) {
            MoveString(prefs, kKeptAside[older - 1], kKeptAside[older]);
            MoveString(prefs, kKeptAsideAt[older - 1], kKeptAsideAt[older]);
        }
        prefs.SetString(prefkeys::UnreadableSave, record);
        prefs.SetString(prefkeys::UnreadableSaveTime, MomentText(platform().clock.Now()));
    }
    platform().log.Write("The save was not read and is kept as " +
                         std::string(prefkeys::UnreadableSave) + ": " + error.detail);
    Show(unreadableSaveNotice, true);
}

void SettingsSystem::ShowImportProblem(const RecordError& error) {
    platform().log.Write("Import refused: " + error.detail);
    if (importProblemText == nullptr) return;
    std::string text =
        InLanguage(importProblemsPl, importProblemsEng)[static_cast<int>(error.fault)];
    if (error.field >= 0) text += NumberText(error.field);
    importProblemText->text = std::move(text);
}

void SettingsSystem::WriteFirstStartSettings() {
    Prefs& prefs = platform().prefs;
    prefs.SetInt(prefkeys::Quality, 1);
    prefs.SetInt(prefkeys::FrameLimit, kDefaultFrameLimit);
    prefs.SetInt(prefkeys::Sound, 1);
    prefs.SetInt(prefkeys::FreshStart, 1);
}

// The stored values go through the same commands the buttons use, so each comes out applied,
// labelled in the current language and stored back in its range.
void SettingsSystem::LoadSettings() {
    Prefs& prefs = platform().prefs;
    // ChangeQuality below moves it up by one again.
    qLevel = prefs.GetInt(prefkeys::Quality) - 1;
    Framerate = prefs.GetInt(prefkeys::FrameLimit);
    // A limit outside the cycle could never be changed again with the button.
    if (!IsFrameLimit(Framerate)) Framerate = kDefaultFrameLimit;
    platform().system.SetFrameRateLimit(Framerate);
    sound = prefs.GetInt(prefkeys::Sound);
    ChangeQuality();
    // Twice: the sound ends as stored, on for any value but 0, with its label and stored.
    soundToggle();
    soundToggle();
    int language = prefs.GetInt(prefkeys::Language);
    // Only these two exist; any other stored value would leave every text of the game empty.
    if (language != kPolish && language != kEnglish) {
        language = kPolish;
        prefs.SetInt(prefkeys::Language, language);
    }
    translationText->UpdateLanguage(language);
    languageId = language;
    ShowLanguageName();
    RefreshSettingsLabels();
}

void SettingsSystem::SaveSettings() {
    if (keysFinal_) return;
    Prefs& prefs = platform().prefs;
    prefs.SetInt(prefkeys::Quality, qLevel);
    prefs.SetInt(prefkeys::FrameLimit, Framerate);
    prefs.SetInt(prefkeys::Sound, sound);
}

void SettingsSystem::soundToggle() {
    ApplySound(sound == 0);
    SaveSettings();
}

void SettingsSystem::ApplySound(bool on) {
    platform().system.SetMasterVolume(on ? 1.0f : 0.0f);
    sound = on ? 1 : 0;
    Write(soundText, Text(on ? texts::SoundOn : texts::SoundOff));
}

void SettingsSystem::ChangeFramerate() {
    Framerate = NextFrameLimit(Framerate);
    RefreshSettingsLabels();
    platform().system.SetFrameRateLimit(Framerate);
    SaveSettings();
}

void SettingsSystem::ChangeQuality() {
    // Six levels in a cycle; a stored level outside them starts it again at 0.
    qLevel = qLevel >= 0 && qLevel < kQualityLevels - 1 ? qLevel + 1 : 0;
    platform().system.SetQualityLevel(qLevel);
    RefreshSettingsLabels();
    SaveSettings();
}

void SettingsSystem::RefreshSettingsLabels() {
    Write(framerateText, Framerate == kNoFrameLimit
                             ? Text(texts::NoFrameLimit)
                             : Text(texts::FrameLimit) + NumberText(Framerate));
    Write(soundText, Text(sound == 1 ? texts::SoundOn : texts::SoundOff));
    const std::vector<std::string>& names = InLanguage(qualityNamesPl, qualityNamesEng);
    const std::string name = static_cast<size_t>(qLevel) < names.size() ? names[qLevel] : "";
    Write(qLevelText, Text(texts::Quality) + name);
}

void SettingsSystem::ShowLanguageName() {
    // Each language is named in its own words, so a player who cannot read the other finds it.
    if (languageId == kPolish) Write(LanguageText, "Język: Pl");
    if (languageId == kEnglish) Write(LanguageText, "Language: Eng");
}

void SettingsSystem::ChooseLanguage(int ChoosenLanguageId) {
    languageId = ChoosenLanguageId;
    translationText->UpdateLanguage(languageId);
    ShowLanguageName();
    Prefs& prefs = platform().prefs;
    prefs.SetInt(prefkeys::Language, languageId);
    RefreshSettingsLabels();
    prefs.SetInt(prefkeys::LanguageChosen, 1);
}

void SettingsSystem::ChangeLanguage() {
    if (languageId != kPolish && languageId != kEnglish) return;
    languageId = languageId == kEnglish ? kPolish : kEnglish;
    translationText->UpdateLanguage(languageId);
    ShowLanguageName();
    platform().prefs.SetInt(prefkeys::Language, languageId);
    RefreshSettingsLabels();
}

void SettingsSystem::SetGuideOpenTrue() {
    platform().prefs.SetInt(prefkeys::GuideOpened, 1);
    for (SceneObject* mark : guidesAttentions)
        mark->SetActive(false);
}

// The desktop opens only http and https addresses, and never through a shell.
void SettingsSystem::RepoerBug() {
    platform().system.OpenUrl(bugReportForm[languageId]);
}

void SettingsSystem::JoinTranslation() {
    platform().system.OpenUrl(translationForm[languageId]);
}

Routine SettingsSystem::autoSave() {
    for (;;) {
        co_await Wait(kAutoSaveSeconds);
        SaveGame();
    }
}

Routine SettingsSystem::timeCounter() {
    for (;;) {
        co_await Wait(1);
        // 68 years of play; only an edited record starts near the end of the range.
        if (TotalTimePlayed < std::numeric_limits<int>::max()) ++TotalTimePlayed;
    }
}

const std::string& SettingsSystem::Text(int textId) const {
    return translationText->GetText(textId);
}

const std::vector<std::string>& SettingsSystem::InLanguage(
    const std::vector<std::string>& pl, const std::vector<std::string>& eng) const {
    return languageId == kEnglish ? eng : pl;
}

}  // namespace brivell
