/*
 * Builds two pop-ups, each with a text and a button that hides its own panel, and leaves pointers
 * to them in a StorageNotices component. The wording is chosen once, at build time, by whether the
 * platform keeps its data in a browser.
 */
#include "scene/StorageNoticesBuilder.h"

#include "platform/PanelSwitch.h"
#include "scene/ScenePaths.h"
#include "shell/StorageNotices.h"

namespace brivell {

namespace {

SceneObject& Notice(BuildContext& c, const char* name, const char* key) {
    SceneObject& panel = c.PopUp(name, {60, 400, 600, 440});
    c.Caption(&panel, "Text", {30, 30, 540, 260}, key, 28, TextLabel::Align::Center);
    // The button relies on PopUp having put a PanelSwitch on the panel, since the result of Get is
    // dereferenced at once.
    c.CaptionButton(&panel, scenepaths::kOk, {190, 316, 220, 104}, "ok")
        .onClick.Bind(*panel.Get<PanelSwitch>(), &PanelSwitch::Hide);
    return panel;
}

}  // namespace

void BuildStorageNotices(BuildContext& c) {
    auto& notices = c.scene.Create("StorageNotices").Add<StorageNotices>();
    const bool browser = c.scene.platform.system.KeepsDataInBrowser();
    notices.progressNotKept =
        &Notice(c, "ProgressNotKept", browser ? "progress_not_kept_browser" : "progress_not_kept");
    notices.settingsKeptAside = &Notice(
        c, "SettingsKeptAside", browser ? "settings_kept_aside_browser" : "settings_kept_aside");
}

}  // namespace brivell
