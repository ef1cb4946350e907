// Input fields on the headless front end: a tap gives one the keyboard, typed and pasted text
// edits it, and a text the game writes there (the export's save record) goes to the clipboard.

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/render/FrontEnd.h"
#include "platform/Button.h"
#include "platform/Headless.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "scene/Content.h"
#include "scene/MakeGame.h"
#include "scene/ScenePaths.h"
#include "scene/UiKit.h"

namespace brivell {
namespace {

// Builds SDL events by hand and passes them straight to FrontEnd::Handle, whose result tells
// whether the front end used the event. The event is never put in SDL's own queue.
class InputFieldTest : public testing::Test {
protected:
    HeadlessPlatform device;
    FrontEnd frontEnd{true, BRIVELL_SOURCE_CONTENT};

    static SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.keysym.mod = mod;
        return event;
    }
    static SDL_Event Text(const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // The copy is cut to the event's fixed buffer, so a long text has to come in through the
        // clipboard instead.
        SDL_strlcpy(event.text.text, text, sizeof event.text.text);
        return event;
    }
    void Tap(Scene& scene, int x, int y) {
        SDL_Event event{};
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        // The press and the release share one event at one point. SDL_Event is a union whose first
        // member is the type, so changing the type leaves the button and the position as set.
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            event.type = type;
            frontEnd.Handle(event, scene);
        }
    }
    static std::string Clipboard() {
        // SDL hands over a string that the caller must release with SDL_free, so it is copied
        // before it is freed.
        char* text = SDL_GetClipboardText();
        std::string copy = text;
        SDL_free(text);
        return copy;
    }
};

// A field in a panel, and a button beside it.
class SmallFieldTest : public InputFieldTest {
protected:
    Scene scene{device.platform()};
    InputField* field = nullptr;

    void SetUp() override {
        UiKit ui(scene);
        // The field covers x 40 to 680 and y 300 to 500, the button x 40 to 240 and y 600 to 720.
        // The tests tap 100,350 for the field and 100,650 for the button.
        Image& box = ui.Fill(nullptr, "box", {40, 300, 640, 200}, {0.2f, 0.2f, 0.2f, 1});
        field = &box.object().Add<InputField>();
        ui.Fill(nullptr, "button", {40, 600, 200, 120}, {0.5f, 0.5f, 0.5f, 1})
            .object()
            .Add<Button>();
        scene.Begin();
        Frame();
    }
    void Frame() {
        scene.RunFrame(1.0f / 60);
        frontEnd.DrawIfChanged(scene);
    }
};

TEST_F(SmallFieldTest, ATapGivesTheFieldTheKeysThatThenTypeAndEditIt) {
    EXPECT_FALSE(frontEnd.Handle(Text("x"), scene)) << "no field has the keyboard yet";
    Tap(scene, 100, 350);
    ASSERT_EQ(frontEnd.focusedField(), field);
    // The text arrives in two pieces that must join up. Its last letter takes two bytes in UTF-8,
    // so the backspace has to remove both to leave "zażół".
    for (const char* typed : {"zaż", "ółć"})
        EXPECT_TRUE(frontEnd.Handle(Text(typed), scene));
    EXPECT_TRUE(frontEnd.Handle(Key(SDLK_BACKSPACE), scene));
    // The key press is used up but adds nothing to the text, because letters come in as text
    // events.
    EXPECT_TRUE(frontEnd.Handle(Key(SDLK_w), scene)) << "a letter types, it does not walk";
    EXPECT_EQ(field->text, "zażół");
    EXPECT_TRUE(frontEnd.Handle(Key(SDLK_RETURN), scene));
    EXPECT_EQ(frontEnd.focusedField(), nullptr);
    EXPECT_FALSE(frontEnd.Handle(Key(SDLK_BACKSPACE), scene)) << "the back key again";
}

TEST_F(SmallFieldTest, ATapElsewhereOrEscapeLetsTheFieldGo) {
    Tap(scene, 100, 350);
    Tap(scene, 100, 650);
    EXPECT_EQ(frontEnd.focusedField(), nullptr);
    Tap(scene, 100, 350);
    frontEnd.Handle(Key(SDLK_ESCAPE), scene);
    EXPECT_EQ(frontEnd.focusedField(), nullptr);
}

TEST_F(SmallFieldTest, PasteAddsTheClipboardAndCopyTakesTheField) {
    SDL_SetClipboardText("1@2@3$0.5a");
    Tap(scene, 100, 350);
    // The typed sign stands before the pasted text in the result, which shows that pasting adds to
    // the field and does not replace it.
    frontEnd.Handle(Text("#"), scene);
    frontEnd.Handle(Key(SDLK_v, KMOD_LCTRL), scene);
    EXPECT_EQ(field->text, "#1@2@3$0.5a");
    frontEnd.Handle(Key(SDLK_BACKSPACE), scene);
    // Pasting used the left Ctrl key and copying uses the right one, so both must work.
    frontEnd.Handle(Key(SDLK_c, KMOD_RCTRL), scene);
    EXPECT_EQ(Clipboard(), "#1@2@3$0.5");
}

TEST_F(SmallFieldTest, TextTheGameWritesGoesToTheClipboardAndTypedTextDoesNot) {
    SDL_SetClipboardText("before");
    Tap(scene, 100, 350);
    frontEnd.Handle(Text("typed"), scene);
    Tap(scene, 100, 650);  // let go of it in the same frame
    Frame();
    EXPECT_EQ(Clipboard(), "before");
    // The assignment goes past the front end, so it counts as the game's own writing. The frame
    // that follows lets the front end notice the change.
    field->text = "the record";
    Frame();
    EXPECT_EQ(Clipboard(), "the record");
    field->text.clear();  // a field the game empties leaves the clipboard as it is
    Frame();
    EXPECT_EQ(Clipboard(), "the record");
}

// What the browser's page needs to lay its own text field over the game's: where the field was
// drawn, the keyboard given to it there, and the player's text taken as his, not the game's.
TEST_F(SmallFieldTest, APageFieldOverTheFieldFindsItFocusesItAndTypesIntoIt) {
    CanvasRect area;
    ASSERT_EQ(frontEnd.ShownField(area), field);
    EXPECT_EQ(area.x, 40);
    EXPECT_EQ(area.y, 300);
    EXPECT_EQ(area.w, 640);
    EXPECT_EQ(area.h, 200);
    SDL_SetClipboardText("before");
    frontEnd.FocusAt(scene, area.x + area.w / 2, area.y + area.h / 2);
    ASSERT_EQ(frontEnd.focusedField(), field);
    frontEnd.TypeIntoFocused("pasted on a phone");
    frontEnd.Unfocus();
    Frame();
    EXPECT_EQ(field->text, "pasted on a phone");
    EXPECT_EQ(Clipboard(), "before");
    scene.FindByPath("box")->SetActive(false);
    Frame();
    EXPECT_EQ(frontEnd.ShownField(area), nullptr) << "a hidden field has no page field over it";
}

// The real game's save transfer: the export lands on the clipboard, and a record pasted into the
// field is imported.
TEST_F(InputFieldTest, TheExportedSaveIsOnTheClipboardAndAPastedOneIsImported) {
    device.prefs.SetInt("languageChoosen", 1);
    device.prefs.SetInt("notificationsPanel", 1);
    const Content content = LoadContent(BRIVELL_SOURCE_CONTENT);
    std::unique_ptr<Scene> game = MakeGame(device.platform(), content);
    auto frame = [&] {
        game->RunFrame(1.0f / 60);
        frontEnd.DrawIfChanged(*game);
    };
    frame();
    for (const char* button : {scenepaths::kSettingsButton, scenepaths::kSettingsTransfer,
                               scenepaths::kSaveTransferExport}) {
        ASSERT_NE(game->FindByPath(button), nullptr) << button;
        game->FindByPath(button)->Get<Button>()->Click();
        frame();
    }
    const std::string record = device.prefs.GetString("mainSave");
    ASSERT_FALSE(record.empty());
    EXPECT_EQ(Clipboard(), record);

    InputField& field = *game->FindByPath(scenepaths::kSaveTransferRecord)->Get<InputField>();
    field.text.clear();
    frame();
    Tap(*game, 40 + 30 + 290, 240 + 284 + 118);  // the middle of the record's box
    ASSERT_EQ(frontEnd.focusedField(), &field);
    frontEnd.Handle(Key(SDLK_v, KMOD_LCTRL), *game);
    EXPECT_EQ(field.text, record);
    game->FindByPath(scenepaths::kSaveTransferImport)->Get<Button>()->Click();
    game->FindByPath(scenepaths::kImportYes)->Get<Button>()->Click();
    EXPECT_TRUE(device.system.restartRequested);
}

}  // namespace
}  // namespace brivell
