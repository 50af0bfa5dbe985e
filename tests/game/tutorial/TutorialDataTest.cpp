/*
 * Checks how TutorialData turns a level's tutorial number and two XML documents, the step script
 * and the localised texts, into a list of steps, what it refuses, and how a restart resets it. The
 * fixture writes a one-level document around a chosen number, loads the two documents into members
 * and builds the data from them, so a test has to call documents before read or refusal. Small
 * hand-written scripts pin down the parsing rules. The last test puts the shipped assets through
 * the same reading in three languages, with the asset root switched meanwhile.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "game/Localisation.h"
#include "game/game/level/LevelData.h"
#include "game/game/level/LevelFile.h"
#include "game/game/level/TileTypeLibrary.h"
#include "game/game/ui/tutorial/TutorialData.h"
#include "game/support/LevelText.h"
#include "platform/Assets.h"

using namespace game;

namespace {

// Takes a stock level element, which must hold tutorial="-1", and writes the wanted number in its
// place, so 2 gives tutorial="2". If the helper stopped writing that attribute, find would give
// npos and replace would throw std::out_of_range, so the test could not go on with the wrong
// level.
std::string levelWithTutorial(int tutorial) {
    std::string element = game_test::levelElement({"BBBBB", "BEEXB", "BBBBB"}, 1, 1, "RIGHT");
    const std::string from = "tutorial=\"-1\"";
    element.replace(element.find(from), from.size(), "tutorial=\"" + std::to_string(tutorial) + "\"");
    return "<data>" + element + "</data>";
}

class TutorialDataTest : public ::testing::Test {
protected:
    TileTypeLibrary library;

    // The parsed document belongs to the fixture and so outlives this call; the next call replaces
    // it and destroys the one before. Index 0 is the only level in it.
    std::unique_ptr<LevelData> level(int tutorial) {
        _levelDoc = LevelFile::parse(levelWithTutorial(tutorial));
        return std::make_unique<LevelData>(*_levelDoc, 0);
    }
    // Loading replaces what the documents held, so a test may call this again to change its input.
    // An ASSERT that fails on malformed XML leaves this function, not the test that called it.
    void documents(const std::string& tutorials, const std::string& localisation) {
        ASSERT_TRUE(tutorialDoc.load_string(tutorials.c_str()));
        ASSERT_TRUE(localisationDoc.load_string(localisation.c_str()));
    }
    // The LevelData is gone when this returns, so tests that use the result count on TutorialData
    // keeping nothing that points into it.
    std::unique_ptr<TutorialData> read(int tutorial) {
        auto l = level(tutorial);
        return std::make_unique<TutorialData>(*l, tutorialDoc, localisationDoc);
    }
    // Builds the data just to see it fail, and hands back the message of the runtime_error. Other
    // exception types are not caught here and fail the test.
    std::string refusal(int tutorial) {
        try {
            read(tutorial);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }

    pugi::xml_document tutorialDoc, localisationDoc;

private:
    std::unique_ptr<pugi::xml_document> _levelDoc;
};

// The tutorials that are direct children of data count, numbered 0 to 2; the note and the tutorial
// nested in another element must not shift them. The third holds the awkward values: a number with
// letters after it, one with no digits, a hexadecimal one behind a space, capitalised booleans and
// a lower-case trigger.
const char* const kTutorials = R"(<data>
  <tutorial><step trigger="DEFAULT" completeAction="DEFAULT"/></tutorial>
  <note/>
  <tutorial><step/></tutorial>
  <other><tutorial/></other>
  <tutorial>
    <step trigger="DEFAULT" completeAction="CLICK_GRID" completeX="4" completeY="3" bubbleX="300" bubbleY="-50"
          mouseAllowed="true" useActionBubble="true" targetPlayer="true"/>
    <step trigger="REACHED_SQUARE" triggerX="12abc" triggerY="abc" pausePlayer="True" mouseAllowed="True"/>
    <step trigger="reached_square" completeAction="TILE_PLACE" completeX=" 0x5" completeY="-3" pausePlayer="false"/>
  </tutorial>
</data>)";

// Texts pair with scripts by position, so the third tutorial here serves the third there. It has
// four texts for three steps. In a raw string the \n is still a backslash and an n, and the
// ampersand is still an XML entity, so both decodings are put to work.
const char* const kTexts = R"(<data><text><tutorials>
  <tutorial><tutorialText>Zero</tutorialText></tutorial>
  <tutorial><tutorialText>One</tutorialText></tutorial>
  <tutorial>
    <tutorialText altKeyboard="Press\nSpace" altJoypad="Press A">Two\nlines &amp; more</tutorialText>
    <tutorialText>Second</tutorialText>
    <tutorialText altDesktop="Right\nclick">Third</tutorialText>
    <tutorialText>Not read</tutorialText>
  </tutorial>
</tutorials></text></data>)";

}  // namespace

TEST_F(TutorialDataTest, ReadsStepsOfTheNamedTutorialFromBothDocuments) {
    documents(kTutorials, kTexts);
    auto data = read(2);  // the third <tutorial> of both, whatever stands between them
    ASSERT_EQ(data->stepInfo.size(), 3u);  // the fourth text is not read
    EXPECT_TRUE(data->inProgress);
    EXPECT_EQ(data->stepIndex, 0);
    // currentStep is a plain pointer to a step that stepInfo owns, so the two have to change
    // together.
    EXPECT_EQ(data->currentStep, data->stepInfo[0].get());

    const TutorialStepInfo& a = *data->stepInfo[0];
    EXPECT_EQ(a.text, "Two\nlines & more");  // shown decoded, the backslash-n a line break
    EXPECT_EQ(a.altKeyboard, "Press\nSpace");
    EXPECT_EQ(a.altJoypad, "Press A");
    // An absent alternative stays nullopt instead of turning into an empty text, so it can be told
    // from one that was written.
    EXPECT_EQ(a.altDesktop, std::nullopt);
    EXPECT_EQ(a.trigger, "DEFAULT");
    EXPECT_TRUE(a.active);
    EXPECT_FALSE(a.completed);
    EXPECT_EQ(a.completeAction, "CLICK_GRID");
    EXPECT_EQ(a.completeX, 4);
    EXPECT_EQ(a.completeY, 3);
    EXPECT_EQ(a.bubbleX, 300);
    EXPECT_EQ(a.bubbleY, -50);
    EXPECT_TRUE(a.mouseAllowed);
    EXPECT_TRUE(a.useActionBubble);
    EXPECT_TRUE(a.targetPlayer);
    EXPECT_TRUE(a.pausePlayer);  // absent reads true

    const TutorialStepInfo& b = *data->stepInfo[1];
    // Numbers are read up to the first character that does not belong: 12abc gives 12 and abc
    // gives 0, without a refusal.
    EXPECT_EQ(b.triggerX, 12);
    EXPECT_EQ(b.triggerY, 0);
    EXPECT_FALSE(b.pausePlayer);   // only exactly "true" is true
    EXPECT_FALSE(b.mouseAllowed);
    EXPECT_FALSE(b.active);
    EXPECT_EQ(b.completeAction, std::nullopt);
    EXPECT_FALSE(b.useActionBubble);
    EXPECT_FALSE(b.targetPlayer);

    const TutorialStepInfo& c = *data->stepInfo[2];
    EXPECT_FALSE(c.active);  // keywords are case-sensitive
    // The leading space is skipped and 0x makes the value hexadecimal; read as a plain decimal it
    // would stop after the zero.
    EXPECT_EQ(c.completeX, 5);
    EXPECT_EQ(c.completeY, -3);
    EXPECT_EQ(c.altDesktop, "Right\nclick");
}

// The number -1 means no tutorial: the object exists but is idle, with no steps and a null
// currentStep. A script document without its data root is refused all the same, though the level
// needs no step from it.
TEST_F(TutorialDataTest, LevelWithoutTutorialStillChecksBothDocuments) {
    documents(kTutorials, kTexts);
    auto none = read(-1);
    EXPECT_FALSE(none->inProgress);
    EXPECT_EQ(none->currentStep, nullptr);
    EXPECT_TRUE(none->stepInfo.empty());

    documents("<nothing/>", kTexts);
    EXPECT_NE(refusal(-1).find("config/tutorials.xml: missing data"), std::string::npos);
}

// Each case looks for a fragment of the message, so the wording around it may change. Indexes in
// the messages count from 0: with tutorials 0 to 2 present, 3 is the first one too many, and a
// missing tutorialText 1 is the second text.
TEST_F(TutorialDataTest, RefusesWhatCannotBePlayed) {
    struct Case {
        const char* name;
        std::string tutorials;
        std::string texts;
        int index;
        std::string message;
    };
    // The case with fewer texts pairs two steps with the first tutorial of kTexts, which holds a
    // single text: text 0 is found and text 1 is not. The last case uses -1 to show that the texts
    // section is demanded even when no tutorial is asked for.
    const Case cases[] = {
        {"index below -1", kTutorials, kTexts, -2, "level/Levels.xml: level 1-1 (index 0) names tutorial -2"},
        {"index past the last", kTutorials, kTexts, 3, "level/Levels.xml: level 1-1 (index 0) names tutorial 3, but config/tutorials.xml holds 3"},
        {"tutorial without steps", "<data><tutorial/></data>", kTexts, 0, "config/tutorials.xml: tutorial 0 has no step"},
        {"no texts for the tutorial", "<data><tutorial><step/></tutorial></data>",
         "<data><text><tutorials/></text></data>", 0, "missing data/text/tutorials/tutorial for tutorial 0"},
        {"fewer texts than steps", "<data><tutorial><step/><step/></tutorial></data>", kTexts, 0,
         "missing tutorialText 1 of tutorial 0"},
        {"empty text", "<data><tutorial><step/></tutorial></data>",
         "<data><text><tutorials><tutorial><tutorialText/></tutorial></tutorials></text></data>", 0,
         "tutorialText 0 of tutorial 0 is empty"},
        {"no tutorials section", kTutorials, "<data><text/></data>", -1, "missing data/text/tutorials"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        documents(c.tutorials, c.texts);
        // The streamed part is evaluated only on failure and builds the data again to print what
        // was thrown.
        EXPECT_NE(refusal(c.index).find(c.message), std::string::npos) << refusal(c.index);
    }
}

TEST_F(TutorialDataTest, RestartStartsTheTutorialAfreshOrEndsIt) {
    documents(kTutorials, kTexts);
    auto l = level(2);
    TutorialData data(*l, tutorialDoc, localisationDoc);
    // Sets by hand the state of a tutorial that has come to its last step, so that the restart has
    // something to undo in each field.
    data.stepInfo[0]->completed = true;
    data.stepIndex = 2;
    data.currentStep = data.stepInfo[2].get();
    data.bubbleX = 77;

    data.restart(*l);
    EXPECT_EQ(data.stepIndex, 0);
    EXPECT_TRUE(data.inProgress);
    EXPECT_EQ(data.currentStep, data.stepInfo[0].get());
    EXPECT_FALSE(data.currentStep->completed);
    EXPECT_EQ(data.bubbleX, 77);  // kept until the rules next write it

    // Restarting on a level with -1 empties the steps of a running tutorial, and currentStep has
    // to become null with them or it would point at a destroyed step.
    auto plain = level(-1);
    data.restart(*plain);
    EXPECT_FALSE(data.inProgress);
    EXPECT_EQ(data.currentStep, nullptr);
    EXPECT_TRUE(data.stepInfo.empty());
}

// Only a backslash followed by n becomes a line break. Two backslashes and an n are not an escaped
// backslash: the first stays and the second joins the n. A backslash at the very end has no
// partner and is kept.
TEST(TutorialText, FixNewLines) {
    EXPECT_EQ(TutorialData::fixNewLines("a\\nb"), "a\nb");
    EXPECT_EQ(TutorialData::fixNewLines("\\\\n"), "\\\n");
    EXPECT_EQ(TutorialData::fixNewLines("end\\"), "end\\");
    EXPECT_EQ(TutorialData::fixNewLines("no break"), "no break");
}

// The shipped scripts: every tutorial reads in every language with one text per step,
// and every shipped level names a tutorial that exists.
TEST_F(TutorialDataTest, ShippedTutorialsReadInEveryLanguage) {
    // The asset root is shared by the whole process, so it is remembered here and put back in the
    // last line; later tests would otherwise read from the shipped folder.
    const std::string previousRoot = platform::Assets::root();
    platform::Assets::setRoot(MURKWIGGLE_ASSET_ROOT);
    ASSERT_TRUE(tutorialDoc.load_string(platform::Assets::getText(TutorialData::TUTORIAL_FILE).c_str()));
    const int count = static_cast<int>(std::distance(tutorialDoc.child("data").children("tutorial").begin(),
                                                     tutorialDoc.child("data").children("tutorial").end()));
    EXPECT_GE(count, 5);
    for (const char* code : {"en", "es", "jp"}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(localisationDoc.load_string(
            platform::Assets::getText(std::string("config/localisation_") + code + ".xml").c_str()));
        // texts moves on together with i, since the two documents pair their tutorials by
        // position.
        pugi::xml_node texts = localisationDoc.child("data").child("text").child("tutorials").child("tutorial");
        for (int i = 0; i < count; ++i, texts = texts.next_sibling("tutorial")) {
            // read already refuses too few texts. Counting the nodes as well catches too many,
            // which reading drops without a word.
            auto data = read(i);
            int textCount = 0;
            for ([[maybe_unused]] auto t : texts.children("tutorialText")) ++textCount;
            EXPECT_EQ(textCount, static_cast<int>(data->stepInfo.size())) << "tutorial " << i;
            for (auto& step : data->stepInfo) {
                EXPECT_FALSE(step->text.empty());
                EXPECT_TRUE(step->trigger == "DEFAULT" || step->trigger == "REACHED_SQUARE") << step->trigger.value_or("");
                // No more lines than the bubble is laid out for.
                EXPECT_LE(std::count(step->text.begin(), step->text.end(), '\n'), 2) << step->text;
            }
        }
        // Level 1-1 teaches placing an arrow on the one cell that takes a piece there.
        auto first = read(0);
        // An ASSERT, because the lines below use element 3 and would read past the end of a
        // shorter list.
        ASSERT_GE(first->stepInfo.size(), 4u);
        EXPECT_EQ(first->stepInfo[3]->completeAction, "TILE_PLACE");
        EXPECT_EQ(first->stepInfo[3]->completeX, 5);
        EXPECT_EQ(first->stepInfo[3]->completeY, 3);
        EXPECT_TRUE(first->stepInfo[3]->mouseAllowed);
    }

    pugi::xml_document levels;
    ASSERT_TRUE(levels.load_string(platform::Assets::getText("level/Levels.xml").c_str()));
    int index = 0;
    for (pugi::xml_node l : levels.child("data").children("level")) {
        // A level without the attribute counts as -1. Tutorials run from 0 to count - 1, so a
        // value equal to count is already one too far.
        const int tutorial = l.attribute("tutorial").as_int(-1);
        EXPECT_TRUE(tutorial >= -1 && tutorial < count) << "level " << index << " names tutorial " << tutorial;
        ++index;
    }
    platform::Assets::setRoot(previousRoot);
}
