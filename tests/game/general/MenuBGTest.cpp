// The menu backdrop over small sheets holding the images it names.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <memory>

#include "framework/application/QWApplicationInfo.h"
#include "framework/device/screen/QWScreenInfo.h"
#include "framework/display/QWSprite.h"
#include "framework/display/drawtiles/QWTilesheet.h"
#include "game/ContentOffset.h"
#include "game/general/AllCornerBlobViews.h"
#include "game/general/AllSpinningClouds.h"
#include "game/general/CornerBlobView.h"
#include "game/general/MenuBG.h"
#include "platform/BitmapData.h"
#include "platform/Stage.h"

namespace {

// Builds a sheet over a 16 by 8 bitmap, just wide enough for two 8 by 8 images side by side. The
// atlas document ends with this function, so the sheet must not refer to it afterwards.
std::unique_ptr<qw::QWTilesheet> sheet(const char* atlasText) {
    pugi::xml_document atlas;
    atlas.load_string(atlasText);
    return std::make_unique<qw::QWTilesheet>(std::make_shared<platform::BitmapData>(16, 8), atlas);
}

TEST(MenuBG, StaysInTheContentBandFollowsResizesAndLeavesNothingBehind) {
    platform::Stage stage(2560, 1080);  // wider than the content band
    qw::QWApplicationInfo info("Test", "1", 60, 2048, 1536, true, 2);
    qw::QWScreenInfo screen(stage);
    screen.testScreen();
    game::ContentOffset band;
    auto menuSheet = sheet(R"(<TextureAtlas><SubTexture name="cornerBlobs" x="0" y="0" width="8" height="8"/>
        <SubTexture name="orange" x="8" y="0" width="8" height="8"/></TextureAtlas>)");
    auto titleSheet = sheet(R"(<TextureAtlas><SubTexture name="cloud_red" x="0" y="0" width="8" height="8"/>
        <SubTexture name="cloud_green" x="8" y="0" width="8" height="8"/></TextureAtlas>)");

    // Both sheets are declared before the backdrop and so outlive it.
    auto backdrop = std::make_unique<game::MenuBG>(*menuSheet, *titleSheet, true);
    platform::DisplayObjectContainer& root = stage.root();
    platform::Sprite screenContent;
    root.addChild(&screenContent);
    // addChild has just put the screen's content on top of everything, so the two layers have to
    // be sorted around it again.
    backdrop->resetLayerIndexes(false);
    // Clouds under the screen, blobs over it.
    EXPECT_LT(root.getChildIndex(backdrop->cloudsRenderSprite()), root.getChildIndex(&screenContent));
    EXPECT_GT(root.getChildIndex(backdrop->bubblesRenderSprite()), root.getChildIndex(&screenContent));

    backdrop->update();
    // An offset above 0 proves that the band is narrower than the window; at 0 the checks below
    // would only test the window's edges.
    const double left = band.offsetX, right = band.offsetX + band.contentWidth;
    ASSERT_GT(left, 0);
    for (const auto& cloud : backdrop->clouds()->clouds()) {
        EXPECT_GT(cloud->local().x, left);
        EXPECT_LT(cloud->local().x, right);
    }
    // Blobs may sit exactly on the band's edges, while the clouds above must lie strictly inside.
    for (const auto& blob : backdrop->cornerBlobs()->blobs()) {
        EXPECT_GE(blob->local().x, left);
        EXPECT_LE(blob->local().x, right);
    }
    // A narrower window lays everything out again inside the new band.
    stage.setSize(1024, 640);
    backdrop->update();
    // Reads the band afresh, since left and right still hold the values for the wide window.
    EXPECT_LT(backdrop->clouds()->clouds()[1]->local().x, band.offsetX + band.contentWidth);

    // Fetched before destroy() so that they can be looked up in the root afterwards, where -1
    // means no longer a child.
    platform::Sprite* clouds = backdrop->cloudsRenderSprite();
    platform::Sprite* bubbles = backdrop->bubblesRenderSprite();
    backdrop->destroy();
    EXPECT_EQ(root.getChildIndex(clouds), -1);
    EXPECT_EQ(root.getChildIndex(bubbles), -1);
    stage.setSize(2560, 1080);  // no longer reaches the backdrop
    backdrop.reset();
    // The content is destroyed before the stage, so it leaves the root while it is still alive.
    root.removeChild(&screenContent);
}

}  // namespace
