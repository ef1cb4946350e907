#include "PageField.h"

#include <emscripten.h>

#include "app/render/FrontEnd.h"
#include "platform/Widgets.h"

// The bodies are JavaScript, which clang-format would take for C++.
// clang-format off
EM_JS(void, brivell_page_field_place,
      (int shown, double x, double y, double w, double h, int canvasHeight), {
    if (Module.onBrivellField)
        Module.onBrivellField("place", { shown: !!shown, x, y, w, h, canvasHeight });
});

EM_JS(void, brivell_page_field_text, (const char* text), {
    if (Module.onBrivellField) Module.onBrivellField("text", { text: UTF8ToString(text) });
});
// clang-format on

namespace brivell {

void PageField::Tell(const FrontEnd& frontEnd, const Scene& scene) {
    CanvasRect area;
    const InputField* field = frontEnd.ShownField(area);
    // A pop-up over the field (the import's question) takes it from the page: the page's field
    // would lie over the question's words.
    if (field != nullptr &&
        FindTapTarget(scene, area.x + area.w / 2, area.y + area.h / 2, nullptr).field != field)
        field = nullptr;
    const bool shown = field != nullptr;
    const int canvasHeight = frontEnd.canvasHeight();
    if (shown != shown_ || (shown && (area != area_ || canvasHeight != canvasHeight_))) {
        shown_ = shown;
        area_ = area;
        canvasHeight_ = canvasHeight;
        brivell_page_field_place(shown, area.x, area.y, area.w, area.h, canvasHeight);
    }
    if (field != nullptr && field->text != text_) {
        text_ = field->text;
        brivell_page_field_text(text_.c_str());
    }
}

void PageField::Focus(FrontEnd& frontEnd, Scene& scene) const {
    if (shown_) frontEnd.FocusAt(scene, area_.x + area_.w / 2, area_.y + area_.h / 2);
}

void PageField::Typed(FrontEnd& frontEnd, Scene& scene, std::string_view text) {
    if (frontEnd.focusedField() == nullptr) Focus(frontEnd, scene);
    if (frontEnd.focusedField() == nullptr) return;
    text_ = text;
    frontEnd.TypeIntoFocused(text);
}

}  // namespace brivell
