// The results panel drawn headless with a sheet of plain marked squares, compared with a
// committed image: where each part stands and which image each row shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/display/DisplayTestSupport.h"
#include "game/StarCounter.h"
#include "game/game/level/LevelData.h"
#include "game/game/score/ScoreData.h"
#include "game/ui/UiScene.h"
#include "platform/RenderContext.h"
#include "platform/Sprite.h"
#include "platform/render/RenderTarget.h"

namespace {

constexpr int kWindowWidth = 512, kWindowHeight = 320;  // drawn at this size, compared at half
constexpr int kTolerance = 3;

// One 64-unit square per image, each its own colour with a dark top-left mark.
std::unique_ptr<qw::QWTilesheet> markedSheet() {
    const std::vector<std::string> names = {
        "missing_image", "starBlue", "buttonBlobby", "iconFwd", "iconPause", "iconPlay", "UI_ingame_timer_icon",
        "UI_ingame_moves_icon", "blackLosenge", "iconStar", "iconEmpty", "blueLosenge", "RedLosenge", "iconTick",
        "iconCross", "iconNextLevel", "iconNextLevelLocked", "iconMenu", "iconMusic", "iconSfx", "iconLock",
        "key_drag", "dpad_drag"};
    // The grid cursor's frames: clear squares, the cursor has no part in this picture.
    const std::vector<std::string> clear = {"cursor_Default_0001", "cursor_Holding_0001", "cursor_Error_0001",
                                            "cursor_Interact_0001", "cursor_PickUp_0001"};
    std::string xml = "<TextureAtlas>";
    const int count = static_cast<int>(names.size() + clear.size());
    auto image = std::make_shared<platform::BitmapData>(64 * count, 64, true, 0);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int x = 64 * static_cast<int>(i);
        xml += "<SubTexture name=\"" + names[i] + "\" x=\"" + std::to_string(x) + "\" y=\"0\" width=\"64\" height=\"64\"/>";
        const std::uint32_t colour = 0xFF000000u | ((i * 97u % 256u) << 16) | ((i * 53u % 256u) << 8) | (255u - i * 11u);
        image->fillRect(x, 0, 64, 64, colour);
        image->fillRect(x, 0, 16, 16, 0xFF101010);
    }
    for (std::size_t i = 0; i < clear.size(); ++i) {
        const int x = 64 * static_cast<int>(names.size() + i);
        xml += "<SubTexture name=\"" + clear[i] + "\" x=\"" + std::to_string(x) + "\" y=\"0\" width=\"64\" height=\"64\"/>";
    }
    return displaytest::sheetFromXml(xml + "</TextureAtlas>", image);
}

int channelDifference(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return worst;
}

}  // namespace

TEST(ResultsPanelGolden, ClearedOverTimeWithinMovesAndTheNextGroupLocked) {
    const int collected = game::StarCounter::collectedStarCount;
    game::StarCounter::collectedStarCount = 14;
    auto sheet = markedSheet();
    uitest::UiScene scene(9, kWindowWidth, kWindowHeight, std::string(MURKWIGGLE_FIXTURES) + "/ui/spine", sheet.get());
    game::LevelData& level = scene.core->levelData();
    level.targetTime = 20;
    level.targetMoves = 5;
    level.hasBeenCleared = true;
    level.hasBeatenMoves = true;
    scene.core->scoreData().timeTakenSeconds = 25.5;
    scene.core->scoreData().movesTaken = 4;
    scene.ui->levelComplete();
    scene.frame();
    game::StarCounter::collectedStarCount = collected;

    testutil::RenderTarget target(kWindowWidth, kWindowHeight);
    target.clear(0x202830);
    platform::RenderContext ctx(target.renderer());
    scene.ui->renderSprite().render(ctx, platform::Matrix(), 1.0);

    constexpr int W = kWindowWidth / 2, H = kWindowHeight / 2;
    platform::BitmapData actual(W, H, false);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            std::uint32_t sum[3] = {0, 0, 0};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const std::uint32_t p = target.pixel(2 * x + dx, 2 * y + dy);
                    for (int c = 0; c < 3; ++c) sum[c] += (p >> (8 * c)) & 0xFF;
                }
            actual.setPixel32(x, y, 0xFF000000u | ((sum[2] / 4) << 16) | ((sum[1] / 4) << 8) | (sum[0] / 4));
        }
    }

    const std::string goldenPath = MURKWIGGLE_FIXTURES "/ui/results_panel.png";
    const std::string actualPath = (std::filesystem::temp_directory_path() / "results_panel_actual.png").string();
    if (!std::filesystem::exists(goldenPath)) {
        actual.savePng(actualPath);
        FAIL() << "no golden image; this render is in " << actualPath;
    }
    auto golden = platform::BitmapData::fromFile(goldenPath);
    ASSERT_EQ(golden->width(), W);
    ASSERT_EQ(golden->height(), H);
    int worst = 0, badPixels = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int diff = channelDifference(golden->getPixel32(x, y), actual.getPixel32(x, y));
            worst = std::max(worst, diff);
            if (diff > kTolerance) ++badPixels;
        }
    if (badPixels > 0) actual.savePng(actualPath);
    EXPECT_EQ(badPixels, 0) << "worst channel difference " << worst << "; this render is in " << actualPath;
}
