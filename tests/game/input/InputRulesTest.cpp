/*
 * Pointer and key events are sent to a stage, and the input rules turn them into cursor moves,
 * pick-ups, placements, switch clicks, pause and fast forward on a small level built from text. A
 * frame ticks the clock, lets the input hub take in the new state and then runs the rules. The
 * tests read the result from the signals counted by the fixture and from the cursor, level, pause
 * and fast-forward data it shares with the rules. Mouse events act as soon as they are sent, while
 * keys and pointer moves wait for the next frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/device/screen/QWScreenInfo.h"
#include "framework/input/QWUserInput.h"
#include "framework/input/InputTestClock.h"
#include "game/ContentOffset.h"
#include "game/game/PauseData.h"
#include "game/game/SignalBox.h"
#include "game/game/fastforward/FastForwardData.h"
#include "game/game/input/CursorData.h"
#include "game/game/input/InputSystem.h"
#include "game/game/interactives/character/CharacterData.h"
#include "game/game/level/CurrentLevel.h"
#include "game/game/level/LevelData.h"
#include "game/game/level/LevelFile.h"
#include "game/game/level/TileTypeLibrary.h"
#include "game/game/ui/tutorial/TutorialData.h"
#include "platform/Event.h"
#include "platform/Stage.h"

using game::InputSystem;

namespace {

constexpr int KEY_UP = 38, KEY_RIGHT = 39, KEY_ACT = 32, KEY_FAST = 70, KEY_MENU = 27;

// Rows of one-letter tiles, border included; every cell gets variant 0.
std::string levelText(const std::vector<std::string>& rows, const char* start = "1,5") {
    std::string cells;
    for (const auto& row : rows)
        for (char c : row) cells += std::string(1, c) + "0";
    return "<level targetMoves=\"3\" targetTime=\"20\" tutorial=\"-1\">" + cells + "," + start + "," +
           std::to_string(rows[0].size()) + "," + std::to_string(rows.size()) + ",RIGHT</level>";
}

// Cells count from 0 at the top left: the arrow U is at (1, 1), a wall at (4, 1), the switch G at
// (7, 1) and the pill S at (2, 3).
const std::vector<std::string> GRID = {
    "BBBBBBBBB",
    "BUEEBEEGB",
    "BEEEEEEEB",
    "BESEEEEEB",
    "BEEEEEEEB",
    "BEEEEEEEB",
    "BBBBBBBBB",
};

struct Placed {
    int x, y;
    bool successful, blocked;
};

class InputRules : public ::testing::Test {
protected:
    static constexpr double SCALE = 0.5;  // pixels per design unit

    // The listeners are added here and not in build(), which a test may call again: they would
    // then count each signal twice.
    void SetUp() override {
        _box.placedTile.add([this](platform::Point p, game::TilePlacedInfo i) {
            placed.push_back({static_cast<int>(p.x), static_cast<int>(p.y), i.successful, i.blocked});
        });
        _box.pickedUpTile.add([this](platform::Point, bool) { ++pickUps; });
        _box.startedGame.add([this] { ++starts; });
        _box.activatedASwitch.add([this](int, int) { ++switches; });
        _box.pauseClicked.add([this] { ++pauseClicks; });
        build(GRID, 3);
    }

    // The document holds a single level, so it is loaded as 0 whatever levelIndex is; the index
    // only tells the rules which level they are in.
    void build(const std::vector<std::string>& rows, int levelIndex) {
        game::CurrentLevel::set_index(levelIndex);
        _document = game::LevelFile::parse("<data>" + levelText(rows) + "</data>");
        _level = game::LevelFile::load(*_document, 0);
        _cursor = std::make_unique<game::CursorData>(*_level);
        _character = std::make_unique<game::CharacterData>(*_level);
        _character->spriteReady = true;
        _input = std::make_unique<InputSystem>(_box, *_level, *_cursor, _fast, _pause, _tutorial, *_character);
        _input->setGridStart(0, 0);
        layout(1024, 640);
        // The frame below takes up this pointer move, so a test begins with the pointer at rest
        // and its keys are not competing with a moving mouse.
        pointAt(8, 8);  // a still pointer over the border ring
        frame();
        // Tests start with play under way; the one about the first action sets this back to true.
        _pause.isPreGamePaused = false;
    }

    // The screen metrics and content band for a window, as the shell computes them.
    void layout(double width, double height) {
        // The design height is fixed at 1536 units, so the scale follows from the window's height
        // alone: 640 / 1536 is about 0.417 pixels a unit.
        _screen.scaleRatio = height / 1536;
        _screen.localScreenRect = platform::Rectangle(0, 0, width / _screen.scaleRatio, 1536);
        const double logical = _screen.localScreenRect.width;
        // The band is never wider than 2950 units; in a wider window it is centred and the rest is
        // split between the two sides.
        _band.contentWidth = std::min(logical, 2950.0);
        _band.offsetX = logical > 2950 ? (logical - 2950) / 2 : 0;
    }

    // Uses the current scale, so after layout() the pointer has to be set again to stay on the
    // same design point.
    void pointAt(double designX, double designY) {
        _stage.setMousePosition(designX * _screen.scaleRatio, designY * _screen.scaleRatio);
    }
    // Aims at the middle of a 150-unit cell: (2, 3) gives (375, 525). Cells outside the grid work
    // too, -1 giving -75.
    void pointAtCell(int x, int y) { pointAt((x + 0.5) * 150, (y + 0.5) * 150); }
    void mouse(const char* type) {
        platform::MouseEvent e(type, _stage.mouseX(), _stage.mouseY());
        _stage.dispatchEvent(e);
    }
    void key(int code, bool down) {
        platform::KeyboardEvent e(down ? "keyDown" : "keyUp", code);
        _stage.dispatchEvent(e);
    }
    // One frame: the hub ages the states once, the rules run `steps` times (five under fast forward).
    void frame(int steps = 1) {
        _clock.tick();
        _hub.update();
        for (int i = 0; i < steps; ++i) _input->update();
    }
    // The first frame lets the rules see the pointer on the piece before the press, and the second
    // lets them see the target before the release. The closing click follows a release as on a
    // real stage, and must not place the piece again.
    void drag(int fromX, int fromY, int toX, int toY) {
        pointAtCell(fromX, fromY);
        frame();
        mouse("mouseDown");
        pointAtCell(toX, toY);
        frame();
        mouse("mouseUp");
        mouse("click");
    }
    std::string letter(int x, int y) { return _level->getTile(x, y)->tileName; }

    std::vector<Placed> placed;
    int pickUps = 0, starts = 0, switches = 0, pauseClicks = 0;

    platform::Stage _stage{1024, 640};
    InputTestClock _clock{16};
    qw::QWUserInput _hub{false, true, true, 1};
    qw::QWScreenInfo _screen{_stage};
    game::ContentOffset _band;
    game::TileTypeLibrary _library;
    game::SignalBox _box;
    game::FastForwardData _fast;
    game::PauseData _pause;
    game::TutorialData _tutorial;
    std::unique_ptr<pugi::xml_document> _document;
    std::unique_ptr<game::LevelData> _level;
    std::unique_ptr<game::CursorData> _cursor;
    std::unique_ptr<game::CharacterData> _character;
    // Declared last so that it is destroyed first, while the box, level, cursor and character it
    // was built on still exist.
    std::unique_ptr<InputSystem> _input;

public:
    InputRules() { qw::QWUserInput::loadControls("config/ControlMap.xml"); }
};

}  // namespace

// Halves round up: 8 and 7 columns both give 4, and 6 and 5 rows both give 3.
TEST_F(InputRules, CursorStartsAtTheRoundedUpCentre) {
    const std::vector<std::string> eightBySix = {"BBBBBBBB", "BEEEEEEB", "BEEEEEEB", "BEEEEEEB", "BEEEEEEB", "BBBBBBBB"};
    const std::vector<std::string> sevenByFive = {"BBBBBBB", "BEEEEEB", "BEEEEEB", "BEEEEEB", "BBBBBBB"};
    for (const auto* rows : {&eightBySix, &sevenByFive}) {
        // The default start (1, 5) would fall on the border of the six-row grid and outside the
        // five-row one.
        _document = game::LevelFile::parse("<data>" + levelText(*rows, "1,1") + "</data>");
        game::CursorData cursor(*game::LevelFile::load(*_document, 0));
        EXPECT_EQ(cursor.gridX, 4);
        EXPECT_EQ(cursor.gridY, 3);
    }
}

// A refused piece is still reported, with the cell it was aimed at and successful false, and goes
// back home. In the first level even an empty cell is refused unless it is (5, 3). An arrow facing
// a wall is placed but flagged as blocked; the pill in the same cell is not.
TEST_F(InputRules, PlacementRules) {
    struct Case {
        const char* what;
        int level, fromX, fromY, toX, toY;
        Placed expected;
        const char* home;  // the letter left on the home cell
    };
    const Case cases[] = {
        {"empty cell", 3, 1, 1, 2, 2, {2, 2, true, false}, "E"},
        {"occupied cell", 3, 1, 1, 2, 3, {2, 3, false, false}, "U"},
        {"border ring", 3, 1, 1, 0, 3, {0, 3, false, false}, "U"},
        {"beyond the grid", 3, 1, 1, -1, 4, {-1, 4, false, false}, "U"},
        {"first level, elsewhere", 0, 1, 1, 2, 2, {2, 2, false, false}, "U"},
        {"first level, its one cell", 0, 1, 1, 5, 3, {5, 3, true, false}, "E"},
        {"arrow at a wall", 3, 1, 1, 4, 2, {4, 2, true, true}, "E"},
        {"pill at a wall", 3, 2, 3, 4, 2, {4, 2, true, false}, "E"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        placed.clear();
        // The old rules refer to the level, cursor and character that build() replaces, so they
        // have to go first.
        _input.reset();
        build(GRID, c.level);
        drag(c.fromX, c.fromY, c.toX, c.toY);
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed[0].x, c.expected.x);
        EXPECT_EQ(placed[0].y, c.expected.y);
        EXPECT_EQ(placed[0].successful, c.expected.successful);
        EXPECT_EQ(placed[0].blocked, c.expected.blocked);
        EXPECT_EQ(letter(c.fromX, c.fromY), c.home);
        EXPECT_FALSE(_cursor->isHoldingTile);
        EXPECT_FALSE(_input->isDragging());
    }
}

// The piece stays in hand while the action key is down and is put down when it is released: taken
// at (1, 1), carried one cell right, dropped at (2, 1).
TEST_F(InputRules, KeysCarryAPieceAndClickSwitches) {
    _cursor->gridX = 1, _cursor->gridY = 1;
    key(KEY_ACT, true);
    frame();
    EXPECT_TRUE(_cursor->isHoldingTile);
    key(KEY_RIGHT, true);
    frame();
    key(KEY_RIGHT, false);
    key(KEY_ACT, false);
    frame();
    EXPECT_EQ(letter(2, 1), "U");
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_TRUE(placed[0].successful);

    // The row is still 1, so the cursor now stands on the switch at (7, 1).
    _cursor->gridX = 7;
    key(KEY_ACT, true);
    frame();
    EXPECT_EQ(switches, 1);
}

TEST_F(InputRules, OnePressActsOncePerFrameUnderFastForward) {
    const int x = _cursor->gridX;
    key(KEY_RIGHT, true);
    frame(5);
    EXPECT_EQ(_cursor->gridX, x + 1);
    key(KEY_MENU, true);
    frame(5);
    EXPECT_TRUE(_pause.isPaused);
    // Five toggles would also end paused, so only the click count shows that the key acted once.
    EXPECT_EQ(pauseClicks, 1);
}

TEST_F(InputRules, KeysDoNotActOnTheGridBehindAPanel) {
    _cursor->gridX = 1, _cursor->gridY = 1;
    _pause.isPaused = true;  // the pause, death or results panel is open
    key(KEY_ACT, true);
    key(KEY_RIGHT, true);
    frame();
    EXPECT_EQ(pickUps, 0);
    EXPECT_EQ(_cursor->gridX, 1);
    // The menu key is still read behind a panel, or the pause could not be ended from the
    // keyboard.
    key(KEY_MENU, true);
    frame();
    EXPECT_FALSE(_pause.isPaused);
}

TEST_F(InputRules, APickUpWhileCarryingKeepsTheCarriedPiece) {
    _cursor->gridX = 1, _cursor->gridY = 1;
    key(KEY_ACT, true);
    frame();
    pointAtCell(2, 3);  // the pill
    frame();
    mouse("mouseDown");
    // The count is still the one from the key: the press on the pill took nothing, so the arrow in
    // hand was not overwritten.
    EXPECT_EQ(pickUps, 1);
    EXPECT_EQ(letter(2, 3), "S");
    EXPECT_EQ(_level->carriedTile->tileName, "U");
}

TEST_F(InputRules, RestartEndsADragInProgress) {
    pointAtCell(1, 1);
    frame();
    mouse("mouseDown");
    ASSERT_TRUE(_input->isDragging());
    _input->restart(*_level);
    _cursor->restart(*_level);
    const int y = _cursor->gridY;
    // The cursor obeying a key again shows that the drag has ended and no longer holds the
    // keyboard off.
    key(KEY_UP, true);
    frame();
    EXPECT_EQ(_cursor->gridY, y - 1);
}

TEST_F(InputRules, AKeyReleaseIsNotLostWhileTheMouseMoves) {
    _cursor->gridX = 1, _cursor->gridY = 1;
    key(KEY_ACT, true);
    frame();
    key(KEY_ACT, false);
    // Release and pointer move fall in the same frame, so rules that skip keys while the mouse
    // moves would leave the piece in hand.
    pointAt(20, 20);  // moving, over the border ring
    frame();
    EXPECT_FALSE(_cursor->isHoldingTile);
    EXPECT_EQ(_level->carriedTile, nullptr);
    EXPECT_EQ(letter(1, 1), "U");
}

TEST_F(InputRules, FirstActionStartsTheLevelOnlyOnceTheCharacterIsReady) {
    _pause.isPreGamePaused = true;
    _character->spriteReady = false;
    _cursor->gridX = 1, _cursor->gridY = 1;
    key(KEY_ACT, true);
    frame();
    EXPECT_EQ(pickUps, 1);  // the action still acts
    EXPECT_EQ(starts, 0);
    key(KEY_ACT, false);
    frame();
    _character->spriteReady = true;
    key(KEY_RIGHT, true);  // cursor moves never start play
    frame();
    EXPECT_EQ(starts, 0);
    // Two more presses follow with the character ready, and only the first may start the level,
    // since it clears isPreGamePaused.
    key(KEY_ACT, true);
    frame();
    key(KEY_ACT, false);
    frame();
    key(KEY_ACT, true);
    frame();
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(_pause.isPreGamePaused);
}

TEST_F(InputRules, CornersFollowTheContentBandAtTwoWindowSizes) {
    struct Case {
        double width, height;  // window pixels
        double x, y;           // design units
        bool fast, pause;
    };
    // 1024x640: logical width 2457.6, band from 0. 3200x768: logical 6400, band from 1725 to 4675.
    const Case cases[] = {
        {1024, 640, 150, 1400, true, false},   {1024, 640, 250, 1400, false, false},
        {1024, 640, 2300, 1400, false, true},  {1024, 640, 2300, 1300, false, false},
        {3200, 768, 1900, 1400, true, false},  {3200, 768, 1950, 1400, false, false},
        {3200, 768, 4500, 1400, false, true},  {3200, 768, 4450, 1400, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.x << "," << c.y);
        layout(c.width, c.height);
        pointAt(c.x, c.y);
        frame();
        EXPECT_EQ(_fast.overButton, c.fast);
        EXPECT_EQ(_pause.overButton, c.pause);
        // The second click closes the pause again, so the next row starts unpaused.
        if (c.pause) {
            mouse("click");
            EXPECT_TRUE(_pause.isPaused);
            mouse("click");
            EXPECT_FALSE(_pause.isPaused);
        }
        if (c.fast) {
            mouse("mouseDown");
            EXPECT_TRUE(_fast.isActive);
            mouse("mouseUp");
            EXPECT_FALSE(_fast.isActive);
        }
    }
}

TEST_F(InputRules, FastForwardIsHeldAndPauseCanBeDisabled) {
    key(KEY_FAST, true);
    frame();
    EXPECT_TRUE(_fast.isActive);
    key(KEY_FAST, false);
    frame();
    EXPECT_FALSE(_fast.isActive);

    _input->disablePause();
    key(KEY_MENU, true);
    frame();
    EXPECT_FALSE(_pause.isPaused);
    layout(1024, 640);
    // This point is over the pause button in the corner test, so only disablePause() can keep
    // overButton false.
    pointAt(2300, 1400);
    frame();
    EXPECT_FALSE(_pause.overButton);
}

TEST_F(InputRules, TutorialGateBlocksGridActionsButReportsThem) {
    game::TutorialStepInfo step;
    step.mouseAllowed = false;
    _tutorial.inProgress = true;
    // The tutorial data keeps a pointer to this local, so it must live through every frame and
    // event below.
    _tutorial.currentStep = &step;
    std::vector<std::pair<int, int>> reported;
    _box.tutorialActionPressed.add([&](int x, int y) { reported.emplace_back(x, y); });
    _cursor->gridX = 7, _cursor->gridY = 1;
    key(KEY_ACT, true);
    frame();
    EXPECT_EQ(switches, 0);
    pointAtCell(1, 1);
    frame();
    mouse("mouseDown");
    mouse("mouseUp");
    mouse("click");
    EXPECT_EQ(pickUps, 0);
    // One entry for each attempt: the key on the switch, then press, release and click on the
    // arrow together, although neither changed the grid.
    EXPECT_EQ(reported, (std::vector<std::pair<int, int>>{{7, 1}, {1, 1}}));
}
