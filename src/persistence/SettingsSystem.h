#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace brivell {

class InputField;
class SceneObject;
class TextLabel;
class TranslationSystem;
struct RecordError;

// The start of the game state, the player's settings, the save requests and the application
// commands, on the controller object. At creation it reads the stored settings and the save
// record into every component, before any of them runs a frame; afterwards it saves the whole
// game every 30 seconds and whenever asked.
//
// The game's scene sets every reference; a smaller scene (a test's) may leave out any display,
// and a scene without every part of the save record has no game to save.
class SettingsSystem : public ComponentOf<SettingsSystem> {
public:
    int sound = 0;  // 1 on, 0 off
    TextLabel* soundText = nullptr;
    int Framerate = 0;  // 15, 30, 60, 120, or -1 for no limit
    TextLabel* framerateText = nullptr;
    int qLevel = 0;  // quality level, 0 to 5
    TextLabel* qLevelText = nullptr;
    int languageId = 0;  // 0 Polish, 1 English
    TextLabel* LanguageText = nullptr;
    SceneObject* eq = nullptr;  // carries the inventory
    SceneObject* SavingText = nullptr;
    SceneObject* GameSavedText = nullptr;
    int TotalTimePlayed = 0;  // seconds, kept in the save record
    TextLabel* timeInGameText = nullptr;
    std::vector<SceneObject*> guidesAttentions;  // hidden for good once the guide was opened
    SceneObject* MapSystem = nullptr;            // carries the map
    int areItemsKnown = 0;                       // 1: the map treats every land and item as known

private:
    TranslationSystem* translationText = nullptr;

public:
    SceneObject* languagePicker = nullptr;  // shown until a language has been picked once
    SceneObject* customLoadingPanel = nullptr;
    InputField* customSaving = nullptr;  // where the export puts the stored record

    // The names of the six quality levels, per language.
    std::vector<std::string> qualityNamesPl;
    std::vector<std::string> qualityNamesEng;
    // The survey forms for bug reports and for volunteer translators, per language (0 Polish,
    // 1 English): each player gets the form in the language he plays in.
    std::vector<std::string> bugReportForm;
    std::vector<std::string> translationForm;
    // Told at start when the stored save could not be read and was kept aside.
    SceneObject* unreadableSaveNotice = nullptr;
    // Why an import was refused: the text of its fault per language, then the field's number
    // where the fault lies in one field.
    TextLabel* importProblemText = nullptr;
    std::vector<std::string> importProblemsPl;  // by RecordFault
    std::vector<std::string> importProblemsEng;

    void OnCreate() override;
    void OnFrame() override;

    // Save requests.
    void SaveGame();
    void QuitGame();
    void RemoveSave();
    void CustomSave(InputField* InputF);
    void CustomLoad();
    void UseCupon(InputField* inF);
    void LoadGame();

    // Settings.
    void LoadSettings();
    void SaveSettings();
    void ChooseLanguage(int ChoosenLanguageId);
    void ChangeLanguage();
    void soundToggle();
    void ChangeFramerate();
    void ChangeQuality();
    void SetGuideOpenTrue();
    void RepoerBug();
    void JoinTranslation();

private:
    Routine autoSave();
    Routine timeCounter();
    void WriteFirstStartSettings();
    void ApplySound(bool on);
    void ShowLanguageName();
    void RefreshSettingsLabels();
    void ShowImportProblem(const RecordError& error);
    void KeepUnreadableSave(const std::string& record, const RecordError& error);
    const std::string& Text(int textId) const;
    const std::vector<std::string>& InLanguage(const std::vector<std::string>& pl,
                                               const std::vector<std::string>& eng) const;

    // Set once the stored keys must stay as they are until the program starts anew: an
    // imported save waits to be read, or the save was removed.
    bool keysFinal_ = false;
};

}  // namespace brivell
