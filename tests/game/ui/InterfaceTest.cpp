#include <gtest/gtest.h>

#include "framework/spine/skeleton/Skeleton.h"
#include "game/game/SignalBox.h"
#include "game/game/ui/PauseButton.h"
#include "game/game/ui/pause/PausePanel.h"
#include "game/game/ui/tutorial/TutorialView.h"
#include "game/ui/UiScene.h"

using uitest::UiScene;

TEST(Interface, BuildsAndDrawsALevelWithATutorial) {
    UiScene scene(0);
    for (int i = 0; i < 3; ++i) scene.frame();
    ASSERT_NE(scene.ui->tutorialView(), nullptr);
    EXPECT_FALSE(scene.ui->pausePanel().visible);
    EXPECT_EQ(scene.ui->tutorialView()->shownText(), "This is a Murkwiggle.\nIt walks all on its own!");
}
