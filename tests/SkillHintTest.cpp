// The profile says why the skills' + buttons are on or off.

#include "player/SkillHint.h"

#include <gtest/gtest.h>

#include "platform/Widgets.h"
#include "support/GameFixture.h"

namespace brivell {
namespace {

class SkillHintTest : public test::GameFixture {
protected:
    SkillHintTest() : GameFixture(test::kEnglish) {
        // The game has to be running before the profile can be opened, so the scene begins first.
        // Every test then starts with the window showing.
        NothingPending();
        scene.Begin();
        ui.OpenClose(0);  // the profile
    }

    // One short frame runs before the label is read, so the text reflects whatever the test
    // changed just before the call.
    std::string Hint() {
        scene.RunFrame(0.02f);
        return scene.FindByPath("Canvas/Profile/SkillHint")->Get<TextLabel>()->text;
    }
};

TEST_F(SkillHintTest, SaysWhatHoldsTheButtonsOffAndWhatAPlusDoes) {
    player.LevelPoints = 0;
    EXPECT_EQ(Hint(), "en:skill_hint_no_points");
    player.LevelPoints = 1;
    EXPECT_EQ(Hint(), "en:skill_hint_first");
    player.Upgrade(2);
    // An upgrade spends points, so the count is set back to one. With the same single point as two
    // checks earlier, the skill already taken is what changes the hint.
    player.LevelPoints = 1;
    EXPECT_EQ(Hint(), "en:skill_hint_raise");
    player.LevelPoints = 0;
    EXPECT_EQ(Hint(), "en:skill_hint_no_points");
    settings.languageId = test::kPolish;
    EXPECT_EQ(Hint(), "pl:skill_hint_no_points");
}

}  // namespace
}  // namespace brivell
