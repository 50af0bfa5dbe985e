/*
 * Checks the rules for moving the selection, with no view involved. Arrow and pip signals go into
 * the box, LevelSelectSystem changes the group and place in the shared LevelSelectData, and it
 * answers with levelChanged or groupChanged, which the fixture records as text. A refused move
 * must leave the selection alone and send neither signal. Stars and level count are set for each
 * case, since both can block a move.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "game/StarCounter.h"
#include "game/screens/levelselect/LevelSelectData.h"
#include "game/screens/levelselect/LevelSelectSignalBox.h"
#include "game/screens/levelselect/LevelSelectSystem.h"

using game::LevelSelectData;
using game::LevelSelectSignalBox;
using game::LevelSelectSystem;

namespace {

std::string levels(int count) {
    std::string text = "<data>";
    for (int i = 0; i < count; ++i) text += "<level targetTime=\"12\" targetMoves=\"8\">B0,0,0,1,1</level>";
    return text + "</data>";
}

// A level list of `count` levels with the selection at (group, place) and `stars` collected.
struct Rig {
    pugi::xml_document levelDocument, saveDocument;
    std::unique_ptr<LevelSelectData> data;
    LevelSelectSignalBox box;
    std::unique_ptr<LevelSelectSystem> system;
    std::vector<std::string> dispatched;

    Rig(int group, int place, int stars, int count = 80) {
        levelDocument.load_string(levels(count).c_str());
        saveDocument.load_string("<data><levels/></data>");
        data = std::make_unique<LevelSelectData>(0, levelDocument, saveDocument);
        // The selection is written straight into the data, so a case can start anywhere without
        // passing the star gates on the way.
        data->currentLevelGroupIndex = group;
        data->displayLevelIndex = place;
        // This must follow the construction of the data, which counts the stars of the empty save
        // and would overwrite the number set here.
        game::StarCounter::collectedStarCount = stars;
        system = std::make_unique<LevelSelectSystem>(*data, box);
        box.levelChanged.add([this](int d) { dispatched.push_back("level " + std::to_string(d)); });
        box.groupChanged.add([this](int d) { dispatched.push_back("group " + std::to_string(d)); });
    }
};

}  // namespace

TEST(LevelSelectRules, Steps) {
    enum Kind { LEVEL, GROUP, PIP };
    struct Case {
        const char* what;
        int group, place, stars;
        Kind kind;
        int argument;
        int endGroup, endPlace;
        const char* dispatched;  // "" for nothing
        int count = 80;
    };
    // Going up into group g takes 15 * g stars: 45 for group 3, 60 for group 4. Going down is
    // free. A level step across a group's edge lands on the nearest place, 0 going up and 9 going
    // down, and is announced as a group change. The group arrows land on place 0 in both
    // directions. A pip moves the selection without either signal. In the 25-level file, level 19
    // steps on to level 20, at group 2, place 0, but pip 8 there would be level 28 and is refused.
    const Case cases[] = {
        {"first level, back", 0, 0, 0, LEVEL, -1, 0, 0, ""},
        {"last level, on", 7, 9, 200, LEVEL, 1, 7, 9, ""},
        {"in the group, on", 1, 4, 0, LEVEL, 1, 1, 5, "level 1"},
        {"in the group, back", 1, 4, 0, LEVEL, -1, 1, 3, "level -1"},
        {"wrap on, one star short", 2, 9, 44, LEVEL, 1, 2, 9, ""},
        {"wrap on, gate open", 2, 9, 45, LEVEL, 1, 3, 0, "group 1"},
        {"wrap back, no stars", 3, 0, 0, LEVEL, -1, 2, 9, "group -1"},
        {"group down", 3, 6, 0, GROUP, -1, 2, 0, "group -1"},
        {"group up, gate open", 3, 6, 60, GROUP, 1, 4, 0, "group 1"},
        {"group up, gate shut", 3, 6, 59, GROUP, 1, 3, 6, ""},
        {"group up from the last group", 7, 3, 240, GROUP, 1, 7, 3, ""},
        {"group down from the first group", 0, 3, 0, GROUP, -1, 0, 3, ""},
        {"pip", 4, 2, 0, PIP, 7, 4, 7, ""},
        // A shorter level file: 25 levels, the third group holds levels 20 to 24.
        {"short file, past the last level", 2, 4, 200, LEVEL, 1, 2, 4, "", 25},
        {"short file, wrap into a missing group", 1, 9, 200, LEVEL, 1, 2, 0, "group 1", 25},
        {"short file, no group after the last", 2, 0, 200, GROUP, 1, 2, 0, "", 25},
        {"short file, pip of a missing level", 2, 0, 200, PIP, 8, 2, 0, "", 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new rig for each case, as the selection, the star count and the recorded signals would
        // otherwise carry over.
        Rig rig(c.group, c.place, c.stars, c.count);
        if (c.kind == LEVEL) rig.box.changeLevelArrowPressed.dispatch(c.argument);
        if (c.kind == GROUP) rig.box.changeLevelGroupArrowPressed.dispatch(c.argument);
        if (c.kind == PIP) rig.box.levelPipClicked.dispatch(c.argument);
        EXPECT_EQ(rig.data->currentLevelGroupIndex, c.endGroup);
        EXPECT_EQ(rig.data->displayLevelIndex, c.endPlace);
        std::string got;
        // Joined without a separator, so a signal sent twice, or both kinds for one move, also
        // fails the comparison.
        for (const auto& d : rig.dispatched) got += d;
        EXPECT_EQ(got, c.dispatched);
    }
}

TEST(LevelSelectRules, DestroyedRulesNoLongerListen) {
    Rig rig(1, 4, 0);
    rig.system->destroy();
    // From this same place the table above expects a step to place 5 and "level 1", so the silence
    // here comes from destroy() and not from a rule.
    rig.box.changeLevelArrowPressed.dispatch(1);
    EXPECT_EQ(rig.data->displayLevelIndex, 4);
    EXPECT_TRUE(rig.dispatched.empty());
}
