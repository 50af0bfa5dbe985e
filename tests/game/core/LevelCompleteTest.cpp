/*
 * Checks what finishing a level writes to the save, the star counter and the trace. A test puts
 * three entries into the save document with save(), then clear() loads level 1 against that save
 * and hands it with a score to LevelCompleteSystem, which does its work on construction. The
 * results are read back from the same document through attr() and levelsAttr(), or from the file
 * on disk through savedFile(). The star count, the level index and the trace sink are global, so
 * the fixture sets them up and puts them back around each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/user/QWUserData.h"
#include "framework/user/TempWorkDir.h"
#include "game/StarCounter.h"
#include "game/game/LevelCompleteSystem.h"
#include "game/game/level/CurrentLevel.h"
#include "game/game/level/LevelFile.h"
#include "game/game/level/TileTypeLibrary.h"
#include "game/game/score/ScoreData.h"
#include "game/support/LevelRunner.h"
#include "game/support/LevelText.h"
#include "platform/Trace.h"

using namespace game;

namespace {

// The stored 99999 loses against the results used here, so a first clear replaces it.
const char* kFresh = "cleared=\"false\" bestTime=\"99999\" beatTime=\"false\" bestMoves=\"99999\" beatMoves=\"false\"";
const char* kPerfect = "cleared=\"true\" bestTime=\"5\" beatTime=\"true\" bestMoves=\"1\" beatMoves=\"true\"";

// A save of three levels in a temporary working directory; level 1 is played, with a
// time target of 10 s and a move target of 5.
class LevelCompleteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both values are static and outlive the fixture; TearDown needs the old ones.
        stars = StarCounter::collectedStarCount;
        index = CurrentLevel::get_index();
        StarCounter::collectedStarCount = 0;
        CurrentLevel::set_index(1);
        platform::setTraceSink([this](const std::string& line) { traces.push_back(line); });
        const std::string level = game_test::levelElement({"BBBBB", "BEEXB", "BBBBB"}, 1, 1, "RIGHT", 5, 10);
        // Three equal levels match the three save entries, and index 1 has a neighbour on each
        // side.
        levels = LevelFile::parse("<data>" + level + level + level + "</data>");
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it is taken out before the fixture is
        // destroyed.
        platform::setTraceSink({});
        StarCounter::collectedStarCount = stars;
        CurrentLevel::set_index(index);
    }

    void save(const std::string& first, const std::string& second, const std::string& third) {
        // The text goes into the document in memory only. The file appears when
        // LevelCompleteSystem writes it.
        const std::string text = "<data><levels><level " + first + "/><level " + second + "/><level " + third +
                                 "/></levels></data>";
        ASSERT_TRUE(userData.xml().load_string(text.c_str()));
    }
    // Clears level 1 with the given result; the level model reads the save as the game does.
    void clear(double seconds, double moves) {
        // The level is loaded anew for each clear, so its beaten flags come from what the save
        // holds now, not from an earlier clear.
        auto level = LevelFile::load(*levels, 1, qw::QWUserData::getXml());
        ScoreData score;
        score.timeTakenSeconds = seconds;
        score.movesTaken = moves;
        // A temporary is enough, as nothing is called on the system after its constructor.
        LevelCompleteSystem(score, *level);
    }
    std::string attr(const char* name) {
        // The sibling after the first entry is index 1, the level played. A missing node or
        // attribute reads as an empty string in pugixml, so nothing is thrown here.
        return qw::QWUserData::getXml().child("data").child("levels").child("level").next_sibling().attribute(name).value();
    }
    std::string levelsAttr(const char* name) {
        return qw::QWUserData::getXml().child("data").child("levels").attribute(name).value();
    }
    std::string savedFile() {
        // If no file was written the stream stays closed and the result is an empty string.
        std::ifstream in(qw::QWUserData::SAVE_FILE_NAME);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Members are built in this order and destroyed in reverse, so the temporary directory is
    // there before the save data and goes after it.
    TempWorkDir dir;
    TileTypeLibrary library;
    qw::QWUserData userData;
    std::unique_ptr<pugi::xml_document> levels;
    std::vector<std::string> traces;
    int stars = 0, index = 0;
};

}  // namespace

TEST_F(LevelCompleteTest, FirstClearWritesResultsAndEarnsThreeStarsAndAReplayNoClearStar) {
    save(kFresh, kFresh, kFresh);
    game_test::LevelRunner runner(game_test::levelElement({"BBBBB", "BEEXB", "BBBBB"}, 1, 1, "RIGHT", 5, 10));
    ASSERT_EQ(runner.run("").result, game_test::RunOutcome::Cleared);
    runner.score().timeTakenSeconds = 9.5;  // stands for a real clear's time
    LevelCompleteSystem(runner.score(), runner.level());

    EXPECT_EQ(attr("cleared"), "true");
    EXPECT_EQ(attr("bestTime"), "9.5");
    EXPECT_EQ(attr("beatTime"), "true");
    EXPECT_EQ(attr("bestMoves"), "0");
    EXPECT_EQ(attr("beatMoves"), "true");
    // One star for the first clear, one for 9.5 s against the 10 s target and one for 0 moves
    // against 5.
    EXPECT_EQ(StarCounter::collectedStarCount, 3);
    EXPECT_TRUE(runner.level().hasBeatenTime && runner.level().hasBeatenMoves);
    EXPECT_NE(savedFile().find("bestTime=\"9.5\""), std::string::npos);

    clear(8, 0);  // faster, both targets already beaten: nothing more to earn
    EXPECT_EQ(StarCounter::collectedStarCount, 3);
    // The best time still improves when there is no star left to earn.
    EXPECT_EQ(attr("bestTime"), "8");
}

TEST_F(LevelCompleteTest, StarsOnlyForTargetsMetAndWholeUnitsDecideTheBest) {
    struct Case {
        const char* before;
        double seconds, moves;
        const char *bestTime, *beatTime, *bestMoves, *beatMoves;
        int stars;
    };
    // Times are compared after dropping the fraction. 10.9 counts as 10 and meets the target, 11
    // does not; 12.75 ties with 12.2 and replaces it, while 13.1 is worse than 12.75. In the last
    // case 3 s would meet the target, yet without a stored number neither the time mark nor its
    // star is given.
    const std::vector<Case> cases = {
        {kFresh, 10.9, 6, "10.9", "true", "6", "false", 2},  // 10 s target met by the floor
        {kFresh, 11, 5, "11", "false", "5", "true", 2},
        {"cleared=\"true\" bestTime=\"12.2\" beatTime=\"false\" bestMoves=\"7\" beatMoves=\"false\"", 12.75, 7, "12.75",
         "false", "7", "false", 0},  // a tie on whole seconds replaces the best
        {"cleared=\"true\" bestTime=\"12.75\" beatTime=\"false\" bestMoves=\"7\" beatMoves=\"false\"", 13.1, 8, "12.75",
         "false", "7", "false", 0},
        {"cleared=\"true\" bestTime=\"none\" beatTime=\"false\" bestMoves=\"7\" beatMoves=\"false\"", 3, 2, "none",
         "false", "2", "true", 1},  // no stored number: never replaced
    };
    for (const Case& c : cases) {
        // The played entry sits in the middle; a write to a neighbour would leave the expected
        // values missing there.
        save(kFresh, c.before, kFresh);
        StarCounter::collectedStarCount = 0;
        clear(c.seconds, c.moves);
        EXPECT_EQ(attr("bestTime"), c.bestTime) << c.before << " " << c.seconds;
        EXPECT_EQ(attr("beatTime"), c.beatTime) << c.before << " " << c.seconds;
        EXPECT_EQ(attr("bestMoves"), c.bestMoves) << c.before << " " << c.moves;
        EXPECT_EQ(attr("beatMoves"), c.beatMoves) << c.before << " " << c.moves;
        EXPECT_EQ(StarCounter::collectedStarCount, c.stars) << c.before;
    }
}

TEST_F(LevelCompleteTest, AllLevelMarksFollowTheLastClear) {
    // Level 1 starts out fresh in all three rounds, so the marks can be right only if its own
    // result is stored before the entries are examined.
    save(kPerfect, kFresh, kFresh);
    clear(3, 1);
    EXPECT_EQ(levelsAttr("allCleared"), "");
    EXPECT_EQ(traces.back(), "checkAllCleared(): Found not cleared level.");

    save(kPerfect, kFresh, "cleared=\"true\" bestTime=\"50\" beatTime=\"false\" bestMoves=\"1\" beatMoves=\"true\"");
    clear(3, 1);
    EXPECT_EQ(levelsAttr("allCleared"), "true");
    // The third entry is cleared but missed its time, so the mark for all perfect is not written
    // at all, rather than written as false.
    EXPECT_EQ(levelsAttr("allPerfect"), "");
    EXPECT_EQ(traces.back(), "checkAllCleared(): Perfect:,false");

    save(kPerfect, kFresh, kPerfect);
    clear(3, 1);
    EXPECT_EQ(levelsAttr("allCleared"), "true");
    EXPECT_EQ(levelsAttr("allPerfect"), "true");
    // The marks reach the file too, not just the document in memory.
    EXPECT_NE(savedFile().find("allPerfect=\"true\""), std::string::npos);
}

TEST_F(LevelCompleteTest, MissingSaveEntryIsReportedBeforeAnyChange) {
    // The save has an entry for index 0 only, while index 1 is played. The error must come before
    // a star is counted or the file is written, so that a failed clear leaves both as they were.
    ASSERT_TRUE(userData.xml().load_string("<data><levels><level cleared=\"false\"/></levels></data>"));
    EXPECT_THROW(clear(3, 1), std::runtime_error);
    EXPECT_EQ(StarCounter::collectedStarCount, 0);
    EXPECT_EQ(savedFile(), "");
}
