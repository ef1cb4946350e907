/*
 * Makes the labels, buttons and panels that the builders share and enters each where it is needed
 * later. Captions start in Polish and go on the translation's lists; pop-ups start hidden and go
 * on the UI controller's list. The builders must therefore set canvas, translation and
 * uiController before calling the methods that use them, as none is checked for null.
 */
#include "scene/BuildContext.h"

#include <algorithm>

#include "persistence/TranslationSystem.h"
#include "platform/PanelSwitch.h"
#include "shell/UiController.h"

namespace brivell {

BuildContext::BuildContext(Scene& scene, const Content& content)
    : scene(scene), content(content), ui(scene) {}

// A key absent from the texts stops the build with a ContentError. The reference returned points
// into content, so it lasts only as long as that does.
const LocalText& BuildContext::UiText(const std::string& key) const {
    const auto it = content.texts.ui.find(key);
    if (it == content.texts.ui.end()) {
        throw ContentError("texts.json: ui: the scene needs the text \"" + key + "\"");
    }
    return it->second;
}

void BuildContext::SwitchWithLanguage(TextLabel& label, const std::string& key) {
    translation->AllSmallTexts.push_back(&label);
    // Two labels sharing one key add two labels above but one key here.
    if (std::find(captionKeys.begin(), captionKeys.end(), key) == captionKeys.end()) {
        captionKeys.push_back(key);
    }
}

TextLabel& BuildContext::Caption(SceneObject* parent, std::string name, Box box,
                                 const std::string& key, int size, TextLabel::Align align) {
    TextLabel& label = ui.Label(parent, std::move(name), box, UiText(key).pl, size, align);
    SwitchWithLanguage(label, key);
    return label;
}

Button& BuildContext::CaptionButton(SceneObject* parent, std::string name, Box box,
                                    const std::string& key) {
    TextLabel* caption = nullptr;
    Button& button = ui.MakeButton(parent, std::move(name), box, UiText(key).pl, &caption);
    SwitchWithLanguage(*caption, key);
    return button;
}

TextLabel& BuildContext::Wording(SceneObject* parent, std::string name, Box box,
                                 const LocalText& text, int size) {
    TextLabel& label = ui.Label(parent, std::move(name), box, text.pl, size);
    // Both wordings are added together, so one index finds the same text in either list.
    translation->PolishTexts.push_back(text.pl);
    translation->EnglishTexts.push_back(text.en);
    translation->AllSmallTexts.push_back(&label);
    return label;
}

SceneObject& BuildContext::Screen(std::string name, Color color) {
    SceneObject& screen =
        ui.Fill(canvas, std::move(name), {0, 0, 720, 1280, Anchor::Stretch}, color).object();
    screen.SetActive(false);
    return screen;
}

SceneObject& BuildContext::PopUp(std::string name, Box box) {
    if (box.anchor == Anchor::WithParent) box.anchor = Anchor::Middle;
    SceneObject& panel = ui.Fill(canvas, std::move(name), box, palette::PanelLight).object();
    panel.SetActive(false);
    panel.Add<PanelSwitch>();
    uiController->otherPanels.push_back(&panel);
    return panel;
}

SceneObject& BuildContext::Question(std::string name, Box box) {
    SceneObject& panel = PopUp(std::move(name), box);
    // A dim shade over the whole screen takes the taps beside the box, which is drawn over it.
    Image& own = *panel.Get<Image>();
    // The shade is the panel's child, so the negative offset cancels the panel's own: for a box at
    // 60, 400 it starts at -60, -400, the canvas's corner.
    ui.Fill(&panel, "Shade", {-box.x, -box.y, 720, 1280, Anchor::Stretch}, {0, 0, 0, 0.45f});
    ui.Fill(&panel, "Back", {0, 0, box.w, box.h}, own.color);
    // Cleared only after Back has taken the colour; the other way round, Back would be transparent
    // too.
    own.color.a = 0;
    return panel;
}

Button& BuildContext::CloseButton(SceneObject& panel, Box box) {
    Button& close = ui.MakeButton(&panel, "Close", box, "X");
    // The panel must already have a PanelSwitch, as those from PopUp and Question do.
    close.onClick.Bind(*panel.Get<PanelSwitch>(), &PanelSwitch::Hide);
    return close;
}

Button& BuildContext::MainPanelCloseButton(SceneObject& panel, int loc, Box box) {
    Button& close = ui.MakeButton(&panel, "Close", box, "X");
    close.onClick.Bind(*uiController, &UiController::OpenClose, loc);
    return close;
}

}  // namespace brivell
