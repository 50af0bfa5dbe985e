// Every quit control of the level select ends the program: the quit button under the pointer,
// the keyboard's second action key and the pad's B button.
#include <gtest/gtest.h>

#include <SDL.h>

#include "e2e/support/GameData.h"
#include "e2e/support/GameDriver.h"
#include "e2e/support/GameLook.h"
#include "framework/spine/display/SpineBoneHitArea.h"
#include "framework/spine/skeleton/Attachment.h"
#include "framework/spine/skeleton/Skeleton.h"
#include "game/screens/LevelSelectScreen.h"
#include "game/screens/levelselect/LevelSelectView.h"
#include "platform/Application.h"
#include "platform/Sprite.h"

namespace {

using e2e::GameDriver;
using e2e::GameLook;
using e2e::WorkDir;

enum class QuitBy { Pointer, Key, Pad };

TEST(LevelSelectQuit, EachQuitControlEndsTheProgram) {
    for (QuitBy by : {QuitBy::Pointer, QuitBy::Key, QuitBy::Pad}) {
        SCOPED_TRACE(by == QuitBy::Pointer ? "quit button" : by == QuitBy::Key ? "key Z" : "pad B");
        WorkDir dir;
        e2e::seedSave(dir.saveFile(), 3);  // some progress: play on the title leads to the level select
        GameDriver driver;
        GameLook look(driver);
        ASSERT_TRUE(driver.waitFor("the title", [&] { return look.screenName() == "home" && look.screenReady(); }, 1800));
        driver.pressKey(SDLK_SPACE);
        ASSERT_TRUE(look.waitForScreen("levelSelect"));
        driver.step(30);  // the buttons come in
        ASSERT_FALSE(driver.application().quitRequested());

        switch (by) {
            case QuitBy::Pointer: {
                auto* screen = dynamic_cast<game::LevelSelectScreen*>(look.screen());
                ASSERT_NE(screen, nullptr);
                game::LevelSelectView& view = *screen->view();
                qw::SpineBoneHitArea* area = view.hitArea("quit_hitArea");
                const qw::Attachment* box = view.skeleton().findAttachment("quit_hitArea");
                ASSERT_TRUE(area != nullptr && area->getSprite() != nullptr && box != nullptr && box->points != nullptr);
                // The middle of the box, in the area's own space (the file's y points up).
                platform::Point middle;
                for (const platform::Point& p : *box->points)
                    middle = platform::Point(middle.x + p.x / box->points->size(), middle.y - p.y / box->points->size());
                ASSERT_TRUE(look.clickButton("quit", *area->getSprite(), middle));
                break;
            }
            case QuitBy::Key: driver.pressKey(SDLK_z); break;
            case QuitBy::Pad: driver.pressPad(SDL_CONTROLLER_BUTTON_B); break;
        }
        EXPECT_TRUE(driver.waitFor("the program to end", [&] { return driver.application().quitRequested(); }, 120));
        EXPECT_EQ(driver.application().exitStatus(), 0);
    }
}

}  // namespace
