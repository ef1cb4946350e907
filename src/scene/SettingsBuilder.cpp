#include "scene/SettingsBuilder.h"

#include <array>

#include "persistence/SaveRecord.h"
#include "persistence/SettingsSystem.h"
#include "persistence/TranslationSystem.h"
#include "platform/PanelSwitch.h"
#include "scene/ScenePaths.h"
#include "shell/GameIds.h"
#include "shell/OpensClean.h"
#include "shell/RecordFiles.h"
#include "shell/UiController.h"
#include "shell/VersionController.h"
#include "world/ActiveFalse_timer.h"

namespace brivell {
namespace {

// Also the number of texts needed in the content: quality_0 to quality_5.
constexpr int kQualityLevels = 6;
constexpr float kRowHeight = 96;  // a tap target of 48 dp
constexpr float kRowStep = 104;
constexpr float kSavedNoticeSeconds = 1.5f;

// What the file buttons tell, in the order of RecordFiles::Message.
constexpr std::array<const char*, RecordFiles::MessageCount> kRecordFileKeys{
    "file_written", "file_not_written", "file_read", "file_none", "file_too_large"};

// Why an import is refused, in the order of RecordFault.
constexpr std::array<const char*, 5> kImportProblemKeys{"import_empty", "import_other_version",
                                                        "import_field_count", "import_bad_value",
                                                        "import_does_not_fit"};

// The first row under the close button.
Box Row(int row) {
    return {24, 112 + row * kRowStep, 672, kRowHeight};
}

// A button whose caption the settings write themselves, in the current language.
TextLabel& SettingButton(BuildContext& c, SceneObject& panel, const char* name, int row,
                         void (SettingsSystem::*command)()) {
    // MakeButton fills this pointer in, so it is null only until the next statement. The caption
    // starts empty because the text depends on the setting's current value.
    TextLabel* caption = nullptr;
    Button& button = c.ui.MakeButton(&panel, name, Row(row), "", &caption);
    button.onClick.Bind(*c.settings, command);
    return *caption;
}

// The guide is new to the player until he opens it once. The mark sits in its button's corner,
// clear of the button's word.
SceneObject& AttentionMark(BuildContext& c, SceneObject& parent, Box box) {
    SceneObject& mark = c.ui.Fill(&parent, "Attention", box, palette::Health).object();
    c.ui.Label(&mark, "Text", {0, 0, box.w, box.h}, "!", 26, TextLabel::Align::Center);
    return mark;
}

// A web address from the content, for each language; only http and https reach the browser.
std::vector<std::string> Form(BuildContext& c, const std::string& key) {
    const LocalText& address = c.UiText(key);
    for (const std::string* text : {&address.pl, &address.en}) {
        if (!text->starts_with("https://") && !text->starts_with("http://")) {
            throw ContentError("texts.json: ui: \"" + key + "\" must be an http or https address");
        }
    }
    // Polish comes first, in line with the language numbers of the picker, 0 for Polish and 1 for
    // English.
    return {address.pl, address.en};
}

SceneObject& BuildGuide(BuildContext& c) {
    SceneObject& guide = c.PopUp("Guide", {40, 200, 640, 880});
    c.Caption(&guide, "Title", {30, 24, 480, 50}, "guide_title", 34);
    c.CloseButton(guide, {520, 16, 104, 96});
    c.Caption(&guide, "Text", {30, 130, 580, 600}, "guide_text", 26);
    // In its place while the player plays with a gamepad (the front end shows one or the other).
    c.Caption(&guide, "PadText", {30, 130, 580, 600}, "guide_text_pad", 26)
        .object()
        .SetActive(false);
    c.CaptionButton(&guide, scenepaths::kOk, {210, 760, 220, 100}, "ok")
        .onClick.Bind(*guide.Get<PanelSwitch>(), &PanelSwitch::Hide);
    return guide;
}

// Under Export and Import, where the platform moves saved games as files itself.
void BuildFileButtons(BuildContext& c, SceneObject& screen, InputField& field, TextLabel& message) {
    SceneObject& row = c.ui.Rect(&screen, "Files", {30, 780, 580, 110});
    auto& files = row.Add<RecordFiles>();
    files.field = &field;
    files.message = &message;
    for (const char* key : kRecordFileKeys) {
        files.messagesPl.push_back(c.UiText(key).pl);
        files.messagesEng.push_back(c.UiText(key).en);
    }
    c.CaptionButton(&row, "ToFile", {0, 0, 280, 110}, "to_file")
        .onClick.Bind(files, &RecordFiles::ToFile);
    c.CaptionButton(&row, "FromFile", {300, 0, 280, 110}, "from_file")
        .onClick.Bind(files, &RecordFiles::FromFile);
}

SceneObject& BuildTransferScreen(BuildContext& c) {
    SettingsSystem& s = *c.settings;
    SceneObject& screen = c.PopUp("SaveTransfer", {40, 180, 640, 920});
    s.customLoadingPanel = &screen;
    c.Caption(&screen, "Title", {30, 24, 480, 90}, "transfer_title", 32);
    c.CloseButton(screen, {520, 16, 104, 96});
    c.Caption(&screen, "Hint", {30, 124, 580, 150}, "transfer_hint", 24);
    SceneObject& box = c.ui.Fill(&screen, "Record", {30, 284, 580, 236}, palette::Panel).object();
    InputField& field = box.Add<InputField>();
    s.customSaving = &field;
    s.importProblemText = &c.ui.Label(&screen, "Problem", {30, 526, 580, 116}, "", 22);
    c.CaptionButton(&screen, "Export", {30, 650, 280, 110}, "export")
        .onClick.Bind(s, &SettingsSystem::CustomLoad);
    auto& clean = screen.Add<OpensClean>();
    clean.fields = {&field};
    clean.labels = {s.importProblemText};
    // An import replaces the game in play, so it is asked first, as removing the save is.
    SceneObject& question = c.Question("ImportQuestion", {60, 440, 600, 400});
    c.Caption(&question, "Text", {30, 30, 540, 220}, "import_question", 30,
              TextLabel::Align::Center);
    Button& yes = c.CaptionButton(&question, scenepaths::kYes, {30, 270, 260, 104}, "import");
    yes.onClick.Bind(*question.Get<PanelSwitch>(), &PanelSwitch::Hide);
    yes.onClick.Bind(s, &SettingsSystem::CustomSave, &field);
    c.CaptionButton(&question, scenepaths::kNo, {310, 270, 260, 104}, "no")
        .onClick.Bind(*question.Get<PanelSwitch>(), &PanelSwitch::Hide);
    c.CaptionButton(&screen, "Import", {330, 650, 280, 110}, "import")
        .onClick.Bind(*question.Get<PanelSwitch>(), &PanelSwitch::Show);
    BuildFileButtons(c, screen, field, *s.importProblemText);
    return screen;
}

// Removing the save cannot be undone, so it is asked for twice.
SceneObject& BuildRemoveQuestion(BuildContext& c) {
    SceneObject& question = c.Question("RemoveSaveQuestion", {60, 440, 600, 400});
    c.Caption(&question, "Text", {30, 30, 540, 220}, "remove_question", 30,
              TextLabel::Align::Center);
    c.CaptionButton(&question, scenepaths::kYes, {30, 270, 260, 104}, "remove_yes")
        .onClick.Bind(*c.settings, &SettingsSystem::RemoveSave);
    c.CaptionButton(&question, scenepaths::kNo, {310, 270, 260, 104}, "no")
        .onClick.Bind(*question.Get<PanelSwitch>(), &PanelSwitch::Hide);
    return question;
}

void BuildSettingsPanel(BuildContext& c) {
    SettingsSystem& s = *c.settings;
    SceneObject& panel = *c.uiController->Ustawienia;
    c.Caption(&panel, "Title", {24, 12, 560, 44}, "settings_title", 34);
    c.MainPanelCloseButton(panel, panels::Settings);
    s.soundText = &SettingButton(c, panel, "Sound", 0, &SettingsSystem::soundToggle);
    s.framerateText = &SettingButton(c, panel, "FrameRate", 1, &SettingsSystem::ChangeFramerate);
    s.qLevelText = &SettingButton(c, panel, "Quality", 2, &SettingsSystem::ChangeQuality);
    s.LanguageText = &SettingButton(c, panel, "Language", 3, &SettingsSystem::ChangeLanguage);

    SceneObject& guide = BuildGuide(c);
    Button& openGuide = c.CaptionButton(&panel, "Guide", Row(4), "guide_open");
    openGuide.onClick.Bind(*guide.Get<PanelSwitch>(), &PanelSwitch::Show);
    openGuide.onClick.Bind(s, &SettingsSystem::SetGuideOpenTrue);
    s.guidesAttentions.push_back(&AttentionMark(c, openGuide.object(), {616, 8, 40, 40}));

    SceneObject& transfer = BuildTransferScreen(c);
    c.CaptionButton(&panel, "Transfer", Row(5), "save_transfer")
        .onClick.Bind(*transfer.Get<OpensClean>(), &OpensClean::Open);
    SceneObject& question = BuildRemoveQuestion(c);
    c.CaptionButton(&panel, "RemoveSave", Row(6), "remove_save")
        .onClick.Bind(*question.Get<PanelSwitch>(), &PanelSwitch::Show);
    s.timeInGameText = &c.ui.Label(&panel, "TimePlayed", {24, 848, 672, 44}, "", 28);

    for (int level = 0; level < kQualityLevels; ++level) {
        const LocalText& name = c.UiText("quality_" + std::to_string(level));
        s.qualityNamesPl.push_back(name.pl);
        s.qualityNamesEng.push_back(name.en);
    }
    for (const char* key : kImportProblemKeys) {
        s.importProblemsPl.push_back(c.UiText(key).pl);
        s.importProblemsEng.push_back(c.UiText(key).en);
    }
}

void BuildOnlinePanel(BuildContext& c) {
    SettingsSystem& s = *c.settings;
    SceneObject& panel = *c.uiController->Online;
    c.Caption(&panel, "Title", {24, 12, 560, 44}, "online_title", 34);
    c.MainPanelCloseButton(panel, panels::Online);
    s.bugReportForm = Form(c, "bug_report_form");
    s.translationForm = Form(c, "translation_form");
    c.CaptionButton(&panel, "ReportBug", Row(0), "report_bug")
        .onClick.Bind(s, &SettingsSystem::RepoerBug);
    c.CaptionButton(&panel, "JoinTranslation", Row(1), "join_translation")
        .onClick.Bind(s, &SettingsSystem::JoinTranslation);

    auto& version = panel.Add<VersionController>();
    version.ThisVersion = std::string(kRecordVersion);
    c.Caption(&panel, "VersionCaption", {24, 342, 240, 44}, "version");
    c.ui.Label(&panel, "Version", {264, 342, 432, 44}, version.ThisVersion);
    // One about text per language, each shown only while its language is on.
    const LocalText& about = c.UiText("about");
    version.aboutText = &c.ui.Label(&panel, "About", {24, 412, 672, 440}, about.pl, 26);
    version.aboutTextEng = &c.ui.Label(&panel, "AboutEng", {24, 412, 672, 440}, about.en, 26);
    version.aboutTextEng->object().SetActive(false);
    c.translation->PlTextsToChange.push_back(&version.aboutText->object());
    c.translation->EngTextsToChange.push_back(&version.aboutTextEng->object());
}

void BuildSaveIndicators(BuildContext& c) {
    SettingsSystem& s = *c.settings;
    // In the HUD between the experience bar and the level, where it covers nothing read or
    // tapped: under the HUD it lay over the panels' titles and close buttons.
    constexpr Box kNotice{362, 66, 156, 38};
    // Shown only while a save is written, within one frame; kept for a slow store to show.
    s.SavingText =
        &c.Caption(c.canvas, "Saving", kNotice, "saving", 20, TextLabel::Align::Center).object();
    s.SavingText->SetActive(false);
    SceneObject& saved = c.ui.Fill(c.canvas, "GameSaved", kNotice, palette::PanelLight).object();
    c.Caption(&saved, "Text", {0, 0, kNotice.w, kNotice.h}, "game_saved", 24,
              TextLabel::Align::Center);
    saved.SetActive(false);
    saved.Add<ActiveFalse_timer>().time = kSavedNoticeSeconds;
    s.GameSavedText = &saved;

    SceneObject& unreadable = c.PopUp("SaveUnreadable", {60, 400, 600, 440});
    c.Caption(&unreadable, "Text", {30, 30, 540, 260}, "save_unreadable", 28,
              TextLabel::Align::Center);
    c.CaptionButton(&unreadable, scenepaths::kOk, {190, 316, 220, 104}, "ok")
        .onClick.Bind(*unreadable.Get<PanelSwitch>(), &PanelSwitch::Hide);
    s.unreadableSaveNotice = &unreadable;
}

// Over everything at a first start: every other text waits for the choice.
void BuildLanguagePicker(BuildContext& c) {
    SettingsSystem& s = *c.settings;
    SceneObject& picker = c.Screen("LanguagePicker", palette::Solid);
    auto& close = picker.Add<PanelSwitch>();
    s.languagePicker = &picker;
    // Room for the title's two languages on two lines, clear of the buttons under it.
    c.ui.Label(&picker, "Title", {40, 330, 640, 170, Anchor::Middle}, c.UiText("language_pick").pl,
               36, TextLabel::Align::Center);
    const std::pair<const char*, int> choices[] = {{"Polish", 0}, {"English", 1}};
    for (const auto& [name, language] : choices) {
        const std::string key = language == 0 ? "language_polish" : "language_english";
        Button& button =
            c.ui.MakeButton(&picker, name, {110, 520 + language * 160.0f, 500, 120, Anchor::Middle},
                            c.UiText(key).pl);
        button.onClick.Bind(s, &SettingsSystem::ChooseLanguage, language);
        button.onClick.Bind(close, &PanelSwitch::Hide);
    }
}

}  // namespace

void BuildSettings(BuildContext& c) {
    BuildSettingsPanel(c);
    BuildOnlinePanel(c);
    // The settings button of the panel bar carries the guide's mark too, above its word, which
    // fills the button's width.
    SceneObject& button = *c.panelButtons.at(panels::Settings);
    c.settings->guidesAttentions.push_back(&AttentionMark(c, button, {102, -6, 34, 34}));
    BuildSaveIndicators(c);
    BuildLanguagePicker(c);
}

}  // namespace brivell
