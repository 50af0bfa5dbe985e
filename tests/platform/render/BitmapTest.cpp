#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Application.h"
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
    EXPECT_EQ(ctx.batches(), 1);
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
    ctx.resetBatches();
    bitmap.render(ctx, platform::Matrix(), 1);
    EXPECT_EQ(ctx.batches(), 0);
}

// A sheet image keeps only its texture once the running game's renderer has it: the size stays,
// the game still draws it, and nothing reads or writes the freed pixels.
TEST(BitmapData, ReleasedPixelsLeaveTheGamesTextureAndTheSize) {
    auto image = std::make_shared<BitmapData>(8, 4, true, 0xFF00FF00);
    testutil::RenderTarget other(8, 8);
    {
        // With no game running, marking it keeps the pixels; another renderer (a test's own
        // target) leaves them alone too.
        auto unmarked = std::make_shared<BitmapData>(8, 4, true, 0xFF00FF00);
        unmarked->releasePixelsOnceUploaded();
        ASSERT_NE(unmarked->texture(other.renderer()), nullptr);
        EXPECT_TRUE(unmarked->hasPixels());
    }
    platform::Application app{platform::ApplicationConfig{}};
    ASSERT_NE(image->texture(other.renderer()), nullptr);
    // Marked while the game runs: uploaded to its renderer after the next frame, the pixels freed.
    image->releasePixelsOnceUploaded();
    EXPECT_TRUE(image->hasPixels());
    app.step();
    EXPECT_FALSE(image->hasPixels());
    SDL_Texture* texture = image->texture(app.renderer());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(image->width(), 8);
    EXPECT_EQ(image->height(), 4);
    EXPECT_EQ(image->getPixel32(1, 1), 0u);
    image->setPixel32(1, 1, 0xFFFFFFFF);
    image->fillRect(0, 0, 8, 4, 0xFFFFFFFF);
    EXPECT_FALSE(image->savePng((std::filesystem::temp_directory_path() / "released.png").string()));
    // It cannot be made again for another renderer, and asking does not cost the game its own.
    EXPECT_EQ(image->texture(other.renderer()), nullptr);
    EXPECT_EQ(image->texture(app.renderer()), texture);

    SDL_SetRenderDrawColor(app.renderer(), 0, 0, 0, 255);
    SDL_RenderClear(app.renderer());
    platform::RenderContext ctx(app.renderer());
    image->drawTo(ctx, platform::Matrix(), 1, false);
    Uint32 pixel = 0;
    const SDL_Rect at{2, 2, 1, 1};
    ASSERT_EQ(SDL_RenderReadPixels(app.renderer(), &at, SDL_PIXELFORMAT_ARGB8888, &pixel, 4), 0);
    EXPECT_EQ(pixel & 0xFFFFFF, 0x00FF00u);

    // Images not marked keep their pixels.
    auto kept = std::make_shared<BitmapData>(2, 2);
    ASSERT_NE(kept->texture(app.renderer()), nullptr);
    EXPECT_TRUE(kept->hasPixels());
}

// A large sheet is uploaded a part at a time over several calls, or the rest at once when it is
// drawn first; either way every row lands where it belongs.
TEST(BitmapData, ASheetUploadedInPartsHasEveryRowInPlace) {
    platform::Application app{platform::ApplicationConfig{}};
    // 1024 wide: a part is 1024 rows; each row its own colour.
    const auto rows = [] {
        auto image = std::make_shared<BitmapData>(1024, 2600, true, 0);
        for (int y = 0; y < 2600; ++y) image->fillRect(0, y, 1024, 1, 0xFF000000u | static_cast<std::uint32_t>(y * 97));
        return image;
    };
    const auto expectRows = [&](BitmapData& image, const char* how) {
        SDL_Texture* texture = image.texture(app.renderer());
        ASSERT_NE(texture, nullptr) << how;
        EXPECT_FALSE(image.hasPixels()) << how;
        for (const int y : {0, 1023, 1024, 2047, 2048, 2599}) {
            SDL_SetRenderDrawColor(app.renderer(), 0, 0, 0, 255);
            SDL_RenderClear(app.renderer());
            const SDL_Rect from{500, y, 1, 1}, to{3, 3, 1, 1};
            SDL_RenderCopy(app.renderer(), texture, &from, &to);
            Uint32 pixel = 0;
            ASSERT_EQ(SDL_RenderReadPixels(app.renderer(), &to, SDL_PIXELFORMAT_ARGB8888, &pixel, 4), 0);
            EXPECT_EQ(pixel & 0xFFFFFF, static_cast<std::uint32_t>(y * 97) & 0xFFFFFF) << how << ", row " << y;
        }
    };
    auto parts = rows();
    parts->releasePixelsOnceUploaded();
    for (int call = 0; call < 2; ++call) {
        BitmapData::uploadPending(app.renderer(), 0);
        EXPECT_TRUE(parts->hasPixels()) << "after part " << call + 1;
    }
    BitmapData::uploadPending(app.renderer(), 0);
    EXPECT_FALSE(parts->hasPixels()) << "all three parts";
    expectRows(*parts, "in parts");

    auto drawnEarly = rows();
    drawnEarly->releasePixelsOnceUploaded();
    BitmapData::uploadPending(app.renderer(), 0);
    expectRows(*drawnEarly, "one part, then drawn");
}
