#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Assets.h"
#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/RenderContext.h"
#include "platform/render/RenderTarget.h"

using platform::AssetError;
using platform::Assets;
using platform::BitmapData;

namespace {

// Points the asset root at the fixtures for one test and restores it afterwards.
class FixtureRoot {
public:
    FixtureRoot() : _saved(Assets::root()) { Assets::setRoot(MURKWIGGLE_FIXTURES); }
    ~FixtureRoot() { Assets::setRoot(_saved); }

private:
    std::string _saved;
};

std::string errorOf(const std::string& relativePath) {
    try {
        BitmapData::fromAsset(relativePath);
    } catch (const AssetError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(BitmapData, LoadErrorsNameThePath) {
    FixtureRoot root;
    EXPECT_EQ(errorOf("render/missing.png"), "render/missing.png: file not found");
    const std::string unreadable = errorOf("render/not-an-image.png");
    EXPECT_EQ(unreadable.rfind("render/not-an-image.png: ", 0), 0u) << unreadable;
    EXPECT_GT(unreadable.size(), std::string("render/not-an-image.png: ").size());
}

TEST(BitmapData, PixelsSurviveAPngRoundTrip) {
    BitmapData image(3, 2, true, 0x00000000);
    image.setPixel32(0, 0, 0xFFFF0000);
    image.setPixel32(2, 1, 0x8000FF00);
    const auto path = (std::filesystem::temp_directory_path() / "murkwiggle-bitmap-test.png").string();
    ASSERT_TRUE(image.savePng(path));
    const auto loaded = BitmapData::fromFile(path);
    std::filesystem::remove(path);
    ASSERT_EQ(loaded->width(), 3);
    ASSERT_EQ(loaded->height(), 2);
    EXPECT_EQ(loaded->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(loaded->getPixel32(2, 1), 0x8000FF00u);
    EXPECT_EQ(loaded->getPixel32(1, 0) >> 24, 0u);
    EXPECT_EQ(loaded->getPixel32(5, 5), 0u);  // outside
}

TEST(BitmapData, OpaqueImagesIgnoreAlpha) {
    BitmapData image(2, 2, false, 0x00123456);
    EXPECT_EQ(image.getPixel32(1, 1), 0xFF123456u);
    image.setPixel32(0, 0, 0x00ABCDEF);
    EXPECT_EQ(image.getPixel32(0, 0), 0xFFABCDEFu);
}

TEST(Bitmap, DrawsItsImageWhereItsTransformSays) {
    auto data = std::make_shared<BitmapData>(4, 4, true, 0xFFFF0000);
    data->fillRect(2, 0, 2, 4, 0xFF0000FF);  // right half blue
    platform::Bitmap bitmap(data);
    bitmap.x = 10;
    bitmap.y = 5;
    bitmap.scaleX = 2;
    testutil::RenderTarget target(32, 32);
    target.clear();
    platform::RenderContext ctx(target.renderer());
    bitmap.render(ctx, platform::Matrix(), 1);
    EXPECT_EQ(ctx.drawCalls(), 1);
    EXPECT_EQ(target.pixel(11, 6), 0xFF0000u);
    EXPECT_EQ(target.pixel(16, 8), 0x0000FFu);
    EXPECT_EQ(target.pixel(9, 6), 0u);
    EXPECT_EQ(target.pixel(18, 6), 0u);
    EXPECT_EQ(target.pixel(12, 9), 0u);

    // A changed image is uploaded again before the next draw.
    data->fillRect(0, 0, 4, 4, 0xFF00FF00);
    target.clear();
    bitmap.render(ctx, platform::Matrix(), 1);
    EXPECT_EQ(target.pixel(11, 6), 0x00FF00u);

    bitmap.visible = false;
    ctx.resetDrawCalls();
    bitmap.render(ctx, platform::Matrix(), 1);
    EXPECT_EQ(ctx.drawCalls(), 0);
}
