#pragma once

// The plain widgets that the front end draws. Components write their fields; nothing here draws.
// Each keeps a note of what it last showed (Drawn), so that the front end draws only when a
// shown one changed.

#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Drawn.h"
#include "platform/Values.h"

namespace brivell {

// Where a rectangle keeps to when the canvas grows taller than the 1280 it was laid out for: with
// its parent (at the canvas's level, the top), with the canvas's bottom or its middle, or from the
// canvas's top over the height it gained (a full-screen state, a shade).
enum class Anchor { WithParent, Bottom, Middle, Stretch };

// Placement in the 720-wide portrait canvas, relative to the parent's rectangle.
class UiRect : public ComponentOf<UiRect>, public Drawn {
public:
    float x = 0, y = 0, w = 0, h = 0;
    Anchor anchor = Anchor::WithParent;

    bool TakeChange() override {
        return AnyTaken(Take(seen_.x, x), Take(seen_.y, y), Take(seen_.w, w), Take(seen_.h, h));
    }

private:
    struct {
        float x, y, w, h;
    } seen_{};
};

// The canvas's rectangle takes `height`, and every rectangle in it keeps to its anchor: run when
// the screen's shape changes, never in a frame that keeps it.
void FitCanvas(SceneObject& canvas, float height);

// Rich text: <color=...>, </color>, <i>, </i>.
class TextLabel : public ComponentOf<TextLabel>, public Drawn {
public:
    enum class Align { Left, Center, Right };
    std::string text;
    int fontSize = 28;
    Color color{0, 0, 0, 1};
    Align align = Align::Left;

    bool TakeChange() override {
        return AnyTaken(Take(seenText_, text), Take(seenSize_, fontSize), Take(seenColor_, color),
                        Take(seenAlign_, align));
    }

private:
    std::string seenText_;
    int seenSize_ = 0;
    Color seenColor_;
    Align seenAlign_ = Align::Left;
};

class Image : public ComponentOf<Image>, public Drawn {
public:
    std::string sprite;
    Color color;
    float fillAmount = 1;   // 0..1, filled from the left
    bool takesTaps = true;  // false for an overlay that taps go through, like the rain

    bool TakeChange() override {
        return AnyTaken(Take(seenSprite_, sprite), Take(seenColor_, color),
                        Take(seenFill_, fillAmount));
    }

private:
    std::string seenSprite_;
    Color seenColor_;
    float seenFill_ = 0;
};

// Text the player types or pastes; a tap on it gives it the keyboard.
class InputField : public ComponentOf<InputField>, public Drawn {
public:
    std::string text;

    bool TakeChange() override { return Take(seenText_, text); }

private:
    std::string seenText_;
};

// The front end shows the chosen option; buttons bound to Next/Previous step through them.
class Dropdown : public ComponentOf<Dropdown>, public Drawn {
public:
    int value = 0;
    std::vector<std::string> options;

    bool TakeChange() override {
        return AnyTaken(Take(seenValue_, value), Take(seenOptions_, options));
    }

    void Next() {
        if (!options.empty()) value = (value + 1) % static_cast<int>(options.size());
    }
    void Previous() {
        const int count = static_cast<int>(options.size());
        if (count > 0) value = (value + count - 1) % count;
    }

private:
    int seenValue_ = 0;
    std::vector<std::string> seenOptions_;
};

// Drawn in the world at its object's place.
class SpriteRenderer : public ComponentOf<SpriteRenderer>, public Drawn {
public:
    std::string sprite;
    Color color;
    bool flipX = false;
    // Sprites of a lower layer are drawn first, under all of a higher one, whatever their depth.
    int layer = 0;

    bool TakeChange() override;

private:
    std::string seenSprite_;
    Color seenColor_;
    bool seenFlip_ = false;
    Vec3 seenPlace_;
};

// Play() asks the front end to play the clip once; it counts the requests it has seen. A request
// counts as a change, so that the front end, which plays what it draws, hears it.
class SoundSource : public ComponentOf<SoundSource>, public Drawn {
public:
    std::string clip;
    int playRequests = 0;
    void Play() { ++playRequests; }

    bool TakeChange() override { return Take(seenRequests_, playRequests); }

private:
    int seenRequests_ = 0;
};

// A land's ground: rows of tile characters, each naming a sprite through the legend, one world
// unit per tile, the first row at the top; the tile at column c of the last row covers
// x c..c+1, y 0..1 from the object's position.
class TileMap : public ComponentOf<TileMap>, public Drawn {
public:
    std::vector<std::string> rows;
    std::vector<std::pair<char, std::string>> legend;

    bool TakeChange() override;

private:
    std::vector<std::string> seenRows_;
    std::vector<std::pair<char, std::string>> seenLegend_;
    Vec3 seenPlace_;
};

// Rain falling over its object's rectangle, its own image the rain's tint. How many drops fall is
// the front end's choice (its quality level); the rain has no fields that change.
class Rain : public ComponentOf<Rain> {};

class ParticleEffect : public ComponentOf<ParticleEffect>, public Drawn {
public:
    int playRequests = 0;
    void Play() { ++playRequests; }

    bool TakeChange() override { return Take(seenRequests_, playRequests); }

private:
    int seenRequests_ = 0;
};

}  // namespace brivell
