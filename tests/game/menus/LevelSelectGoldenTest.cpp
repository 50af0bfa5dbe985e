// The level select as the player sees it at 1024 x 640 with the shipped art, skeleton and
// fonts, after its intro, compared at quarter size with a committed image: the card, the level
// name inside its strip, the thumbnail, the achievements, the pips with their stars and
// selection, the arrows, the locked badge and the labels on the play and quit buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "game/Localisation.h"
#include "game/StarCounter.h"
#include "game/menus/MenuRig.h"
#include "game/screens/levelselect/LevelSelectData.h"
#include "game/screens/levelselect/LevelSelectSignalBox.h"
#include "game/screens/levelselect/LevelSelectSystem.h"
#include "game/screens/levelselect/LevelSelectView.h"
#include "platform/BitmapData.h"
#include "platform/RenderContext.h"
#include "platform/render/RenderTarget.h"
#include "support/GoldenImage.h"

namespace {

constexpr int kShrink = 4;     // 1024 x 640 compared as 256 x 160
constexpr int kTolerance = 3;  // per channel, after averaging

}  // namespace

TEST(LevelSelectGolden, SecondLevelOfTheFirstGroupWithSixStars) {
    // Level 0 with three stars, level 1 with two, level 2 with one: six in all, the next group
    // still closed. The selection starts on level 1.
    const std::string save =
        "<data><options><language current=\"en\"/></options><levels lastplayed=\"1\">"
        "<level cleared=\"true\" beatTime=\"true\" bestTime=\"1\" beatMoves=\"true\" bestMoves=\"1\"/>"
        "<level cleared=\"true\" beatTime=\"false\" bestTime=\"99999\" beatMoves=\"true\" bestMoves=\"1\"/>"
        "<level cleared=\"true\" beatTime=\"false\" bestTime=\"99999\" beatMoves=\"false\" bestMoves=\"99999\"/>"
        "</levels></data>";
    MenuRig rig(save, false);
    // Levels, titles and achievement wording of the test's own, so the picture does not follow
    // level design or the translations.
    std::string levels = "<data>";
    for (int i = 0; i < 80; ++i)
        levels += "<level targetTime=\"" + std::to_string(10 + i) + "\" targetMoves=\"" + std::to_string(2 + i) +
                  "\">B0B0B0B0B0B0B0B0B0S0E0E0U0E0X0B0B0E0J0E0W0H0D0B0B0B0B0B0B0B0B0B0,1,0,8,4</level>";
    pugi::xml_document levelDocument, saveDocument;
    levelDocument.load_string((levels + "</data>").c_str());
    saveDocument.load_string(save.c_str());
    using L = game::Localisation;
    const std::vector<std::string> titles = L::levelNames;
    const std::string texts[] = {L::achievementString1, L::achievementPreNumberString2, L::achievementString2,
                                 L::achievementPreNumberString3, L::achievementString3};
    L::levelNames = {"First Steps", "Two Ways Round"};
    L::achievementString1 = "Clear it";
    L::achievementPreNumberString2 = "Within";
    L::achievementString2 = " moves or fewer";
    L::achievementPreNumberString3 = "Within";
    L::achievementString3 = " seconds";
    // The metrics of a 1024 x 640 window: the design height of 1536 fills it.
    const int width = static_cast<int>(rig.stage.stageWidth()), height = static_cast<int>(rig.stage.stageHeight());
    rig.screen.scaleRatio = height / 1536.0;
    rig.screen.localScreenRect = platform::Rectangle(0, 0, width / rig.screen.scaleRatio, 1536);
    rig.band.onResize();
    game::LevelSelectSignalBox box;
    auto data = std::make_unique<game::LevelSelectData>(1, levelDocument, saveDocument);
    game::LevelSelectSystem system(*data, box);
    game::LevelSelectView view(*rig.menuSheet, *data, box, *rig.gameUiSheet);
    ASSERT_EQ(game::StarCounter::collectedStarCount, 6);
    for (int i = 0; i < 90; ++i) {  // past the intro
        rig.tick();
        view.update();
    }
    L::levelNames = titles;
    L::achievementString1 = texts[0];
    L::achievementPreNumberString2 = texts[1];
    L::achievementString2 = texts[2];
    L::achievementPreNumberString3 = texts[3];
    L::achievementString3 = texts[4];

    testutil::RenderTarget target(width, height);
    target.clear(0x7A1020);
    platform::RenderContext ctx(target.renderer());
    rig.stage.root().render(ctx, platform::Matrix(), 1.0);

    const auto actual = testutil::shrinkRender(target, width, height, kShrink);
    testutil::expectMatchesGolden(*actual, MURKWIGGLE_FIXTURES "/menus/level_select.png",
                                  (std::filesystem::temp_directory_path() / "level_select_actual.png").string(),
                                  kTolerance);
}
