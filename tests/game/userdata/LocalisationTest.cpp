/*
 * Checks how the game picks its language, loads that language's texts and font, and keeps the
 * choice in the save. Tests of the whole start-up prepare a scratch directory, an asset root,
 * locale variables and perhaps a save, then call startUp() and read the static members of
 * Localisation. Those statics outlive each test, so a test loads the texts it needs before looking
 * at them. Asset root and environment are process-wide too and are put back by guard objects,
 * whose order of declaration matters.
 */
#include "game/Localisation.h"

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "framework/text/QWFontLibrary.h"
#include "framework/user/QWUserData.h"
#include "framework/user/TempWorkDir.h"
#include "framework/user/TraceCapture.h"
#include "game/userdata/UserDataLevelChecker.h"
#include "platform/Assets.h"

namespace fs = std::filesystem;
using game::Localisation;
using qw::QWUserData;

namespace {
const std::string SHIPPED = MURKWIGGLE_ASSET_ROOT;
const std::string FIXTURES = std::string(MURKWIGGLE_FIXTURES) + "/save";

// `previous` is initialised before the constructor's body sets the new root, so the destructor
// brings back the old one.
struct AssetRoot {
    std::string previous = platform::Assets::root();
    explicit AssetRoot(const std::string& root) { platform::Assets::setRoot(root); }
    ~AssetRoot() { platform::Assets::setRoot(previous); }
};


// Sets variables for one test and undoes it at the end. A name should be set once per object:
// values go back in the order they were saved, so a second set() of the same name would restore
// the first test value last.
struct Environment {
    std::vector<std::pair<std::string, std::string>> saved;
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // The old value is copied before setenv(), which may invalidate the pointer from getenv().
        // The "\x01" entry marks a variable that did not exist, which an empty string could not do
        // because a variable may be set and empty.
        saved.emplace_back(name, old ? old : std::string("\x01"));
        setenv(name, value, 1);
    }
    ~Environment() {
        for (auto& [name, value] : saved)
            if (value == "\x01") unsetenv(name.c_str());
            else setenv(name.c_str(), value.c_str(), 1);
    }
};

// An asset root in the working directory: the shipped texts and fonts, the fixture level list.
std::string mixedAssetRoot() {
    // Works in the current directory, so a fresh TempWorkDir must exist first; linking over an
    // existing name throws.
    fs::create_directory("assets");
    fs::create_directory_symlink(SHIPPED + "/config", "assets/config");
    fs::create_directory_symlink(SHIPPED + "/fonts", "assets/fonts");
    fs::create_directory_symlink(FIXTURES + "/level", "assets/level");
    return fs::absolute("assets").string();
}

// Runs the steps in the order they depend on each other: the save is read, the template merged
// into it and the level list repaired before Localisation looks for a saved language. The last two
// objects do their work in their constructors and are then dropped.
void startUp(QWUserData& data) {
    pugi::xml_document templ;
    templ.load_string(platform::Assets::getText("config/UserDataTemplate.xml").c_str());
    data.load("MurkwiggleSave", "/");
    data.checkData(templ);
    game::UserDataLevelChecker checker(data);
    Localisation localisation;
}

// Reads from disk, not from the live document, so it shows what was really written. A file that is
// not there gives an empty string.
std::string savedFile() {
    std::ifstream in(QWUserData::SAVE_FILE_NAME, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The code goes into the XML unescaped, so it must not hold quotes or markup characters. The empty
// level list leaves the entries to the checker.
void writeSave(const std::string& languageCode) {
    std::ofstream(QWUserData::SAVE_FILE_NAME)
        << "<data><options><language current=\"" + languageCode + "\"/></options><levels/></data>";
}

// Decodes UTF-8 by its lead bytes and expects well-formed text. The bytes C3 A9 have one byte
// following: C3 & 1F is 3, and 3 << 6 | 29 (hex) gives E9, the letter é.
std::vector<char32_t> codePoints(const std::string& utf8) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        // The mask drops the lead byte's length bits: 1F, 0F and 07 for one, two and three further
        // bytes.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        // The size check keeps a sequence cut off at the end of the string from reading past it.
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// Gathers attribute values as well as text, so the font check may cover more characters than are
// displayed but misses none that sit in an attribute. Recursing into a text node adds nothing,
// since it has neither attributes nor children.
void collectTexts(pugi::xml_node node, std::string& into) {
    for (pugi::xml_attribute a : node.attributes()) into += a.value();
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) into += child.value();
        collectTexts(child, into);
    }
}
}  // namespace

// The rows pin down that a region can decide too (xx-jp), that case matters (ES and JA fall back)
// and that anything unknown, or nothing at all, means English.
TEST(Localisation, SystemLanguageRule) {
    const std::pair<const char*, const char*> cases[] = {
        {"en-US", "en"}, {"ja", "jp"},    {"ja_JP.UTF-8", "jp"}, {"xx-jp", "jp"}, {"es-ES", "es"},
        {"es_MX", "es"}, {"ES", "en"},    {"JA", "en"},          {"", "en"},      {"de_DE.UTF-8", "en"},
    };
    for (auto& [system, expected] : cases) EXPECT_EQ(Localisation::languageForSystem(system), expected) << system;
}

TEST(Localisation, ShippedLanguagesAreCompleteAndTheirFontsCoverThem) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    AssetRoot root(SHIPPED);
    // Used when the asset folder has no level list; the comparison with levelCount then adds
    // nothing to the fixed 80.
    size_t levelCount = 80;
    if (platform::Assets::exists("level/Levels.xml")) {
        pugi::xml_document levels;
        levels.load_string(platform::Assets::getText("level/Levels.xml").c_str());
        auto entries = levels.document_element().children("level");
        levelCount = static_cast<size_t>(std::distance(entries.begin(), entries.end()));
    }
    for (const char* code : {"en", "es", "jp"}) {
        SCOPED_TRACE(code);
        ASSERT_NO_THROW(Localisation::loadLocalisation(code));
        EXPECT_EQ(Localisation::levelNames.size(), 80u);
        EXPECT_EQ(Localisation::levelNames.size(), levelCount) << "one title per shipped level";
        EXPECT_GT(Localisation::fontScale, 0.0);
        EXPECT_FALSE(Localisation::achievementString3.empty());

        std::string everything;
        collectTexts(Localisation::localisationXml.child("data").child("text"), everything);
        // SDL_ttf opens a path of the file system, so the asset name is resolved first. The size
        // has no bearing on which glyphs exist.
        TTF_Font* font = TTF_OpenFont(platform::Assets::resolve(Localisation::fontLocation).c_str(), 24);
        ASSERT_NE(font, nullptr) << TTF_GetError();
        std::string missing;
        // Spaces and control characters such as line breaks need no glyph. The missing ones are
        // gathered so that a failure lists them together.
        for (char32_t cp : codePoints(everything))
            if (cp > ' ' && !TTF_GlyphIsProvided32(font, cp)) missing += " U+" + std::to_string(static_cast<unsigned>(cp));
        EXPECT_EQ(missing, "") << Localisation::fontLocation << " lacks glyphs";
        TTF_CloseFont(font);
    }
    // The loop ends with "jp", so this looks at the Japanese font.
    EXPECT_NE(Localisation::fontLocation.find("Mplus"), std::string::npos);
    TTF_Quit();
}

// The fixture's three languages each lack something: English only the scale, which has a default
// and a trace line, the other two a required text, which makes the load throw.
TEST(Localisation, TextsAreDecodedAndGapsNamed) {
    AssetRoot root(FIXTURES + "/loc-broken");
    TraceCapture trace;
    Localisation::loadLocalisation("en");
    EXPECT_EQ(Localisation::levelNames, (std::vector<std::string>{"Fish & Chips", "Up & Away"}));
    EXPECT_EQ(Localisation::fontScale, 1.0);  // no scale attribute
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_NE(trace.lines[0].find("scale"), std::string::npos);
    EXPECT_EQ(Localisation::achievementPreNumberString2, "In ");
    EXPECT_EQ(Localisation::generalText("resultsPostMoves"), " moves");

    // Turns the exception into its message. A load that wrongly succeeds yields "no error" and so
    // fails the comparison with a readable text.
    auto errorOf = [](const char* code) {
        try {
            Localisation::loadLocalisation(code);
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(errorOf("es"), "config/localisation_es.xml: data/text/general/quit missing");
    EXPECT_EQ(errorOf("jp"), "config/localisation_jp.xml: data/text/achievementTexts/achievementText 3 missing");
    EXPECT_EQ(Localisation::levelNames.size(), 2u);  // a failed load keeps the texts in place
    EXPECT_EQ(Localisation::fontScale, 1.0);
}

// A saved code counts only if it is a known language. "none", an empty value and a path such as
// ../../etc/x all give way to the system's language.
TEST(Localisation, SavedChoiceOrSystemLanguage) {
    struct Case {
        const char* saved;
        const char* system;
        const char* expected;
    };
    const Case cases[] = {
        {"es", "ja_JP.UTF-8", "es"}, {"jp", "en_GB.UTF-8", "jp"}, {"none", "es_ES.UTF-8", "es"},
        {"none", "ja_JP.UTF-8", "jp"}, {"../../etc/x", "ja_JP.UTF-8", "jp"}, {"", "de_DE.UTF-8", "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // A new directory for each row, since the links and the save of the row before would be in
        // the way. It must come before the asset root, which is built inside it, and is removed
        // after that root has been put back.
        TempWorkDir dir;
        AssetRoot root(mixedAssetRoot());
        Environment environment;
        // All get the same value, so the result depends neither on which one is consulted nor on
        // the machine's own locale.
        environment.set("LANGUAGE", c.system);
        environment.set("LC_ALL", c.system);
        environment.set("LANG", c.system);
        writeSave(c.saved);
        QWUserData data;
        startUp(data);
        EXPECT_EQ(Localisation::language, c.expected);
        // The system's choice is not written back: the save still says what it said.
        EXPECT_NE(savedFile().find("current=\"" + std::string(c.saved) + "\""), std::string::npos);
    }
}

// The two blocks stand for two runs of the game on one working directory: the second has a new
// QWUserData and knows only what the first left in the save.
TEST(Localisation, ChosenLanguageAndOptionsSurviveARestart) {
    TempWorkDir dir;
    AssetRoot root(mixedAssetRoot());
    Environment environment;
    environment.set("LANGUAGE", "en_US.UTF-8");
    environment.set("LC_ALL", "en_US.UTF-8");
    {
        QWUserData data;
        startUp(data);
        EXPECT_EQ(Localisation::language, "en");
        // The library has to exist before changeLanguage(), whose swap of the font in slot 0 is
        // checked below.
        qw::QWFontLibrary fonts;
        fonts.addFont("fonts/Comfortaa-Bold.ttf");
        // Edits the live save document; saveData() puts it on disk. No such call follows the
        // language change, yet the second block expects "jp" in the save.
        QWUserData::getXml().first_child().child("options").child("music").attribute("on") = "false";
        QWUserData::saveData();
        Localisation::changeLanguage("jp");
        EXPECT_EQ(fonts.getFont(0), std::optional<std::string>("fonts/Mplus1-Bold.otf"));
        Localisation::changeLanguage("../x");  // refused
        EXPECT_EQ(Localisation::language, "jp");
    }
    {
        QWUserData data;
        startUp(data);
        // The system language is still English here, so "jp" can only have come from the save.
        EXPECT_EQ(Localisation::language, "jp");
        pugi::xml_node options = QWUserData::getXml().first_child().child("options");
        EXPECT_STREQ(options.child("music").attribute("on").value(), "false");
        EXPECT_STREQ(options.child("language").attribute("current").value(), "jp");
    }
}

// A count of one takes the singular text where the file has one; any other count, and a file
// without it, the usual text.
TEST(Localisation, CountOfOneTakesTheSingularTextWhenThereIsOne) {
    // The text document is static, so it is copied now and put back at the end. The checks in
    // between are EXPECTs, which do not leave the test early and skip that.
    pugi::xml_document saved;
    saved.reset(Localisation::localisationXml);
    Localisation::localisationXml.load_string(
        "<data><text><general><resultsPostTime> seconds</resultsPostTime>"
        "<resultsPostTimeSingular> second</resultsPostTimeSingular>"
        "<resultsPostMoves> moves</resultsPostMoves></general></text></data>");
    // Only the exact count 1 is singular: 11 ends in 1 and still takes the usual text, as does 0.
    const struct {
        const char* name;
        long long count;
        const char* text;
    } cases[] = {{"resultsPostTime", 1, " second"},  {"resultsPostTime", 2, " seconds"},
                 {"resultsPostTime", 0, " seconds"}, {"resultsPostTime", 11, " seconds"},
                 {"resultsPostMoves", 1, " moves"},  {"resultsPostMoves", 3, " moves"}};
    for (const auto& c : cases) EXPECT_EQ(Localisation::countText(c.name, c.count), c.text) << c.name << " " << c.count;
    Localisation::localisationXml.reset(saved);
}
