#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace brivell {

class SceneObject;
class TextLabel;

// Every text the code writes by itself, in Polish and English, and the switch of the scene's
// own texts between the two. The language is read from the preferences at every lookup, so a
// change takes effect at the next lookup without telling anyone.
class TranslationSystem : public ComponentOf<TranslationSystem> {
public:
    std::vector<SceneObject*> PlTextsToChange;
    std::vector<SceneObject*> EngTextsToChange;  // pairwise with PlTextsToChange
    std::vector<TextLabel*> AllSmallTexts;
    std::vector<std::string> PolishTexts;
    std::vector<std::string> EnglishTexts;  // pairwise with PolishTexts
    std::vector<std::string> inScriptTextEng;
    std::vector<std::string> inScriptTextPl;
    std::vector<std::string> MissionProgressPl;
    std::vector<std::string> MissionProgressEng;
    std::vector<std::string> DMissionProgressPl;
    std::vector<std::string> DMissionProgressEng;

    // The text by text id in the current language; empty for a language other than 0 and 1.
    const std::string& GetText(int TextId) const;
    // The label of mission progress counter TextId.
    const std::string& GetMissionText(int TextId) const;
    // The text of daily mission TextId.
    const std::string& GetDaMissionText(int TextId) const;

    // Shows the scene objects of one language, hides the other's and rewrites the fixed labels.
    void UpdateLanguage(int languageId);

private:
    int Language() const;
    const std::string& Pick(const std::vector<std::string>& pl, const std::vector<std::string>& eng,
                            int id) const;
};

}  // namespace brivell
