// Taps and keys of the front end, turned into calls of the game: button clicks, the action key,
// walks to a tapped spot, and the text of an input field.

#include <string>
#include <string_view>

#include "app/render/FrontEnd.h"
#include "platform/Button.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "scene/PlayerControls.h"

namespace brivell {
namespace {

// The text without its last character, a whole UTF-8 sequence.
void DropLastCharacter(std::string& text) {
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((byte & 0xC0) != 0x80) return;  // not a continuation byte: the character's start
    }
}

}  // namespace

bool FrontEnd::Handle(const SDL_Event& event, Scene& scene) {
    if (focused_ != nullptr && Type(event)) return true;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                TapDown(static_cast<float>(event.button.x), static_cast<float>(event.button.y),
                        scene);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                TapUp(static_cast<float>(event.button.x), static_cast<float>(event.button.y),
                      scene);
            break;
        case SDL_WINDOWEVENT:
            windowChanged_ = true;
            // A tap that follows in the same batch of events lands on the new layout.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                FitCanvasToWindow();
                for (SceneObject* root : scene.roots())
                    FitInterface(*root);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            // The pad's south button is the action key.
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_A) PressActionKey(scene);
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat != 0) break;
            switch (event.key.keysym.sym) {
                case SDLK_SPACE:
                case SDLK_e:
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    PressActionKey(scene);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return false;
}

void FrontEnd::Focus(InputField* field) {
    if (field == focused_) return;
    focused_ = field;
    windowChanged_ = true;  // the field's frame shows where the keyboard goes
    if (field != nullptr) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

const InputField* FrontEnd::ShownField(CanvasRect& area) const {
    for (const auto& [field, view] : fieldViews_) {
        if (view.drawnIn != framesDrawn_) continue;
        area = view.area;
        return field;
    }
    return nullptr;
}

void FrontEnd::FocusAt(Scene& scene, float x, float y) {
    Focus(FindTapTarget(scene, x, y, SunkActionButton()).field);
}

void FrontEnd::TypeIntoFocused(std::string_view text) {
    if (focused_ == nullptr) return;
    focused_->text = text;
    fieldViews_[focused_].seen = focused_->text;
}

// An event for the field with the keyboard; false for one it does not take.
bool FrontEnd::Type(const SDL_Event& event) {
    if (event.type == SDL_TEXTINPUT) {
        focused_->text += event.text.text;
        fieldViews_[focused_].seen = focused_->text;
        return true;
    }
    if (event.type != SDL_KEYDOWN) return false;
    const bool control = (event.key.keysym.mod & KMOD_CTRL) != 0;
    switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE:
            DropLastCharacter(focused_->text);
            break;
        case SDLK_v:
            if (control && SDL_HasClipboardText()) {
                char* pasted = SDL_GetClipboardText();
                focused_->text += pasted;
                SDL_free(pasted);
            }
            break;
        case SDLK_c:
            if (control) SDL_SetClipboardText(focused_->text.c_str());
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            Focus(nullptr);
            break;
        default:
            break;
    }
    if (focused_ != nullptr) fieldViews_[focused_].seen = focused_->text;
    // Every key down is the field's while it has the keyboard: letters type, they do not walk.
    return true;
}

// A button is clicked when the finger lifts over the button it went down on.
void FrontEnd::TapDown(float x, float y, Scene& scene) {
    const TapTarget target = FindTapTarget(scene, x, y, SunkActionButton());
    pressed_ = target.button;
    if (!target.onInterface) WalkPlayerTo(scene, camera_.WorldAt(x, y));
}

void FrontEnd::TapUp(float x, float y, Scene& scene) {
    const TapTarget target = FindTapTarget(scene, x, y, SunkActionButton());
    Focus(target.field);
    const Button* pressed = pressed_;
    pressed_ = nullptr;
    if (target.button == nullptr || target.button != pressed) return;
    audio_->Play("click", masterVolume_);
    target.button->Click();
}

void FrontEnd::PressActionKey(Scene& scene) {
    if (PressAction(scene)) audio_->Play("click", masterVolume_);
}

// The action button while it is down, to be left out of taps; null when it is up.
const SceneObject* FrontEnd::SunkActionButton() const {
    if (actionButton_ == nullptr || IsActionButtonUp(*actionButton_)) return nullptr;
    return actionButton_;
}

}  // namespace brivell
