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
#include "support/GoldenImage.h"

namespace {

// Width and height are twice those of the compared image: the shrink by 2 at the end of the test
// turns 512 x 320 into 256 x 160.
constexpr int kWindowWidth = 512, kWindowHeight = 320;  // drawn at this size, compared at half
constexpr int kTolerance = 3;

// One 64-unit square per image, each its own colour with a dark top-left mark.
std::unique_ptr<qw::QWTilesheet> markedSheet() {
    // A name's place in this list sets both its square's x and its colour. Inserting or reordering
    // names therefore recolours the squares after them, and the picture no longer agrees with the
    // committed image; new names belong at the end.
    const std::vector<std::string> names = {
        "missing_image", "starBlue", "buttonBlobby", "iconFwd", "iconPause", "iconPlay", "UI_ingame_timer_icon",
        "UI_ingame_moves_icon", "blackLosenge", "iconStar", "iconEmpty", "blueLosenge", "RedLosenge", "iconTick",
        "iconCross", "iconNextLevel", "iconNextLevelLocked", "iconMenu", "iconMusic", "iconSfx", "iconLock",
        "key_drag", "dpad_drag"};
    // The grid cursor's frames: clear squares, the cursor has no part in this picture.
    const std::vector<std::string> clear = {"cursor_Default_0001", "cursor_Holding_0001", "cursor_Error_0001",
                                            "cursor_Interact_0001", "cursor_PickUp_0001"};
    std::string xml = "<TextureAtlas>";
    // Both lists share one row of squares: 23 + 5 = 28 squares, so the bitmap is 1792 wide.
    const int count = static_cast<int>(names.size() + clear.size());
    auto image = std::make_shared<platform::BitmapData>(64 * count, 64, true, 0);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int x = 64 * static_cast<int>(i);
        xml += "<SubTexture name=\"" + names[i] + "\" x=\"" + std::to_string(x) + "\" y=\"0\" width=\"64\" height=\"64\"/>";
        // Opaque, with red and green stepping by odd factors modulo 256 so that neighbours differ
        // clearly. For i = 3 red is 291 % 256 = 35, green 159 and blue 255 - 33 = 222. Blue is not
        // wrapped: it stays positive up to i = 23, and a longer list needs another formula.
        const std::uint32_t colour = 0xFF000000u | ((i * 97u % 256u) << 16) | ((i * 53u % 256u) << 8) | (255u - i * 11u);
        image->fillRect(x, 0, 64, 64, colour);
        // The mark makes a flipped or turned square visible, which a plain colour would hide.
        image->fillRect(x, 0, 16, 16, 0xFF101010);
    }
    for (std::size_t i = 0; i < clear.size(); ++i) {
        // These follow the named squares, from x = 64 * 23 = 1472, and keep the zero fill the
        // bitmap was made with.
        const int x = 64 * static_cast<int>(names.size() + i);
        xml += "<SubTexture name=\"" + clear[i] + "\" x=\"" + std::to_string(x) + "\" y=\"0\" width=\"64\" height=\"64\"/>";
    }
    return displaytest::sheetFromXml(xml + "</TextureAtlas>", image);
}

}  // namespace

TEST(ResultsPanelGolden, ClearedOverTimeWithinMovesAndTheNextGroupLocked) {
    // The star count is static and outlives the scene, so it is kept here and put back once the
    // panel has been built and updated with 14.
    const int collected = game::StarCounter::collectedStarCount;
    game::StarCounter::collectedStarCount = 14;
    auto sheet = markedSheet();
    // The scene holds the sheet by plain pointer. Declared after the sheet, it is destroyed before
    // it.
    uitest::UiScene scene(9, kWindowWidth, kWindowHeight, std::string(MURKWIGGLE_FIXTURES) + "/ui/spine", sheet.get());
    game::LevelData& level = scene.core->levelData();
    // 25.5 s against a target of 20 misses the time, 4 moves against 5 meet the moves, so the
    // picture holds one row of each outcome.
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

    const auto actual = testutil::shrinkRender(target, kWindowWidth, kWindowHeight, 2);
    testutil::expectMatchesGolden(*actual, MURKWIGGLE_FIXTURES "/ui/results_panel.png",
                                  (std::filesystem::temp_directory_path() / "results_panel_actual.png").string(),
                                  kTolerance);
}
