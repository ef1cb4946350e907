/*
 * Shows a notice in a headless scene and counts frames until its timer hides it. Each showing must
 * get the full time, whatever was counted before.
 */
#include "world/ActiveFalse_timer.h"

#include <gtest/gtest.h>

#include "platform/Headless.h"
#include "platform/Scene.h"

namespace brivell {
namespace {

class ActiveFalseTimerTest : public testing::Test {
protected:
    HeadlessPlatform device;
    Scene scene{device.platform()};
    SceneObject& notice = scene.Create("notice");
    ActiveFalse_timer& timer = notice.Add<ActiveFalse_timer>();

    void SetUp() override {
        // Hidden before the scene begins, so that the first count starts when a test shows the
        // notice.
        notice.SetActive(false);
        scene.Begin();
    }
    // Runs whole tenths of a second.
    void Run(int tenths) {
        for (int i = 0; i < tenths; ++i)
            scene.RunFrame(0.1f);
    }
};

TEST_F(ActiveFalseTimerTest, HidesTimeSecondsAfterEachShowing) {
    EXPECT_FLOAT_EQ(timer.time, 4);
    Run(100);  // second 10
    notice.SetActive(true);
    // 3.9 seconds, then 4.1 with the next two frames: the checks stay clear of 4 itself, where
    // summed tenths may round to either side.
    Run(39);
    EXPECT_TRUE(notice.activeSelf());
    Run(2);  // second 14
    EXPECT_FALSE(notice.activeSelf());
    Run(59);  // second 20
    notice.SetActive(true);
    Run(39);
    EXPECT_TRUE(notice.activeSelf());
    Run(2);  // second 24
    EXPECT_FALSE(notice.activeSelf());
}

TEST_F(ActiveFalseTimerTest, HiddenByOthersAndShownAgainCountsAnew) {
    notice.SetActive(true);
    Run(30);
    notice.SetActive(false);
    notice.SetActive(true);  // within one frame
    // Had the first 3 seconds still counted, the notice would be gone after 1 more.
    Run(39);
    EXPECT_TRUE(notice.activeSelf());
    Run(2);
    EXPECT_FALSE(notice.activeSelf());
}

}  // namespace
}  // namespace brivell
