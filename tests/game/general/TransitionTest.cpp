// The loading curtain over a small skeleton of its own and a sheet with the images it names.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <string>

#include "../shell/LinkedAssets.h"
#include "framework/application/QWApplicationInfo.h"
#include "framework/device/screen/QWScreenInfo.h"
#include "framework/display/RootLayers.h"
#include "framework/display/drawtiles/QWTilesheet.h"
#include "framework/spine/display/SpineBoneTextField.h"
#include "framework/spine/skeleton/Skeleton.h"
#include "framework/spine/skeleton/Slot.h"
#include "framework/text/QWFontLibrary.h"
#include "framework/time/UpdateTime.h"
#include "game/Localisation.h"
#include "game/ViewMask.h"
#include "game/general/Transition.h"
#include "platform/BitmapData.h"
#include "platform/Clock.h"
#include "platform/Stage.h"
#include "platform/TextField.h"

namespace {

// "In" drops the panel over 0.5 s; "Out" lifts it and sends the caption's bone away.
const char* SKELETON = R"({
  "bones": [{"name": "root"}, {"name": "panel", "parent": "root", "y": -2000},
            {"name": "text losenge", "parent": "root"},
            {"name": "pips", "parent": "root", "y": 100}],
  "slots": [{"name": "panel", "bone": "panel", "attachment": "panel"},
            {"name": "loader_pip0", "bone": "pips", "attachment": "loader_pipSmall"},
            {"name": "loader_pip1", "bone": "pips", "attachment": "loader_pipSmall"},
            {"name": "loader_pip2", "bone": "pips", "attachment": "loader_pipSmall"},
            {"name": "loader_pip3", "bone": "pips", "attachment": "loader_pipSmall"}],
  "skins": {"default": {
    "panel": {"panel": {}},
    "loader_pip0": {"loader_pipSmall": {}, "loader_pipBig": {}},
    "loader_pip1": {"loader_pipSmall": {}, "loader_pipBig": {}},
    "loader_pip2": {"loader_pipSmall": {}, "loader_pipBig": {}},
    "loader_pip3": {"loader_pipSmall": {}, "loader_pipBig": {}}}},
  "animations": {
    "In": {"bones": {"panel": {"translate": [{"time": 0, "y": 0}, {"time": 0.5, "y": 2000}]}}},
    "Out": {"bones": {"panel": {"translate": [{"time": 0, "y": 2000}, {"time": 0.5, "y": 0}]},
                      "text losenge": {"translate": [{"time": 0, "y": 0}, {"time": 0.5, "y": -3000}]}}}}
})";

// The image names must match the attachments in SKELETON. The panel fills the left half of the 16
// by 8 bitmap, and the two pips stand at x 8 and 12.
std::unique_ptr<qw::QWTilesheet> titleSheet() {
    pugi::xml_document atlas;
    atlas.load_string(R"(<TextureAtlas>
        <SubTexture name="panel" x="0" y="0" width="8" height="8"/>
        <SubTexture name="loader_pipSmall" x="8" y="0" width="4" height="4"/>
        <SubTexture name="loader_pipBig" x="12" y="0" width="4" height="4"/></TextureAtlas>)");
    return std::make_unique<qw::QWTilesheet>(std::make_shared<platform::BitmapData>(16, 8), atlas);
}

// Gives each test a skeleton file of its own, a stage, English texts and a clock that moves only
// when frame() advances it. The skeleton is a constructor argument so that a derived fixture can
// swap it and keep the rest.
class TransitionTest : public ::testing::Test {
protected:
    explicit TransitionTest(const char* skeleton = SKELETON)
        : _assets({{game::Transition::SKELETON_FILE, std::string(skeleton)}}), _root(_assets.path()) {}
    void SetUp() override {
        // The override comes before the new UpdateTime, so that time is measured on the test's
        // clock from the start.
        platform::setTimerOverride([this] { return _clockMs; });
        qw::UpdateTime::resetForTests();
        _time = std::make_unique<qw::UpdateTime>();
        _time->start(_stage);
        _screen = std::make_unique<qw::QWScreenInfo>(_stage);
        _screen->testScreen();
        game::Localisation::loadLocalisation("en");
        _sheet = titleSheet();
    }
    // UpdateTime keeps static state, so it is reset here as well as in SetUp. The timer override
    // captures this fixture and must be lifted before the fixture is gone.
    void TearDown() override {
        _time.reset();
        qw::UpdateTime::resetForTests();
        platform::setTimerOverride({});
    }
    // One frame of the given length: the curtain reads the step measured at the frame before.
    void frame(game::Transition& curtain, int ms = 100) {
        curtain.update();
        _clockMs += ms;
        // The clock has already moved on, so the time step measured in this dispatch is ms long;
        // the curtain sees it in the next call of frame().
        _stage.dispatchEnterFrame();
    }
    std::string pipImage(game::Transition& curtain, int i) {
        return curtain.skeleton()->getSlotByName("loader_pip" + std::to_string(i))->imageName.value_or("");
    }

    // Declared before _root, which is built from its path.
    testsupport::LinkedAssets _assets;
    testsupport::LinkedAssets::Root _root;
    platform::Stage _stage{1024, 640};
    qw::QWApplicationInfo _info{"Test", "1", 60, 2048, 1536, true, 2};
    int _clockMs = 1000;
    std::unique_ptr<qw::UpdateTime> _time;
    std::unique_ptr<qw::QWScreenInfo> _screen;
    std::unique_ptr<qw::QWTilesheet> _sheet;
};

TEST_F(TransitionTest, ClosesOnceOpensAndTakesItsCaptionAlongWhenGone) {
    game::Transition curtain;
    // Nothing to show before a sheet: only the view mask is raised.
    EXPECT_THROW(curtain.startIn(), std::logic_error);
    // Unlike startIn, these three calls must work without a sheet, and the mask still has to reach
    // its slot.
    curtain.startOut();
    curtain.update();
    curtain.bringToFront();
    EXPECT_EQ(qw::RootLayers::slotOf(curtain.viewMask()), qw::RootSlot::ViewMask);

    curtain.setTileSheet(*_sheet);
    auto other = titleSheet();
    // The second sheet is destroyed before the curtain at the end of the test, so the curtain must
    // not hold on to it.
    curtain.setTileSheet(*other);  // kept from the first call
    int covered = 0;
    curtain.inComplete.add([&covered] { ++covered; });
    curtain.startIn();
    platform::DisplayObjectContainer& root = _stage.root();
    // Curtain, caption, mask: the three topmost children, in that order.
    const int n = root.numChildren();
    EXPECT_EQ(root.getChildIndex(curtain.renderSprite()), n - 3);
    EXPECT_EQ(root.getChildIndex(curtain.loadingText()->onScreenObject()), n - 2);
    EXPECT_EQ(root.getChildIndex(&curtain.viewMask()), n - 1);
    EXPECT_TRUE(curtain.loadingText()->visible());

    frame(curtain, 100);
    // First shown: pip 0 rests, pip 1 is the big one.
    EXPECT_EQ(pipImage(curtain, 0), game::Transition::PIP_SMALL);
    EXPECT_EQ(pipImage(curtain, 1), game::Transition::PIP_BIG);
    // "In" lasts 0.5 s, five steps of 100 ms, and each update runs one frame behind the clock.
    // Eight more frames therefore leave some room, and the loop ends as soon as the signal
    // arrives.
    for (int i = 0; i < 8 && covered == 0; ++i) frame(curtain, 100);
    EXPECT_EQ(covered, 1);
    EXPECT_TRUE(curtain.isIn());
    // inComplete marks the moment of closing; a curtain that stays closed must not send it again
    // in later frames.
    for (int i = 0; i < 3; ++i) frame(curtain, 100);
    EXPECT_EQ(covered, 1);

    curtain.startOut();
    for (int i = 0; i < 10 && curtain.isShown(); ++i) frame(curtain, 100);
    EXPECT_FALSE(curtain.isShown());
    EXPECT_FALSE(curtain.loadingText()->visible());
    // Hidden: the pips stand still.
    const int pip = curtain.currentPipIndex();
    // Two frames are needed because the first update still reads the 100 ms step from the loop
    // above; the second is the one that sees 300 ms.
    frame(curtain, 300);
    frame(curtain, 300);
    EXPECT_EQ(curtain.currentPipIndex(), pip);
    // Opening and hiding must not send inComplete either.
    EXPECT_EQ(covered, 1);

    // Shown again: the caption comes back, in the language of the moment and in its font.
    std::unique_ptr<qw::QWFontLibrary> fonts;
    // Creates a font library only if there is none yet; the lines below reach it through access in
    // either case.
    if (qw::QWFontLibrary::access == nullptr) fonts = std::make_unique<qw::QWFontLibrary>();
    // Font 0 may belong to a library that outlives this test, so its value is remembered and, if
    // there was one, put back at the end.
    const std::optional<std::string> previousFont = qw::QWFontLibrary::access->getFont(0);
    for (const char* code : {"es", "jp"}) {
        SCOPED_TRACE(code);
        // What a language change in the settings does to the texts and to font 0.
        game::Localisation::loadLocalisation(code);
        qw::QWFontLibrary::access->replaceFont(0, platform::Font::registerFont(game::Localisation::fontLocation));
        // The caption was first shown in English, so startIn has to fetch text and font again. In
        // the second round the curtain has not been sent out since the first, and startIn must
        // refresh the caption even so.
        curtain.startIn();
        EXPECT_TRUE(curtain.loadingText()->visible());
        EXPECT_EQ(curtain.loadingText()->textField->text(), game::Localisation::generalText("loading"));
        EXPECT_EQ(curtain.loadingText()->textField->defaultTextFormat().font, qw::QWFontLibrary::access->getFont(0));
    }
    // The texts are static, so the last language of the loop would otherwise carry over into later
    // tests.
    game::Localisation::loadLocalisation("en");
    if (previousFont) qw::QWFontLibrary::access->replaceFont(0, *previousFont);
}

TEST_F(TransitionTest, SomethingAddedOnTopEndsBelowTheCurtainNextFrame) {
    game::Transition curtain;
    curtain.setTileSheet(*_sheet);
    curtain.startIn();
    platform::Sprite intruder;
    _stage.root().addChild(&intruder);
    // addChild placed the sprite above the curtain; a single update, with no new startIn, has to
    // restore the order.
    frame(curtain, 16);
    EXPECT_LT(_stage.root().getChildIndex(&intruder), _stage.root().getChildIndex(curtain.renderSprite()));
    // The sprite is local and the stage belongs to the fixture, so it must leave the root before
    // it is destroyed.
    _stage.root().removeChild(&intruder);
}

// Swaps in a skeleton that has the caption's bone and both animations but no slots, so that the
// first pip slot is what the curtain finds missing.
class BrokenTransitionTest : public TransitionTest {
protected:
    BrokenTransitionTest() : TransitionTest(R"({"bones": [{"name": "text losenge"}], "slots": [],
        "animations": {"In": {}, "Out": {}}})") {}
};

TEST_F(BrokenTransitionTest, ASkeletonWithoutThePipsIsRefusedNamingTheFile) {
    // Stands outside the try because construction alone must succeed: the skeleton is refused only
    // when the sheet is set.
    game::Transition curtain;
    try {
        curtain.setTileSheet(*_sheet);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        // Compares the whole message: it has to name the skeleton file by its asset path, without
        // the temporary root, and the first slot that is missing.
        EXPECT_EQ(std::string(e.what()), "spine/transition/skeleton.json: missing slot \"loader_pip0\"");
    }
}

}  // namespace
