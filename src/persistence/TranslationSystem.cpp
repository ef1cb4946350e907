/*
 * Looks up the game's own texts in Polish or English and switches the scene's texts between the
 * two. The getters share one picker, which reads the stored language on each call and returns a
 * reference into the chosen list. UpdateLanguage goes by its argument and leaves the stored
 * preference alone, so a caller must store the same language for both to agree.
 */
#include "persistence/TranslationSystem.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "shell/GameIds.h"

namespace brivell {

namespace {

constexpr int Polish = 0;
constexpr int English = 1;

// Pick returns a reference, so its empty answer has to outlive the call.
const std::string noText;

// Upper case for the letters of the game's two languages: ASCII and the Polish diacritics.
std::string UpperCase(std::string_view text) {
    static constexpr std::pair<std::string_view, std::string_view> polishLetters[] = {
        {"ą", "Ą"}, {"ć", "Ć"}, {"ę", "Ę"}, {"ł", "Ł"}, {"ń", "Ń"},
        {"ó", "Ó"}, {"ś", "Ś"}, {"ź", "Ź"}, {"ż", "Ż"}};
    std::string upper;
    upper.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= 'a' && c <= 'z') {
            upper += static_cast<char>(c - 'a' + 'A');
            continue;
        }
        bool replaced = false;
        for (const auto& [lower, capital] : polishLetters) {
            if (text.substr(i, lower.size()) == lower) {
                upper += capital;
                // Skips the rest of the matched letter; the loop's ++i does the last step. In
                // UTF-8 "ł" takes two bytes, so i moves on by 1 here and by 1 there.
                i += lower.size() - 1;
                replaced = true;
                break;
            }
        }
        if (!replaced) upper += c;
    }
    return upper;
}

// Rewrites each label found among `from` (letter case aside, first match wins) into the
// wording of the same index in `to`.
void Retranslate(const std::vector<TextLabel*>& labels, const std::vector<std::string>& from,
                 const std::vector<std::string>& to) {
    std::vector<std::string> upperFrom;
    upperFrom.reserve(from.size());
    for (const std::string& wording : from)
        upperFrom.push_back(UpperCase(wording));
    for (TextLabel* label : labels) {
        const auto found = std::find(upperFrom.begin(), upperFrom.end(), UpperCase(label->text));
        // `to` must be at least as long as `from`. With from {"Graj", "Wyjdź"} and to {"Play",
        // "Exit"}, the label "WYJDŹ" is found at 1 and becomes "Exit", in the table's own casing;
        // a label without a match keeps its text.
        if (found != upperFrom.end()) label->text = to[found - upperFrom.begin()];
    }
}

}  // namespace

int TranslationSystem::Language() const {
    return platform().prefs.GetInt(prefkeys::Language, Polish);
}

const std::string& TranslationSystem::Pick(const std::vector<std::string>& pl,
                                           const std::vector<std::string>& eng, int id) const {
    switch (Language()) {
        case Polish:
            return pl[id];
        case English:
            return eng[id];
        default:
            return noText;
    }
}

const std::string& TranslationSystem::GetText(int TextId) const {
    return Pick(inScriptTextPl, inScriptTextEng, TextId);
}

const std::string& TranslationSystem::GetMissionText(int TextId) const {
    return Pick(MissionProgressPl, MissionProgressEng, TextId);
}

const std::string& TranslationSystem::GetDaMissionText(int TextId) const {
    return Pick(DMissionProgressPl, DMissionProgressEng, TextId);
}

void TranslationSystem::UpdateLanguage(int languageId) {
    // An unknown language leaves every object and label as it was.
    if (languageId != Polish && languageId != English) return;
    const bool polish = languageId == Polish;
    for (size_t i = 0; i < PlTextsToChange.size(); ++i) {
        PlTextsToChange[i]->SetActive(polish);
        EngTextsToChange[i]->SetActive(!polish);
    }
    if (polish) {
        // Labels carry no id, so they are found by their wording in the language being left.
        Retranslate(AllSmallTexts, EnglishTexts, PolishTexts);
    } else {
        Retranslate(AllSmallTexts, PolishTexts, EnglishTexts);
    }
}

}  // namespace brivell
