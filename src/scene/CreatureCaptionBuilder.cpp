#include "scene/CreatureCaptionBuilder.h"

#include "combat/CreatureCaption.h"
#include "combat/Fight.h"

namespace brivell {
namespace {

const char* const kDangerKeys[kDangerLevels] = {"danger_easy", "danger_even", "danger_tough",
                                                "danger_deadly"};
// Green, yellow, orange, red: bright enough to read on the dark panels.
constexpr Color kDangerColors[kDangerLevels] = {{0.45f, 0.85f, 0.40f, 1},
                                                {0.95f, 0.85f, 0.30f, 1},
                                                {0.98f, 0.58f, 0.22f, 1},
                                                {1.00f, 0.33f, 0.30f, 1}};

// The name over the danger's square and word, from the given left edge.
void Fill(BuildContext& c, CreatureCaption::View& view, SceneObject& panel, float left, float top) {
    view.name = &c.ui.Label(&panel, "Name", {left, top, 560, 44}, "", 32);
    view.mark = &c.ui.Fill(&panel, "Mark", {left, top + 52, 32, 32}, kDangerColors[0]);
    view.danger = &c.ui.Label(&panel, "Danger", {left + 44, top + 48, 516, 40}, "", 28);
}

}  // namespace

void BuildCreatureCaptions(BuildContext& c) {
    auto& caption = c.controller->Add<CreatureCaption>();
    for (const CreatureDef& kind : c.content.creatures)
        caption.names[kind.tag] = {kind.name.pl, kind.name.en};
    for (int level = 0; level < kDangerLevels; ++level) {
        const LocalText& word = c.UiText(kDangerKeys[level]);
        caption.dangerWords[level] = {word.pl, word.en};
        caption.dangerColors[level] = kDangerColors[level];
    }

    // Over the land, above the mission strip and beside the action button; taps go through.
    Image& back =
        c.ui.Fill(c.canvas, "CreatureCaption",
                  {16, playfield::Bottom - 112, 524, 104, Anchor::Bottom}, palette::Panel);
    back.takesTaps = false;
    caption.inZone.panel = &back.object();
    caption.inZone.panel->SetActive(false);
    Fill(c, caption.inZone, back.object(), 16, 8);

    SceneObject& top = *c.fightCreatureRow;
    caption.inFight.panel = &top;
    caption.inFight.picture = &c.ui.Fill(&top, "Picture", {24, 10, 96, 96}, {1, 1, 1, 1});
    Fill(c, caption.inFight, top, 136, 12);
}

}  // namespace brivell
