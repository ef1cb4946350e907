#pragma once

// The plain widgets that the front end draws. Components write their fields; nothing here draws.

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Values.h"

namespace brivell {

// Placement in the 720 x 1280 portrait canvas, relative to the parent's rectangle.
class UiRect : public ComponentOf<UiRect> {
public:
    float x = 0, y = 0, w = 0, h = 0;
};

// Rich text: <color=...>, </color>, <i>, </i>.
class TextLabel : public ComponentOf<TextLabel> {
public:
    enum class Align { Left, Center, Right };
    std::string text;
    int fontSize = 28;
    Color color{0, 0, 0, 1};
    Align align = Align::Left;
};

class Image : public ComponentOf<Image> {
public:
    std::string sprite;
    Color color;
    float fillAmount = 1;   // 0..1, filled from the left
    bool takesTaps = true;  // false for an overlay that taps go through, like the rain
};

class InputField : public ComponentOf<InputField> {
public:
    std::string text;
};

// The front end shows the chosen option; buttons bound to Next/Previous step through them.
class Dropdown : public ComponentOf<Dropdown> {
public:
    int value = 0;
    std::vector<std::string> options;

    void Next() {
        if (!options.empty()) value = (value + 1) % static_cast<int>(options.size());
    }
    void Previous() {
        const int count = static_cast<int>(options.size());
        if (count > 0) value = (value + count - 1) % count;
    }
};

class SpriteRenderer : public ComponentOf<SpriteRenderer> {
public:
    std::string sprite;
    Color color;
    bool flipX = false;
};

// Play() asks the front end to play the clip once; it counts the requests it has seen.
class SoundSource : public ComponentOf<SoundSource> {
public:
    std::string clip;
    int playRequests = 0;
    void Play() { ++playRequests; }
};

// A land's ground: rows of tile characters, each naming a sprite through the legend, one world
// unit per tile, the first row at the top; the tile at column c of the last row covers
// x c..c+1, y 0..1 from the object's position.
class TileMap : public ComponentOf<TileMap> {
public:
    std::vector<std::string> rows;
    std::vector<std::pair<char, std::string>> legend;
};

class ParticleEffect : public ComponentOf<ParticleEffect> {
public:
    int playRequests = 0;
    void Play() { ++playRequests; }
};

}  // namespace brivell
