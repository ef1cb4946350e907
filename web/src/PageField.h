#pragma once

#include <string>
#include <string_view>

#include "app/render/HitTest.h"

namespace brivell {

class FrontEnd;
class Scene;

// The page's own text field over the game's input field (web/site/page.js): a phone opens its
// keyboard, and offers to paste, only for a text field of the page. After each frame drawn the
// page is told where the game's field shows on the canvas, and the canvas's height (720 wide, as
// tall as the screen's shape makes it), or that none shows (one under a pop-up shows none); and
// the field's text when it changed: a text that did not come from the page is the game's (the
// export's record), which the page copies.
class PageField {
public:
    void Tell(const FrontEnd& frontEnd, const Scene& scene);
    // The page's field took the keyboard: so does the game's, as at a tap on it.
    void Focus(FrontEnd& frontEnd, Scene& scene) const;
    // The player's text in the page's field.
    void Typed(FrontEnd& frontEnd, Scene& scene, std::string_view text);

private:
    bool shown_ = false;
    CanvasRect area_;
    int canvasHeight_ = 0;
    std::string text_;  // as the page last had it
};

}  // namespace brivell
