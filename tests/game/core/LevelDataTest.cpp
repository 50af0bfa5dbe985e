/*
 * Checks how level text becomes a LevelData and which levels LevelFile turns down. A level's text
 * holds two characters per cell, row by row, then the start cell, width, height and heading, and
 * optionally the background digits and a list split at colons. The fixture's make() builds
 * LevelData directly from such text, with a save and a localisation document beside it. The tests
 * of the refusals go through LevelFile::load instead, which adds the checks and names the level in
 * its error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/user/QWUserData.h"
#include "game/Localisation.h"
#include "game/game/level/LevelData.h"
#include "game/game/level/LevelFile.h"
#include "game/game/level/LevelFileError.h"
#include "game/game/level/TileTypeLibrary.h"
#include "game/support/LevelText.h"
#include "platform/Assets.h"

using namespace game;
using game_test::levelElement;

namespace {

class LevelDataTest : public ::testing::Test {
protected:
    TileTypeLibrary library;

    // Calls the constructor, not LevelFile::load, so levels that the checks would refuse can still
    // be built, such as one with three "W" cells. The documents are members and outlive the
    // returned level, but the next make() replaces their content.
    std::unique_ptr<LevelData> make(const std::string& levelXml, const std::string& save = "",
                                     const std::string& localisation = "") {
        doc = LevelFile::parse("<data>" + levelXml + "</data>");
        saveDoc.load_string(save.c_str());
        locDoc.load_string(localisation.c_str());
        return std::make_unique<LevelData>(*doc, 0, saveDoc, locDoc);
    }
    std::unique_ptr<pugi::xml_document> doc;
    pugi::xml_document saveDoc, locDoc;
};

const std::vector<std::string> kSmallRoom = {"BBBBB", "BEEXB", "BBBBB"};

}  // namespace

TEST_F(LevelDataTest, DepthPerRowCountsDrawSlotsOfAllButWallsHolesEmptiesAndArrows) {
    // Six cells in two rows of three: B, S, G above M, E, U.
    auto level = make("<level>B0S0G0M0E0U0,0,0,3,2,NONE</level>");
    EXPECT_EQ(level->arrowCount(), 2);
    EXPECT_EQ(level->depthPerRow(), (std::vector<int>{2, 4, 4}));
    // The 6 equals the 2 of arrowCount plus the row's 4. Row 9 does not exist and leaves the 2
    // alone.
    EXPECT_EQ(level->getPlayerDepth(1), 6);
    EXPECT_EQ(level->getPlayerDepth(9), 2);
}

TEST_F(LevelDataTest, ReadsAttributesAndOptionalFields) {
    auto plain = make("<level targetMoves=\"4\" targetTime=\" 0x10\">" + game_test::levelText(kSmallRoom, 1, 1, "RIGHT") +
                      "</level>");
    EXPECT_EQ(plain->tutorialIndex, 0);  // no attribute reads as 0, not "none"
    EXPECT_EQ(plain->targetMoves, 4);
    // The number may have a blank in front and may be hexadecimal: 0x10 is 16.
    EXPECT_EQ(plain->targetTime, 16);
    // Without a background field each cell falls back to "0".
    EXPECT_EQ(plain->getTile(2, 1)->bgTile, "0");
    EXPECT_TRUE(plain->monsterBitInfo.empty());
    EXPECT_EQ(plain->startDirection, "RIGHT");

    auto decorated = make("<level tutorial=\"-1\">" + game_test::levelText(kSmallRoom, 1, 1, "RIGHT") +
                          ",012345678901234,</level>");
    EXPECT_EQ(decorated->tutorialIndex, -1);
    // The digits follow the cells row by row: (2, 1) in a grid 5 wide is index 1 * 5 + 2 = 7,
    // which holds the digit 7.
    EXPECT_EQ(decorated->getTile(2, 1)->bgTile, "7");
    // The field is present but empty, which gives a list of one empty entry; without the field the
    // list itself is empty.
    EXPECT_EQ(decorated->monsterBitInfo, (std::vector<std::string>{""}));

    auto shortBg = make("<level>" + game_test::levelText(kSmallRoom, 1, 1, "RIGHT") + ",012,a:b</level>");
    EXPECT_EQ(shortBg->getTile(2, 0)->bgTile, "2");
    // Index 3 lies past the three digits given, so the cell gets an empty string, not the "0" used
    // when the whole field is absent.
    EXPECT_EQ(shortBg->getTile(3, 0)->bgTile, "");
    EXPECT_EQ(shortBg->monsterBitInfo, (std::vector<std::string>{"a", "b"}));
}

TEST_F(LevelDataTest, ReadsSavedResultsAndTitleOfItsIndex) {
    const std::string level = levelElement(kSmallRoom, 1, 1, "RIGHT", 5, 10);
    struct Case { const char* entry; bool cleared, time, moves; };
    // The targets are 5 moves and 10 s. The fraction is dropped, so 5.9 moves count as 5 and meet
    // the target. The cleared mark must be exactly "true" in small letters, and a missing or
    // unreadable number never counts as beaten.
    for (const Case& c : std::vector<Case>{
             {"cleared=\"true\" bestTime=\"10\" bestMoves=\"5.9\"", true, true, true},
             {"cleared=\"True\" bestTime=\"11\" bestMoves=\"6\"", false, false, false},
             {"cleared=\"true\"", true, false, false},
             {"cleared=\"false\" bestTime=\"x\" bestMoves=\"99999\"", false, false, false}}) {
        auto l = make(level, std::string("<data><levels><level ") + c.entry + "/></levels></data>",
                      "<data><text><levelTitles><levelTitle>Salt &amp; Stone</levelTitle></levelTitles></text></data>");
        EXPECT_EQ(l->hasBeenCleared, c.cleared) << c.entry;
        EXPECT_EQ(l->hasBeatenTime, c.time) << c.entry;
        EXPECT_EQ(l->hasBeatenMoves, c.moves) << c.entry;
        // The XML entity is already decoded when the title is read.
        EXPECT_EQ(l->title, "Salt & Stone");
    }
    auto unsaved = make(level);
    EXPECT_FALSE(unsaved->hasBeenCleared);
    EXPECT_EQ(unsaved->title, "");
}

TEST_F(LevelDataTest, WithoutDocumentsGivenReadsTheGameSaveAndLanguage) {
    qw::QWUserData userData;
    ASSERT_TRUE(userData.xml().load_string(
        "<data><levels><level/><level cleared=\"true\" bestTime=\"9\" bestMoves=\"7\"/></levels></data>"));
    // The localisation document is static. The destructor restores it on every way out of the
    // test, including an ASSERT that returns early.
    struct KeepLanguage {
        pugi::xml_document saved;
        KeepLanguage() { saved.reset(Localisation::localisationXml); }
        ~KeepLanguage() { Localisation::localisationXml.reset(saved); }
    } keep;
    ASSERT_TRUE(Localisation::localisationXml.load_string(
        "<data><text><levelTitles><levelTitle>One</levelTitle><levelTitle>Two</levelTitle></levelTitles></text></data>"));
    const std::string level = levelElement(kSmallRoom, 1, 1, "RIGHT", 5, 10);
    auto file = LevelFile::parse("<data>" + level + level + "</data>");
    // Loading index 1 with entries that differ from index 0 shows that the save and the title are
    // read at the level's own position.
    auto second = LevelFile::load(*file, 1);
    EXPECT_TRUE(second->hasBeenCleared);
    EXPECT_TRUE(second->hasBeatenTime);
    // The 7 saved moves miss the target of 5, while 9 s meets the 10 s.
    EXPECT_FALSE(second->hasBeatenMoves);
    EXPECT_EQ(second->title, "Two");
}

TEST_F(LevelDataTest, CellRecordsKeepVariantDurationAndOrigin) {
    // The middle row reads B, T with period 5, T with period A, U, E, B, at x = 0 to 5.
    auto level = make("<level>" + std::string("B0B0B0B0B0B0") + "B0T5TAU0E0B0" + "B0B0B0B0B0B0" + ",1,1,6,3,NONE</level>");
    ASSERT_EQ(level->timerTiles.size(), 2u);
    EXPECT_EQ(level->timerTiles[0]->duration, 5);
    // "A" is no number, so the duration is NaN here; LevelFile::load refuses such a level.
    EXPECT_TRUE(std::isnan(level->timerTiles[1]->duration));
    EXPECT_EQ(level->getTile(2, 1)->tileVariant, "A");
    EXPECT_TRUE(level->getTile(3, 1)->isActive);

    TileInfo* arrow = level->getTile(3, 1);
    level->pickUpTile(3, 1);
    // The cell object itself is moved, not copied: the pointer taken before the pick-up is the
    // carried tile.
    EXPECT_EQ(level->carriedTile.get(), arrow);
    const TileInfo* hole = level->getTile(3, 1);
    // The place left behind gets a new floor cell with the default background and no variant.
    EXPECT_EQ(hole->tileName, "E");
    EXPECT_EQ(hole->bgTile, "0");
    EXPECT_FALSE(hole->tileVariant.has_value());
    // Puts the carried piece back where it came from and leaves nothing carried.
    level->replaceCarriedTile();
    EXPECT_EQ(level->getTile(3, 1), arrow);
    EXPECT_EQ(level->carriedTile, nullptr);

    level->pickUpTile(3, 1);
    level->placeTile(4, 1);
    EXPECT_EQ(level->getTile(4, 1), arrow);
    // Placing a piece elsewhere does not change its recorded origin: it lies at x = 4 and still
    // has startX 3.
    EXPECT_EQ(arrow->startX, 3);

    const TileInfo* timer = level->getTile(2, 1);
    level->placeTile(2, 1);  // nothing carried: the cell stays as it is
    EXPECT_EQ(level->getTile(2, 1), timer);
    // A read-only level hands out read-only cells.
    static_assert(std::is_same_v<decltype(std::declval<const LevelData&>().getTile(0, 0)), const TileInfo*>);
}

TEST_F(LevelDataTest, ReadsOutsideTheGridAnswerNoCell) {
    auto level = make(levelElement(kSmallRoom, 1, 1, "RIGHT"));
    // The room is 5 x 3, so 5 and 3 are the first values past the edge. Each coordinate must be
    // checked by itself: a flat index would take (5, 0) for the cell (0, 1).
    for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {5, 0}, {0, 3}, {1000, 1000}})
        EXPECT_EQ(level->getTile(x, y), nullptr) << x << "," << y;
    EXPECT_NE(level->getTile(4, 2), nullptr);
}

TEST_F(LevelDataTest, FindsTheTopmostCellOfTheRightmostColumn) {
    auto none = make(levelElement(kSmallRoom, 1, 1, "RIGHT"));
    // The position (-1, -1) means that no cell has the letter, so callers have to check for it
    // before using the result.
    EXPECT_EQ(none->findGridPositionOfTile("W"), platform::Point(-1, -1));
    // The letter is at (2, 2), (5, 1) and (5, 2). The rightmost column decides first, then the
    // upper cell in it.
    auto two = make("<level>" + game_test::levelText({"BBBBBBB", "BBEBBWB", "BBWBBWB", "BBBBBBB"}, 2, 1, "DOWN") + "</level>");
    EXPECT_EQ(two->findGridPositionOfTile("W"), platform::Point(5, 1));
}

TEST_F(LevelDataTest, RefusesLevelsTheRulesCannotPlay) {
    struct Case { std::string level; const char* what; };
    // Each level breaks one rule, and the text beside it is the part of the message that names the
    // rule. For the first, 3 x 3 cells of two characters need 18, but only three cells are given.
    // Sizes are bounded on each side separately: 20 x 3 is too wide, 5 x 11 too high. A missing
    // number in the text reads as 0, as in "70000000 x 0".
    const std::vector<Case> cases = {
        {"<level>B0B0B0,1,1,3,3,UP</level>", "cell codes hold 6 characters, 18 needed"},
        {levelElement({"BBBBB", "BEAXB", "BBBBB"}, 1, 1, "RIGHT"), "no tile kind for the letter \"A\""},
        {levelElement({"BBBBB", "BEEXE", "BBBBB"}, 1, 1, "RIGHT"), "open border"},
        {levelElement({"BBBBB", "BEEXB", "BBGBB"}, 1, 1, "RIGHT"), "switch \"G\" on the outer ring"},
        {levelElement({"BBBBB", "BEEXB", "BBT2BB"}, 1, 1, "RIGHT"), "switch \"T\" on the outer ring"},
        {levelElement({"BBMBB", "BEEXB", "BBBBB"}, 1, 1, "RIGHT"), "switch \"M\" on the outer ring"},
        {levelElement({"BBBBB", "BEEXB", "BRBBB"}, 1, 1, "RIGHT"), "movable piece \"R\" on the outer ring"},
        {levelElement({"BBBBBBB", "BEWWYXB", "BBBBBBB"}, 1, 1, "RIGHT"), "more than one \"W\""},
        {levelElement({"BBBBBBB", "BEWYYXB", "BBBBBBB"}, 1, 1, "RIGHT"), "more than one \"Y\""},
        {levelElement({"BBBBBB", "BEWEXB", "BBBBBB"}, 1, 1, "RIGHT"), "\"W\" without \"Y\""},
        {levelElement({"BBBBB", "BEEXB", "BBT0BB", "BBBBB"}, 1, 1, "RIGHT"), "period \"0\" is not a positive number"},
        {"<level>B0B0B0B0B0"
         "B0E0TAX0B0"
         "B0B0B0B0B0,1,1,5,3,NONE</level>", "period \"A\" is not a positive number"},
        {levelElement({"BBBBBBB", "BEYBEXB", "BBBBBBB", "BWBBBBB", "BBBBBBB"}, 1, 1, "RIGHT"),
         "teleport \"W\" at (1, 3) is walled in"},
        {levelElement(kSmallRoom, 1, 1, "RIGHT", 99, 10), "targets 99 moves, 10 s"},
        {levelElement(kSmallRoom, 1, 1, "RIGHT", 3, 120), "targets 3 moves, 120 s"},
        {"<level targetMoves=\"1\" targetTime=\"1\" tutorial=\"-1\">\n  " + game_test::levelText(kSmallRoom, 1, 1, "RIGHT") +
             "</level>", "blanks around it"},
        {levelElement(kSmallRoom, 1, 1, "SIDEWAYS"), "start heading \"SIDEWAYS\""},
        {levelElement(kSmallRoom, 1, 1, "UP"), "leads into the impassable cell (1, 0)"},
        {levelElement(kSmallRoom, 0, 1, "RIGHT"), "start cell (0, 1) is not passable"},
        {levelElement(kSmallRoom, 7, 1, "RIGHT"), "start cell (7, 1) lies outside the grid"},
        {"<level>,0,0,0,0,NONE</level>", "grid size 0 x 0 holds no cells"},
        // Sizes beyond the screen are refused before anything is allocated for them.
        {"<level>,,,70000000</level>", "grid size 70000000 x 0 is larger than the screen shows (19 x 10 at most)"},
        {"<level>B0,1,1,2147483647,2147483647,UP</level>", "grid size 2147483647 x 2147483647 is larger"},
        {"<level>B0,1,1,20,3,UP</level>", "grid size 20 x 3 is larger"},
        {"<level>B0,1,1,5,11,UP</level>", "grid size 5 x 11 is larger"},
    };
    for (const Case& c : cases) {
        auto doc = LevelFile::parse("<data>" + c.level + "</data>");
        try {
            LevelFile::load(*doc, 0);
            // The failure is recorded without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.level;
        } catch (const LevelFileError& e) {
            const std::string message = e.what();
            // With position 0, rfind can match only at the very start, so the message has to begin
            // with the file, the level's name and its index.
            EXPECT_EQ(message.rfind("level/Levels.xml: level 1-1 (index 0): ", 0), 0u) << message;
            EXPECT_NE(message.find(c.what), std::string::npos) << message;
        }
    }
    // The unchanged small room loads, so the refusals above come from what each case alters in it.
    auto doc = LevelFile::parse("<data>" + levelElement(kSmallRoom, 1, 1, "RIGHT") + "</data>");
    EXPECT_NO_THROW(LevelFile::load(*doc, 0));
    EXPECT_THROW(
        {
            try {
                LevelFile::load(*doc, 1);
            } catch (const LevelFileError& e) {
                EXPECT_STREQ(e.what(), "level/Levels.xml: level 1-2 (index 1): no such level in the file");
                // Thrown on so that EXPECT_THROW also sees it: the inner catch checks the text,
                // the outer one that the exception is thrown at all.
                throw;
            }
        },
        LevelFileError);
    // Text that is not well-formed XML is refused by parse itself, before a level is looked for.
    EXPECT_THROW(LevelFile::parse("<data><level>"), LevelFileError);
}

TEST_F(LevelDataTest, EveryShippedLevelPassesTheChecks) {
    auto doc = LevelFile::read();
    // ASSERT, because the loop below relies on the count: with fewer levels each missing index
    // would report a failure of its own.
    ASSERT_EQ(LevelFile::levelCount(*doc), 80);
    for (int i = 0; i < 80; ++i) EXPECT_NO_THROW(LevelFile::load(*doc, i)) << "level " << i;
}
