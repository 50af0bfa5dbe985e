// A fresh save through the splash and the home screen into the first level, by the play input.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <pugixml.hpp>

#include "e2e/support/GameDriver.h"
#include "e2e/support/GameLook.h"

namespace {

using e2e::GameDriver;
using e2e::GameLook;
using e2e::WorkDir;

TEST(StartToPlay, FreshSaveGoesFromSplashThroughHomeIntoTheFirstLevel) {
    WorkDir dir;
    ASSERT_FALSE(std::filesystem::exists(dir.saveFile()));
    GameDriver driver;
    GameLook look(driver);
    EXPECT_TRUE(look.splashShown());
    EXPECT_TRUE(std::filesystem::exists(dir.saveFile())) << "a fresh save is written at start-up";

    ASSERT_TRUE(look.enterPlay());
    EXPECT_EQ(look.levelIndex(), 0);

    pugi::xml_document save;
    ASSERT_TRUE(save.load_file(dir.saveFile().c_str()));
    EXPECT_STREQ(save.first_child().child("levels").attribute("lastplayed").value(), "0");
}

}  // namespace
