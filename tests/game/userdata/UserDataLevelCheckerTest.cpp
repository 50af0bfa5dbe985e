/*
 * Checks that start-up leaves a complete save: options present, one entry per level, and nothing
 * the player already had overwritten. Each test works in its own scratch directory, may write a
 * save there, runs startUp() and then examines the file read back from disk. The save has to be in
 * place before startUp(), and the directory before anything that reads or writes it. The fixture
 * template is empty, so the defaults seen here do not come from it.
 */
#include "game/userdata/UserDataLevelChecker.h"

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "framework/user/QWUserData.h"
#include "framework/user/TempWorkDir.h"
#include "platform/Assets.h"

using game::UserDataLevelChecker;
using qw::QWUserData;

namespace {
// Points the asset root at the save fixtures (80 levels, an empty template) for one test.
struct FixtureAssets {
    // Initialised before the constructor's body changes the root, so it holds the value to put
    // back.
    std::string previous = platform::Assets::root();
    FixtureAssets() { platform::Assets::setRoot(std::string(MURKWIGGLE_FIXTURES) + "/save"); }
    ~FixtureAssets() { platform::Assets::setRoot(previous); }
};

// The attributes are pasted in as XML and are the same for each entry; a count of 0 gives an empty
// string.
std::string levelEntries(int count, const char* attributes) {
    std::string text;
    for (int i = 0; i < count; ++i) text += std::string("<level ") + attributes + "/>";
    return text;
}

// The start-up order: load or create, merge the template, repair.
void startUp(QWUserData& data) {
    pugi::xml_document templ;
    templ.load_string(platform::Assets::getText("config/UserDataTemplate.xml").c_str());
    data.load("MurkwiggleSave", "/");
    data.checkData(templ);
    // The repair happens in the constructor; the object itself is not needed afterwards.
    UserDataLevelChecker checker(data);
}

// Parses the file afresh, so a change made only in memory would not pass. An unreadable or empty
// file is reported as a failure but still yields a document, in which lookups give null nodes.
pugi::xml_document reread() {
    std::ifstream in(QWUserData::SAVE_FILE_NAME, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(ss.str().c_str()));
    return doc;
}

// Looking up a child of a missing node gives a null node, so a save without a level list counts as
// 0.
int countLevels(const pugi::xml_document& doc) {
    int n = 0;
    for (pugi::xml_node l = doc.child("data").child("levels").child("level"); l; l = l.next_sibling("level")) ++n;
    return n;
}
}  // namespace

TEST(UserDataLevelChecker, FirstStartWritesOptionsAndOneEntryPerLevel) {
    TempWorkDir dir;
    FixtureAssets assets;
    QWUserData data;
    startUp(data);
    pugi::xml_document saved = reread();
    pugi::xml_node options = saved.child("data").child("options");
    // Each row is an option's name, its attribute and its value. The rows are compared in document
    // order, so the order of the options is checked as well.
    const char* expected[][3] = {{"sound", "on", "true"}, {"music", "on", "true"},
                                 {"language", "current", "none"}, {"fullscreen", "on", "false"}};
    pugi::xml_node option = options.first_child();
    for (auto& e : expected) {
        EXPECT_STREQ(option.name(), e[0]);
        EXPECT_STREQ(option.attribute(e[1]).value(), e[2]);
        // Past the last option this becomes a null node with an empty name, so a missing option
        // fails the comparison without crashing.
        option = option.next_sibling();
    }
    EXPECT_EQ(countLevels(saved), 80);
    // The last of the 80 entries stands for the others, which carry the same defaults.
    pugi::xml_node last = saved.child("data").child("levels").last_child();
    EXPECT_STREQ(last.attribute("cleared").value(), "false");
    EXPECT_STREQ(last.attribute("bestTime").value(), "99999");
    EXPECT_STREQ(last.attribute("bestMoves").value(), "99999");
    EXPECT_STREQ(last.attribute("beatTime").value(), "false");
    EXPECT_STREQ(last.attribute("beatMoves").value(), "false");
    EXPECT_FALSE(saved.child("data").child("levels").attribute("lastplayed"));
}

// The fixture has 80 levels. A save of 60 entries keeps indexes 0 to 59 and gains 60 to 79 with
// defaults; a save of 90 is not trimmed, so no progress is lost when the list is shorter than the
// save.
TEST(UserDataLevelChecker, RepairKeepsWhatTheSaveHolds) {
    struct Case {
        const char* name;
        std::string save;
        int levelsAfter;
    };
    const std::string kept = "cleared=\"true\" bestTime=\"12.75\" bestMoves=\"9\"";
    const Case cases[] = {
        {"sixty entries gain twenty", "<data><options/><levels lastplayed=\"5\">" + levelEntries(60, kept.c_str()) + "</levels></data>", 80},
        {"ninety entries stay ninety", "<data><options/><levels>" + levelEntries(90, kept.c_str()) + "</levels></data>", 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempWorkDir dir;
        FixtureAssets assets;
        std::ofstream(QWUserData::SAVE_FILE_NAME) << c.save;
        QWUserData data;
        startUp(data);
        pugi::xml_document saved = reread();
        EXPECT_EQ(countLevels(saved), c.levelsAfter);
        int index = 0;
        for (pugi::xml_node l = saved.child("data").child("levels").child("level"); l; l = l.next_sibling("level"), ++index) {
            // True for entries the save already held: the first 60, or all of them in the row of
            // ninety.
            bool old = index < 60 || c.levelsAfter == 90;
            EXPECT_STREQ(l.attribute("bestTime").value(), old ? "12.75" : "99999") << index;
            EXPECT_STREQ(l.attribute("cleared").value(), old ? "true" : "false") << index;
        }
    }
}

TEST(UserDataLevelChecker, OptionsAreAddedNotRewritten) {
    TempWorkDir dir;
    FixtureAssets assets;
    // Three of the four options are given, out of their usual order and one without its attribute,
    // so only "fullscreen" is left to add.
    std::ofstream(QWUserData::SAVE_FILE_NAME)
        << "<data><options><sound/><language current=\"es\"/><music on=\"false\"/></options><levels/></data>";
    QWUserData data;
    startUp(data);
    pugi::xml_node options = reread().child("data").child("options");
    EXPECT_FALSE(options.child("sound").attribute("on"));  // kept without its attribute
    EXPECT_STREQ(options.child("music").attribute("on").value(), "false");
    EXPECT_STREQ(options.child("language").attribute("current").value(), "es");
    EXPECT_STREQ(options.last_child().name(), "fullscreen");
    EXPECT_STREQ(options.last_child().attribute("on").value(), "false");
}
