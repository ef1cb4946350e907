// The order in which the world's sprites are drawn, over the default game's own objects: a
// person, the mark over his head and the player about him.

#include "app/render/DrawOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

#include "platform/Headless.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "scene/MakeGame.h"
#include "shell/Lookups.h"

namespace brivell {
namespace {

class DrawOrderTest : public testing::Test {
protected:
    HeadlessPlatform device;
    std::unique_ptr<Scene> game = MakeGame(device.platform(), BRIVELL_SOURCE_CONTENT);
    SceneObject& person = *game->FindByPath("World/Land0/Person0");
    SceneObject& mark = *game->FindByPath("World/Land0/Person0/Mark");
    SceneObject& player = FindPlayerObject(*game);

    static WorldSprite Of(const SceneObject& object, size_t order) {
        return {object.Get<SpriteRenderer>(), &object, order};
    }
    // Where each of the three comes in the drawing, first 0.
    struct Places {
        size_t person, mark, player;
    };
    Places Sorted() {
        // The player comes last in the hierarchy, as in the game.
        std::array<WorldSprite, 3> sprites{Of(person, 0), Of(mark, 1), Of(player, 2)};
        std::sort(sprites.begin(), sprites.end(), DrawnBefore);
        const auto place = [&sprites](const SceneObject& object) {
            return static_cast<size_t>(
                std::find_if(sprites.begin(), sprites.end(),
                             [&object](const WorldSprite& s) { return s.object == &object; }) -
                sprites.begin());
        };
        return {place(person), place(mark), place(player)};
    }
};

// The mark's cell lies one unit above the person's, where the head of a player who stands just
// behind him is drawn: the player stays in sight over it wherever he stands, and the person
// covers a player behind him and is covered by one in front.
TEST_F(DrawOrderTest, APersonsMarkNeverCoversThePlayerWhoKeepsHisDepthAgainstThePerson) {
    struct Case {
        float north;  // the player's distance north of the person, behind him
        bool playerOverPerson;
    };
    const Case cases[] = {
        {-0.6f, true},   // in front, his head over the person's feet
        {0.4f, false},   // behind, his feet under the person
        {1.14f, false},  // just behind: his face where the mark floats
        {1.6f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.north);
        player.position = {person.position.x, person.position.y + c.north, 0};
        const Places p = Sorted();
        EXPECT_LT(p.mark, p.player);
        EXPECT_EQ(p.player > p.person, c.playerOverPerson);
    }
}

}  // namespace
}  // namespace brivell
