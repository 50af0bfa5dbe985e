/*
 * Builds small level and save documents as text, loads them into LevelSelectData and checks what
 * comes out: each level's bests and stars, the starting selection and the layout size. Saved
 * entries are matched to levels by position. Damage in the save is read as defaults and traced,
 * while damage in the level file throws. The star totals are static and are worked out afresh by
 * each construction, so they must be read before another LevelSelectData is built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "framework/user/TraceCapture.h"
#include "game/StarCounter.h"
#include "game/screens/levelselect/LevelSelectData.h"

using game::LevelSelectData;
using game::StarCounter;

namespace {

// `count` levels; level i has the targets given (or 12 s / 8 moves) and a 3 x 2 layout.
std::string levelFile(int count, const std::vector<std::string>& special = {}) {
    std::string text = "<data>";
    for (int i = 0; i < count; ++i) {
        // An empty string in the list keeps the standard level at that index, so a test can
        // replace a later level alone.
        if (i < static_cast<int>(special.size()) && !special[i].empty())
            text += special[i];
        else
            text += "<level targetTime=\"12\" targetMoves=\"8\">B0E0X0B0B0B0,1,0,3,2,RIGHT</level>";
    }
    return text + "</data>";
}

std::string save(const std::vector<std::string>& entries, const char* levelsAttributes = "") {
    std::string text = std::string("<data><options/><levels ") + levelsAttributes + ">";
    for (const auto& e : entries) text += "<level " + e + "/>";
    return text + "</levels></data>";
}

// Parsing is checked here, so a slip in a test's own XML shows up as such and not as a wrong star
// count. Tests declare this before the data built from it, so the documents outlive that data.
struct Documents {
    pugi::xml_document levels, save;
    Documents(const std::string& l, const std::string& s) {
        EXPECT_TRUE(levels.load_string(l.c_str()));
        EXPECT_TRUE(this->save.load_string(s.c_str()));
    }
};

bool traced(const TraceCapture& trace, const std::string& part) {
    for (const auto& line : trace.lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// A level not yet cleared: 99999 stands for no best and is far above the targets used here, so it
// earns no star.
const char* DEFAULT_ENTRY = "cleared=\"false\" beatTime=\"false\" bestTime=\"99999\" beatMoves=\"false\" bestMoves=\"99999\"";

}  // namespace

TEST(LevelSelectData, StarRuleOverSaveEntries) {
    struct Case {
        const char* what;
        std::string entry;  // empty: the save has no entry for the level
        bool cleared;
        int bestTime, bestMoves, stars;
        bool beatenTime, beatenMoves;
    };
    // One star each for cleared, time and moves, against targets of 12 and 8; equalling a target
    // is enough. A time of 12.8 is cut to 12 and earns its star, and 9 moves do not, so with the
    // clear that makes 2. Text that is no number reads as 0, which beats any target here. 0x10
    // reads as 16 and misses 8. Just the exact word "true" counts as cleared, and the beaten flags
    // come from the bests, not from saved attributes.
    const Case cases[] = {
        {"start-up default", DEFAULT_ENTRY, false, 99999, 99999, 0, false, false},
        {"cleared, fraction time", "cleared=\"true\" bestTime=\"12.8\" bestMoves=\"9\"", true, 12, 9, 2, true, false},
        {"all three", "cleared=\"true\" bestTime=\"3\" bestMoves=\"8\"", true, 3, 8, 3, true, true},
        {"capitalised cleared", "cleared=\"True\" bestTime=\"99999\" bestMoves=\"99999\"", false, 99999, 99999, 0, false, false},
        {"digit cleared", "cleared=\"1\" bestTime=\"99999\" bestMoves=\"99999\"", false, 99999, 99999, 0, false, false},
        {"non-number best", "cleared=\"false\" bestTime=\"abc\" bestMoves=\" +7\"", false, 0, 7, 2, true, true},
        {"hexadecimal best", "cleared=\"false\" bestTime=\"0xC\" bestMoves=\"0x10\"", false, 12, 16, 1, true, false},
        {"no entry", "", false, 999, 999, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Documents docs(levelFile(1), save(c.entry.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.entry}));
        LevelSelectData data(0, docs.levels, docs.save);
        const game::LevelInfo* info = data.getLevelInfo(0);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->cleared, c.cleared);
        EXPECT_EQ(info->bestTime, c.bestTime);
        EXPECT_EQ(info->bestMoves, c.bestMoves);
        EXPECT_EQ(info->starCount, c.stars);
        EXPECT_EQ(info->beatenTime, c.beatenTime);
        EXPECT_EQ(info->beatenMoves, c.beatenMoves);
        // With a single level in the file, the collected total must equal that level's own stars.
        EXPECT_EQ(StarCounter::collectedStarCount, c.stars);
    }
}

TEST(LevelSelectData, SelectionCountsAndLayout) {
    // The first level's text stops after the width, so its height is expected to be 0. Its one
    // saved entry is cleared with no bests, which is worth one star.
    Documents docs(levelFile(80, {"<level targetTime=\"999\" targetMoves=\"5\">B0X0B0E1,0,0,7</level>"}),
                   save({"cleared=\"true\" bestTime=\"99999\" bestMoves=\"99999\""}));
    StarCounter::collectedStarCount = 50;  // stale: replaced, not added to
    struct Case {
        int start, group, place;
    };
    // A last-played value naming no level selects the nearest one.
    for (auto [start, group, place] : {Case{37, 3, 7}, Case{0, 0, 0}, Case{79, 7, 9}, Case{-4, 0, 0}, Case{80, 7, 9},
                                       Case{12345, 7, 9}}) {
        // Groups hold ten levels: 37 gives group 3, place 7. Values outside 0 to 79 are pulled to
        // the nearer end, so 12345 becomes 79, which is group 7, place 9.
        LevelSelectData data(start, docs.levels, docs.save);
        EXPECT_EQ(data.currentLevelGroupIndex, group) << start;
        EXPECT_EQ(data.displayLevelIndex, place) << start;
        EXPECT_EQ(data.levelCount(), 80);
        EXPECT_EQ(data.getLevelInfo(80), nullptr);
        EXPECT_EQ(data.getLevelInfo(-1), nullptr);
        // One star for the cleared first level (its 999 time target meets no saved time);
        // the 79 levels without entries read 999 and earn nothing against targets of 12 and 8.
        EXPECT_EQ(StarCounter::collectedStarCount, 1);
        // Three stars for each of the 80 levels, whatever the save holds.
        EXPECT_EQ(StarCounter::totalAvailableStarCount, 240);
    }
    LevelSelectData data(0, docs.levels, docs.save);
    const game::LevelInfo* first = data.getLevelInfo(0);
    EXPECT_EQ(first->layout, "B0X0B0E1");
    EXPECT_EQ(first->width, 7);
    EXPECT_EQ(first->height, 0);
    EXPECT_EQ(data.getLevelInfo(1)->width, 3);
    EXPECT_EQ(data.getLevelInfo(1)->height, 2);
}

TEST(LevelSelectData, DamagedSaveEntriesReadAsDefaults) {
    // The capture has to exist before the data is built, as the missing attributes are reported
    // during construction.
    TraceCapture trace;
    Documents docs(levelFile(3), save({"bestTime=\"5\" bestMoves=\"2\"", "cleared=\"true\"", "cleared=\"true\" bestTime=\"1\""}));
    LevelSelectData data(0, docs.levels, docs.save);
    EXPECT_EQ(data.getLevelInfo(0)->starCount, 2);  // no `cleared`: not cleared, both targets beaten
    EXPECT_EQ(data.getLevelInfo(1)->starCount, 1);  // no bests: the start-up default, no star
    // An entry that lacks its bests reads 99999, unlike a level with no entry at all, which reads
    // 999.
    EXPECT_EQ(data.getLevelInfo(1)->bestTime, 99999);
    EXPECT_EQ(data.getLevelInfo(2)->starCount, 2);
    EXPECT_EQ(StarCounter::collectedStarCount, 5);
    EXPECT_TRUE(traced(trace, "missing attribute cleared"));
    EXPECT_TRUE(traced(trace, "missing attribute bestMoves"));
}

TEST(LevelSelectData, BrokenLevelFileIsAnError) {
    struct Case {
        const char* level;
        const char* message;
    };
    const Case cases[] = {
        {"<level targetMoves=\"3\">B0,0,0,1,1</level>", "level/Levels.xml: level 1-2 (index 1): level is missing attribute targetTime"},
        {"<level targetTime=\"3\">B0,0,0,1,1</level>", "level/Levels.xml: level 1-2 (index 1): level is missing attribute targetMoves"},
        {"<level targetTime=\"3\" targetMoves=\"3\"></level>", "level/Levels.xml: level 1-2 (index 1): level has no level text"},
    };
    for (const Case& c : cases) {
        // The first level stays sound, so the message must point at the second: index 1 counted
        // from zero, shown to people as 1-2, group 1 and level 2.
        Documents docs(levelFile(2, {"", c.level}), save({}));
        try {
            LevelSelectData data(0, docs.levels, docs.save);
            // Reached when the constructor returns normally; without it a broken file that loads
            // would pass the test unnoticed.
            ADD_FAILURE() << "no error for " << c.level;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}
