/*
 * Exercises the in-game interface as a whole: level label, corner buttons, pause and result panel,
 * targets card and tutorial bubble. Most tests build a UiScene for a level index, which joins the
 * game core, a stage and the interface, then send a signal or an input event and read the outcome
 * from the views. scene.frame lets animations and per-frame checks run, and scene.restart takes
 * the same scene to another level. The later tests load the shipped skeletons and measure drawn
 * boxes frame by frame. The star count lives outside any scene, so tests that set it put it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>

#include "framework/display/QWSprite.h"
#include "framework/sound/SoundSystem.h"
#include "framework/spine/display/SpineBoneHitArea.h"
#include "framework/spine/display/SpineBoneTextField.h"
#include "framework/spine/skeleton/Attachment.h"
#include "framework/spine/skeleton/Skeleton.h"
#include "framework/user/QWUserData.h"
#include "game/StarCounter.h"
#include "game/game/PauseData.h"
#include "game/game/SignalBox.h"
#include "game/game/score/ScoreData.h"
#include "game/game/ui/FastForwardButton.h"
#include "game/game/ui/LevelUI.h"
#include "framework/text/QWBitmapFont.h"
#include "framework/text/QWBitmapTextField.h"
#include "framework/text/QWCharacterInfo.h"
#include "game/game/ui/PauseButton.h"
#include "game/game/ui/pause/AchievementTextField.h"
#include "game/game/ui/pause/PausePanel.h"
#include "game/game/ui/pause/PausePanelInputSystem.h"
#include "game/game/ui/targets/TargetView.h"
#include "game/game/ui/tutorial/TutorialData.h"
#include "game/game/ui/tutorial/TutorialTextField.h"
#include "game/game/ui/tutorial/TutorialView.h"
#include "game/ui/UiScene.h"
#include "game/game/input/CursorData.h"
#include "game/game/level/TileInfo.h"
#include "platform/Bitmap.h"
#include "platform/Event.h"

using game::PausePanel;
using uitest::UiScene;

namespace {

// Reads the name of the image the slot shows at the moment. The slot has to exist in the skeleton,
// as the result of the search is used straight away.
std::string image(PausePanel& panel, const char* slot) {
    return panel.skeleton().findAttachment(slot)->currentImageName.value_or("");
}
double boneAlpha(PausePanel& panel, const char* bone) { return panel.skeleton().findBone(bone)->local.alpha; }

// The listeners capture this object and are not removed, so it must stay where it is, and the
// three signals must not be dispatched once it is gone. The tests keep it in the same scope as the
// scene.
struct Counts {
    int restart = 0, next = 0, menu = 0;
    explicit Counts(game::SignalBox& box) {
        box.uiLevelRestartClicked.add([this] { ++restart; });
        box.uiNextLevelClicked.add([this] { ++next; });
        box.uiLevelSelectClicked.add([this] { ++menu; });
    }
};

// Saves the shared star count when built and writes it back when destroyed, so it is restored even
// if an ASSERT leaves the test early.
struct StarsGuard {
    int collected = game::StarCounter::collectedStarCount;
    ~StarsGuard() { game::StarCounter::collectedStarCount = collected; }
};

}  // namespace

// Ten levels make a group, so a label is index / 10 + 1, a dash and index % 10 + 1: 13 gives 2-4
// and 79 gives 8-10. Times are cut to whole seconds, not rounded, so 9.99 still reads 9.
TEST(Interface, HudLabelsAndTimes) {
    for (auto [index, label] : {std::pair{0, "1-1"}, {9, "1-10"}, {10, "2-1"}, {13, "2-4"}, {79, "8-10"}})
        EXPECT_EQ(game::LevelUI::labelFor(index), label);
    for (auto [seconds, text] : {std::pair{9.99, "9"}, {0.4, "0"}, {99.0, "99"}, {0.0, "0"}})
        EXPECT_EQ(game::UIView::formatTime(seconds), text);
}

// The level label stays whole on its badge, two-digit level numbers too, whatever the window:
// every corner of every glyph inside the content band and on the badge.
TEST(Interface, LevelLabelFitsItsBadge) {
    const std::pair<int, int> windows[] = {{1024, 640}, {2560, 1080}, {800, 600}, {1280, 1024}, {3440, 1440}};
    for (auto [width, height] : windows) {
        UiScene scene(0, width, height);
        // Indexes 9, 49 and 79 are the tenth levels of their groups, whose labels are one digit
        // longer, 5-10 after 5-9.
        for (int index : {0, 8, 9, 49, 79}) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " " + game::LevelUI::labelFor(index));
            scene.restart(index);
            game::LevelUI& badge = scene.ui->levelUI();
            const double right = scene.band.offsetX + scene.band.contentWidth;
            const double badgeLeft = badge.getGlobal().x - 218;  // the star's points, half its width
            // One glyph for each character of the label, so none can be left out and escape the
            // measuring.
            ASSERT_EQ(badge.label()->characters().size(), game::LevelUI::labelFor(index).size());
            for (const auto& glyph : badge.label()->characters()) {
                const qw::PositionInfo& g = glyph->getGlobal();
                const qw::QWCharacterInfo* info = scene.ui->bitmapFont().getCharacter(glyph->name);
                ASSERT_NE(info, nullptr);
                // A corner is half the glyph's size from its centre, scaled and then turned by the
                // glyph's rotation. The limits are a left and a right edge, so only the x of the
                // turned corner is worked out.
                for (int sx : {-1, 1})
                    for (int sy : {-1, 1}) {
                        const double dx = sx * info->width / 2.0 * g.scaleX, dy = sy * info->height / 2.0 * g.scaleY;
                        const double x = g.x + dx * std::cos(g.rotation) - dy * std::sin(g.rotation);
                        EXPECT_LE(x, right) << glyph->name;
                        EXPECT_GE(x, badgeLeft) << glyph->name;
                    }
            }
            // Short labels keep their place and size.
            if (game::LevelUI::labelFor(index).size() == 3) {
                EXPECT_EQ(badge.label()->local().x, game::LevelUI::LABEL_X);
                EXPECT_EQ(badge.label()->local().scaleX, 1);
            }
        }
    }
}

TEST(Interface, PauseToggleHidesTheBubbleAndSwapsTheIcon) {
    // Level 0 has a tutorial and so a bubble to hide. pauseClicked is a toggle: the same signal
    // opens the panel and closes it again. A plain pause has no result to show, so next level is
    // faded out and the time line is hidden.
    UiScene scene(0);
    scene.frame();
    game::TutorialView& bubble = *scene.ui->tutorialView();
    PausePanel& panel = scene.ui->pausePanel();
    scene.core->signalBox().pauseClicked.dispatch();
    EXPECT_TRUE(panel.visible);
    EXPECT_TRUE(scene.ui->pauseButton().showsPlay());
    EXPECT_TRUE(bubble.hidden());
    EXPECT_EQ(panel.rolloverAnimation(), "ROLLOVER_restart");  // the key highlight starts on restart
    EXPECT_EQ(boneAlpha(panel, "nextLevel"), 0);
    EXPECT_FALSE(panel.timeText()->visible());
    EXPECT_EQ(panel.levelName(), "1-1 " + scene.core->levelData().title);
    scene.core->signalBox().pauseClicked.dispatch();
    EXPECT_FALSE(panel.visible);
    EXPECT_FALSE(scene.ui->pauseButton().showsPlay());
    EXPECT_FALSE(bubble.hidden());
}

// Each state of the panel, and how its buttons end the level: restart 0, next 1, level select 2.
// Both corner buttons wobble while the pointer is over them, are back at their size the frame
// it leaves, and take the wobble up again where it stopped.
TEST(Interface, CornerButtonsWobbleUnderThePointer) {
    UiScene scene(5);
    scene.frame();
    // The points lie close to the lower right and lower left corners of the window, so the buttons
    // must answer right out there.
    const std::pair<game::CornerButton*, platform::Point> cases[] = {
        {&scene.ui->pauseButton(), {1020, 636}},
        {&scene.ui->fastForwardButton(), {4, 636}},
    };
    for (const auto& [button, corner] : cases) {
        // Moves the pointer first and reads the scale after the frame, so the value belongs to
        // that pointer position.
        auto frameWithPointerAt = [&](platform::Point p) {
            scene.stage.setMousePosition(p.x, p.y);
            scene.frame();
            return button->local().scaleX;
        };
        const double firstStep = frameWithPointerAt(corner);
        EXPECT_NE(firstStep, 1);
        double scale = firstStep;
        // The pointer shifts by one unit from frame to frame, so the wobble is also tried under a
        // moving hand.
        for (int i = 0; i < 20; ++i) scale = frameWithPointerAt({corner.x + (i % 2), corner.y});
        EXPECT_NE(scale, 1);
        EXPECT_EQ(frameWithPointerAt({512, 320}), 1);
        EXPECT_EQ(button->local().scaleY, 1);
        EXPECT_NE(frameWithPointerAt(corner), firstStep) << "the wobble goes on from its phase";
    }
}

TEST(Interface, PanelStatesAndEndCodes) {
    StarsGuard stars;
    // There are no stars at all, yet next level works further down: the gate stands on the tenth
    // level of a group, and index 5 is the sixth.
    game::StarCounter::collectedStarCount = 0;
    UiScene scene(5);
    PausePanel& panel = scene.ui->pausePanel();
    Counts counts(scene.core->signalBox());
    // Fires the hit area's own signal without a pointer. The slot name goes along as the argument
    // of the click.
    auto click = [&](const char* slot) { panel.hitArea(slot)->clicked.dispatch(slot); };

    // Pause: restart and menu work, next level is not there.
    scene.core->signalBox().pauseClicked.dispatch();
    EXPECT_FALSE(panel.hitArea("nextLevel_HitArea")->visible());
    click("restart_HitArea");
    EXPECT_EQ(counts.restart, 1);
    // The panel closes with the click itself; it does not wait for the scene to be restarted.
    EXPECT_FALSE(panel.visible);

    // Death: no pause button; restart by key.
    scene.ui->characterDied();
    EXPECT_TRUE(panel.visible);
    EXPECT_EQ(scene.ui->pauseButton().local().alpha, 0);
    EXPECT_FALSE(panel.endOfLevel());
    // Key positions are column and row on the panel's grid: (1, 2) is restart, (1, 3) next level
    // and (0, 2) level select.
    panel.onKeyboardButtonPress(1, 2);
    EXPECT_EQ(counts.restart, 2);

    // Results: next level by click and by key; menu once by pointer, every time by key.
    scene.ui->levelComplete();
    EXPECT_TRUE(panel.endOfLevel());
    EXPECT_TRUE(panel.hitArea("nextLevel_HitArea")->visible());
    EXPECT_EQ(panel.rolloverAnimation(), "ROLLOVER_next");
    EXPECT_EQ(boneAlpha(panel, "nextLevel"), 1);
    click("nextLevel_HitArea");
    EXPECT_EQ(counts.next, 1);
    // The results are brought up afresh so that the key press meets the same state as the click
    // did.
    scene.ui->levelComplete();
    panel.onKeyboardButtonPress(1, 3);
    EXPECT_EQ(counts.next, 2);
    scene.ui->levelComplete();
    click("levelSelect_HitArea");
    click("levelSelect_HitArea");
    EXPECT_EQ(counts.menu, 1);
    panel.onKeyboardButtonPress(0, 2);
    panel.onKeyboardButtonPress(0, 2);
    // Two clicks added one and two key presses add two, so 1 becomes 3.
    EXPECT_EQ(counts.menu, 3);

    // A restart brings the pause button back with its pause icon.
    scene.restart(5);
    EXPECT_EQ(scene.ui->pauseButton().local().alpha, 1);
    EXPECT_FALSE(scene.ui->pauseButton().showsPlay());
    EXPECT_FALSE(panel.endOfLevel());
}

TEST(Interface, ResultRowsAndStars) {
    // The flags of each case agree with its figures for targets of 30 seconds and 12 moves.
    // Hitting a target exactly counts as beating it: 12 moves earn the tick and 13 the cross.
    struct Case {
        double time;
        int moves;
        bool beatTime, beatMoves;  // as the level's results step recorded them
        const char* timeLosenge;
        const char* timeStatus;
        const char* movesLosenge;
        const char* movesStatus;
    };
    UiScene scene(5);
    PausePanel& panel = scene.ui->pausePanel();
    const Case cases[] = {
        {30.4, 13, true, false, "blueLosenge", "iconTick", "RedLosenge", "iconCross"},  // 30.4 s counts as 30
        {31.0, 12, false, true, "RedLosenge", "iconCross", "blueLosenge", "iconTick"},
        {12.0, 3, true, true, "blueLosenge", "iconTick", "blueLosenge", "iconTick"},
        {1.9, 1, true, true, "blueLosenge", "iconTick", "blueLosenge", "iconTick"},  // one of each reads singular
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        scene.restart(5);
        game::LevelData& level = scene.core->levelData();
        // The restart brings the level's own targets, so the test's go in after it, and the panel
        // is then given the level again to write its lines from them.
        level.targetTime = 30;
        level.targetMoves = 12;
        panel.restart(level);
        scene.core->scoreData().timeTakenSeconds = c.time;
        scene.core->scoreData().movesTaken = c.moves;
        level.hasBeatenTime = c.beatTime;
        level.hasBeatenMoves = c.beatMoves;
        level.hasBeenCleared = true;
        scene.ui->levelComplete();
        EXPECT_EQ(image(panel, "timeLosenge"), c.timeLosenge);
        EXPECT_EQ(image(panel, "time_status"), c.timeStatus);
        EXPECT_EQ(image(panel, "movesLosenge"), c.movesLosenge);
        EXPECT_EQ(image(panel, "moves_status"), c.movesStatus);
        // The cast cuts the fraction off, so 1.9 becomes 1 and takes the singular.
        const int seconds = static_cast<int>(c.time);
        EXPECT_EQ(panel.timeText()->text(), "You took " + std::to_string(seconds) + (seconds == 1 ? " second" : " seconds"));
        EXPECT_EQ(panel.movesText()->text(), "You used " + std::to_string(c.moves) + (c.moves == 1 ? " move" : " moves"));
        // The first star is for clearing the level, the second for moves and the third for time,
        // although the case lists time first. The slots keep their iconEmpty names whatever image
        // they show.
        EXPECT_EQ(image(panel, "iconEmpty"), "iconStar");
        EXPECT_EQ(image(panel, "iconEmpty2"), c.beatMoves ? "iconStar" : "iconEmpty");
        EXPECT_EQ(image(panel, "iconEmpty3"), c.beatTime ? "iconStar" : "iconEmpty");
        EXPECT_EQ(panel.achievementText(2)->text(), "Finish in 12 moves");
        EXPECT_EQ(panel.achievementText(3)->text(), "Finish in 30 seconds");
        // A pause shows no results.
        panel.hide();
        panel.show(true);
        EXPECT_FALSE(panel.timeText()->visible());
        EXPECT_EQ(panel.skeleton().findAttachment("timeLosenge")->local.alpha, 0);
        panel.hide();
    }
}

TEST(Interface, StarGateOnTheTenthLevelOfAGroup) {
    StarsGuard stars;
    // Index 9 is level 1-10, the last of its group. With 14 stars next level stays locked and 15
    // open it, so the limit itself is enough.
    UiScene scene(9);
    PausePanel& panel = scene.ui->pausePanel();
    Counts counts(scene.core->signalBox());

    game::StarCounter::collectedStarCount = 14;
    scene.ui->levelComplete();
    EXPECT_TRUE(panel.nextLocked());
    EXPECT_EQ(image(panel, "iconNextLevel"), "iconNextLevelLocked");
    ASSERT_NE(panel.lockedCounter(), nullptr);
    panel.onButtonRollOver("nextLevel_HitArea");
    EXPECT_NE(panel.rolloverAnimation(), "ROLLOVER_next");
    // Moving the key highlight onto the locked button plays ROLLOUT, so the button left behind
    // goes dark and the locked one does not light up.
    panel.onKeyboardButtonChanged(1, 3);
    EXPECT_EQ(panel.rolloverAnimation(), "ROLLOUT");
    // The locked button still receives clicks and key presses, so the panel has to swallow both.
    panel.hitArea("nextLevel_HitArea")->clicked.dispatch("nextLevel_HitArea");
    panel.onKeyboardButtonPress(1, 3);
    EXPECT_EQ(counts.next, 0);

    // Hiding the panel removes the counter, and the next levelComplete looks at the star count
    // anew, so a star earned in between needs no new panel.
    panel.hide();
    EXPECT_EQ(panel.lockedCounter(), nullptr);
    game::StarCounter::collectedStarCount = 15;
    scene.ui->levelComplete();
    EXPECT_FALSE(panel.nextLocked());
    EXPECT_EQ(image(panel, "iconNextLevel"), "iconNextLevel");
    EXPECT_EQ(panel.lockedCounter(), nullptr);
    panel.onKeyboardButtonPress(1, 3);
    EXPECT_EQ(counts.next, 1);
}

TEST(Interface, LastLevelHasNoNextLevelButtonNorLabel) {
    UiScene scene(79);
    PausePanel& panel = scene.ui->pausePanel();
    scene.ui->levelComplete();
    // The drawn button, its hit area and its label are separate things, and each has to be hidden:
    // a hit area left visible could still offer a way to a level that does not exist.
    EXPECT_EQ(boneAlpha(panel, "nextLevel"), 0);
    EXPECT_FALSE(panel.hitArea("nextLevel_HitArea")->visible());
    EXPECT_FALSE(panel.nextLevelLabel()->visible());
    EXPECT_EQ(panel.keyGrid().row(), 2);  // the highlight starts on restart
    // rfind from position 0 matches only at the start, which makes it a prefix test; the level's
    // title follows the label.
    EXPECT_EQ(panel.levelName().rfind("8-10 ", 0), 0u);
}

TEST(Interface, TogglesActAndSaveAtOnce) {
    UiScene scene(5);
    // Neither save nor sound is handed to the panel, yet its toggles change both, so the two
    // objects have to be alive while the clicks run.
    qw::QWUserData save;
    save.loadFile();
    qw::SoundSystem sound;
    sound.bgmOn = true;
    PausePanel& panel = scene.ui->pausePanel();
    scene.core->signalBox().pauseClicked.dispatch();
    // Reads the save file back from disk, so a toggle that changed only the state in memory fails
    // the test.
    auto saved = [] {
        std::ifstream in(qw::QWUserData::SAVE_FILE_NAME);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    panel.hitArea("musicToggle_HitArea")->clicked.dispatch("musicToggle_HitArea");
    EXPECT_FALSE(sound.bgmOn);
    EXPECT_NE(saved().find("<music on=\"false\""), std::string::npos) << saved();
    EXPECT_EQ(boneAlpha(panel, "musicToggle"), PausePanel::DIMMED_ALPHA);
    EXPECT_EQ(panel.rolloverAnimation(), "ROLLOVER_music");  // stays highlighted
    sound.bgmOn = false;  // as if the music had been paused elsewhere
    panel.onKeyboardButtonPress(0, 0);
    // The expected value is taken from bgmOn after the press. The test asks that sound, file and
    // icon agree, and leaves open which way the toggle went.
    EXPECT_NE(saved().find(sound.bgmOn ? "<music on=\"true\"" : "<music on=\"false\""), std::string::npos);
    EXPECT_EQ(boneAlpha(panel, "musicToggle"), sound.bgmOn ? 1 : PausePanel::DIMMED_ALPHA);

    panel.onKeyboardButtonPress(0, 1);
    EXPECT_FALSE(sound.soundEffectsOn);
    EXPECT_NE(saved().find("<sound on=\"false\""), std::string::npos);
    EXPECT_EQ(boneAlpha(panel, "soundToggleIcon"), PausePanel::DIMMED_ALPHA);

    // Full screen goes on by pointer and off by key, and the file must follow the stage both
    // times.
    panel.hitArea("fullScreen_HitArea")->clicked.dispatch("fullScreen_HitArea");
    EXPECT_EQ(scene.stage.displayState(), "fullScreenInteractive");
    EXPECT_NE(saved().find("<fullscreen on=\"true\""), std::string::npos);
    panel.onKeyboardButtonPress(1, 0);
    EXPECT_EQ(scene.stage.displayState(), "normal");
    EXPECT_NE(saved().find("<fullscreen on=\"false\""), std::string::npos);
}

TEST(Interface, DevicePromptFollowsTheLastDevice) {
    UiScene scene(5);
    PausePanel& panel = scene.ui->pausePanel();
    scene.core->signalBox().pauseClicked.dispatch();
    // The prompt is for players without a pointer: keyboard and joypad light it and the mouse puts
    // it out. Hiding the panel puts it out as well, even with the joypad as the last device.
    panel.onLastInputChange(qw::QWUserInput::KEYBOARD);
    EXPECT_EQ(panel.buttonPrompt()->local().alpha, 1);
    panel.onLastInputChange(qw::QWUserInput::MOUSE);
    EXPECT_EQ(panel.buttonPrompt()->local().alpha, 0);
    panel.onLastInputChange(qw::QWUserInput::JOYPAD);
    EXPECT_EQ(panel.buttonPrompt()->local().alpha, 1);
    panel.hide();
    EXPECT_EQ(panel.buttonPrompt()->local().alpha, 0);
}

TEST(Interface, TargetsPanelGoesOutAtTheFirstActionAndComesBackOnRestart) {
    UiScene scene(5);
    game::TargetView& targets = scene.ui->targetView();
    const game::LevelData& level = scene.core->levelData();
    EXPECT_EQ(targets.timeString(), "Finish in " + std::to_string(level.targetTime) + " seconds");
    EXPECT_EQ(targets.movesString(), "Finish in " + std::to_string(level.targetMoves) + " moves");
    scene.frame();
    EXPECT_EQ(targets.currentAnimation(), "IN");
    // Stands for the first action. The card notices the change during a frame, so one has to run
    // before OUT is checked.
    scene.core->pauseData().isPreGamePaused = false;
    scene.frame();
    EXPECT_EQ(targets.currentAnimation(), "OUT");
    scene.restart(6);
    EXPECT_EQ(targets.currentAnimation(), "IN");
    // One more frame, because a pre-game pause that the restart had not set again would send the
    // card out here.
    scene.frame();
    EXPECT_EQ(targets.currentAnimation(), "IN");
    EXPECT_EQ(targets.timeString(), "Finish in " + std::to_string(scene.core->levelData().targetTime) + " seconds");
}

// Paused before the first action, by Esc or P or by the pause corner: the pause panel shows
// alone, the targets card out of its way; resumed by key, the card is back, still waiting.
TEST(Interface, PauseBeforeTheFirstActionShowsThePanelAloneWhateverPausedIt) {
    constexpr int KEY_ESCAPE = 27, KEY_P = 80;
    // Runs a frame after the key goes down and another after it comes up, so code that looks at
    // input once per frame sees both.
    auto key = [](UiScene& scene, int code) {
        for (bool down : {true, false}) {
            platform::KeyboardEvent e(down ? "keyDown" : "keyUp", code);
            scene.stage.dispatchEvent(e);
            scene.frame();
        }
    };
    // The pointer rests on the button for a frame before anything is pressed; then down, up and
    // click follow in the order a real click sends them.
    auto corner = [](UiScene& scene) {
        const platform::Point p(1020, 636);
        scene.stage.setMousePosition(p.x, p.y);
        scene.frame();
        for (const char* type : {platform::EventType::MOUSE_DOWN, platform::EventType::MOUSE_UP,
                                 platform::EventType::CLICK}) {
            platform::MouseEvent e(type, p.x, p.y);
            scene.stage.dispatchEvent(e);
        }
        scene.frame();
    };
    // Nothing of the card is drawn: its tiles fade with its root, its texts are hidden.
    auto cardDrawn = [](game::TargetView& card) {
        return card.skeleton()->local().alpha != 0 || card.timeText()->visible() || card.movesText()->visible();
    };
    const struct {
        const char* how;
        std::function<void(UiScene&)> pause;
    } cases[] = {{"Esc", [&](UiScene& s) { key(s, KEY_ESCAPE); }},
                 {"P", [&](UiScene& s) { key(s, KEY_P); }},
                 {"pause corner", corner}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        UiScene scene(5);
        game::TargetView& card = scene.ui->targetView();
        scene.frame();
        // Checked first because a card that never appeared would pass the test for being out of
        // the way.
        ASSERT_TRUE(cardDrawn(card));
        c.pause(scene);
        ASSERT_TRUE(scene.ui->pausePanel().visible);
        EXPECT_TRUE(scene.ui->pausePanel().levelNameLabel()->visible());
        EXPECT_FALSE(cardDrawn(card));
        // Esc resumes the game in all three cases, however it was paused.
        key(scene, KEY_ESCAPE);
        EXPECT_FALSE(scene.ui->pausePanel().visible);
        EXPECT_TRUE(cardDrawn(card));
        // Keys never start the level: the card still waits for the first action.
        if (c.how != std::string("pause corner")) {
            EXPECT_EQ(card.currentAnimation(), "IN");
        }
    }
}

// The tutorial bubble through restarts, clears and the next level.
TEST(Interface, TutorialBubbleFollowsTheLevel) {
    UiScene scene(0);
    scene.frame();
    game::TutorialView* bubble = scene.ui->tutorialView();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->arrow()->rotation, 45);

    // A clear hides it as a death does.
    scene.core->signalBox().levelCompleted.dispatch();
    EXPECT_TRUE(bubble->hidden());
    EXPECT_FALSE(bubble->textField()->textField()->visible);

    // The next level, also a tutorial level, shows its own first step and arrow.
    scene.restart(1);
    scene.frame();
    // Two tutorial levels in a row share one view, so the old pointer is still good here. After a
    // level without a tutorial it is not, and the view has to be fetched again.
    ASSERT_EQ(scene.ui->tutorialView(), bubble);
    EXPECT_FALSE(bubble->hidden());
    EXPECT_EQ(bubble->shownText(), scene.core->tutorialData().stepInfo[0]->text);
    EXPECT_NE(bubble->shownText(), "This is a Murkwiggle.\nIt walks all on its own!");
    EXPECT_EQ(bubble->arrow()->rotation, -90);

    // A level without a tutorial has no bubble; one with a tutorial gets a new one.
    scene.restart(5);
    EXPECT_EQ(scene.ui->tutorialView(), nullptr);
    scene.restart(0);
    ASSERT_NE(scene.ui->tutorialView(), nullptr);

    // Finishing the tutorial removes the bubble after the frame.
    for (int i = 0; i < 3; ++i) scene.core->signalBox().tutorialActionPressed.dispatch(0, 0);
    scene.core->signalBox().placedTile.dispatch(platform::Point(5, 3), game::TilePlacedInfo(true, false));
    EXPECT_EQ(scene.ui->tutorialView(), nullptr);
    // The view is already null before this frame; running one shows that the interface carries on
    // without its bubble.
    scene.frame();
}

TEST(Interface, BubblePromptsFollowTheStepAndTheDevice) {
    UiScene scene(0);
    scene.frame();
    game::TutorialView& bubble = *scene.ui->tutorialView();
    EXPECT_EQ(bubble.promptImage(), "mouse_left_click");
    bubble.onLastInputChange(qw::QWUserInput::KEYBOARD);
    EXPECT_EQ(bubble.promptImage(), "key_space");
    bubble.onLastInputChange(qw::QWUserInput::JOYPAD);
    EXPECT_EQ(bubble.promptImage(), "button_a");
    // Three presses clear the first three steps. The fourth asks for a piece to be dragged, so the
    // prompts change to the drag images.
    for (int i = 0; i < 3; ++i) scene.core->signalBox().tutorialActionPressed.dispatch(0, 0);
    scene.frame();  // the placing step: an action bubble without a tail
    const game::TutorialStepInfo& step = *scene.core->tutorialData().currentStep;
    bubble.onLastInputChange(qw::QWUserInput::KEYBOARD);
    EXPECT_EQ(bubble.promptImage(), "key_drag");
    // altKeyboard is optional and dereferenced here, so this step of the script has to carry a
    // keyboard text.
    EXPECT_EQ(bubble.shownText(), *step.altKeyboard);
    bubble.onLastInputChange(qw::QWUserInput::MOUSE);
    EXPECT_EQ(bubble.promptImage(), "mouse_drag");
    EXPECT_EQ(bubble.shownText(), step.text);
    EXPECT_EQ(bubble.tail()->local().alpha, 0);
    EXPECT_TRUE(bubble.arrow()->visible);  // the placing arrow of the first level
    scene.core->signalBox().pauseClicked.dispatch();
    scene.frame();
    EXPECT_FALSE(bubble.arrow()->visible);
}

// Bubble sizes are design units, the same in any window; a bubble that follows the character
// stands on the grid as the grid is really placed.
TEST(Interface, BubbleLayoutIsInDesignUnitsFromTheRealGrid) {
    // One width for each window, compared after the loop: the text's width must not depend on the
    // window at all.
    double widths[2] = {0, 0};
    int i = 0;
    for (auto [w, h] : {std::pair{1024.0, 640.0}, {2560.0, 1080.0}}) {
        UiScene scene(0, w, h);
        scene.frame();
        game::TutorialView& bubble = *scene.ui->tutorialView();
        widths[i++] = bubble.textField()->getWidth();
        // The centre piece is stretched in proportion to the text, so a wider text gives a wider
        // bubble.
        EXPECT_NEAR(bubble.centre()->local().scaleX, bubble.textField()->getWidth() / 958, 1e-9);
        // The first step follows the character: anchor (cell x 150, cell y 150 - 100) from the grid.
        const game::TutorialData& data = scene.core->tutorialData();
        ASSERT_TRUE(data.currentStep->targetPlayer);
        // The anchor in the data counts from the grid's corner, so the grid's own start on the
        // stage is added to it.
        EXPECT_DOUBLE_EQ(bubble.local().x, scene.gridStartX() + data.bubbleX);
        EXPECT_DOUBLE_EQ(data.bubbleX, scene.core->characterData().gridX * 150);
    }
    // Two widths of zero would also be equal, so this makes sure something was laid out.
    EXPECT_GT(widths[0], 100);
    EXPECT_DOUBLE_EQ(widths[0], widths[1]);
}

// Nothing the interface listened to can reach it once it is gone.
TEST(Interface, NoListenerOutlivesTheInterface) {
    UiScene scene(0);
    scene.frame();
    game::SignalBox& box = scene.core->signalBox();
    // Compares the counts before and after instead of asking for zero, since others may listen to
    // the same signals.
    const std::size_t before = box.pauseClicked.numListeners() + box.characterDied.numListeners() +
                               box.tutorialComplete.numListeners() + box.changedPauseMenuButtonByKeys.numListeners();
    scene.ui.reset();
    const std::size_t after = box.pauseClicked.numListeners() + box.characterDied.numListeners() +
                              box.tutorialComplete.numListeners() + box.changedPauseMenuButtonByKeys.numListeners();
    EXPECT_LT(after, before);
    // The core is still there, so these signals reach every listener left. One that still belonged
    // to the interface would now run on a destroyed object.
    box.pauseClicked.dispatch();
    box.characterDied.dispatch("H");
    box.levelCompleted.dispatch();
    box.tutorialComplete.dispatch();
    box.changedPauseMenuButtonByKeys.dispatch(0, 0);
    box.pauseMenuButtonPressedByKeys.dispatch(1, 2);
    // This signal belongs to the input class and not to the scene's box, so it outlives the scene,
    // and a listener left on it could still be called in later tests.
    qw::QWUserInput::getLastInputTypeChangedSignal().dispatch(qw::QWUserInput::KEYBOARD);
    EXPECT_EQ(scene.stage.root().numChildren(), 0);  // every text, area and host left the stage
}

// One animation is renamed to show that a missing name is found while the interface is being
// built, not when the toggle is first highlighted.
TEST(Interface, PanelSkeletonMustHoldEveryName) {
    TempWorkDir dir;
    uitest::fs::create_directories("broken/gameUI");
    uitest::fs::create_directories("broken/targets");
    // The targets skeleton is copied unchanged, so the renamed animation is the only thing the
    // scene can object to.
    uitest::fs::copy_file(std::string(MURKWIGGLE_FIXTURES) + "/ui/spine/targets/skeleton.json",
                          "broken/targets/skeleton.json");
    std::ifstream in(std::string(MURKWIGGLE_FIXTURES) + "/ui/spine/gameUI/skeleton.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string json = text.str();
    const std::string name = "\"ROLLOVER_sfx\"";
    // Searching with the quotes included keeps a longer name that merely contains this one from
    // being hit.
    json.replace(json.find(name), name.size(), "\"ROLLOVER_other\"");
    // The stream is a temporary and is destroyed at the end of the statement, so the file is
    // written out and closed before the scene reads it.
    std::ofstream("broken/gameUI/skeleton.json") << json;
    const std::string folder = uitest::fs::absolute("broken").string();
    try {
        UiScene scene(5, 1024, 640, folder);
        FAIL() << "a panel without its effects highlight was built";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "spine/gameUI/skeleton.json: missing animation ROLLOVER_sfx");
    }
}

// A piece carried by key when the panel opens is still carried after resuming (the cursor keeps
// its holding look), and goes down with the next press and release.
TEST(Interface, PieceCarriedByKeyStaysCarriedThroughThePanel) {
    constexpr int KEY_RIGHT = 39, KEY_UP = 38, KEY_DOWN = 40, KEY_SPACE = 32, KEY_ESCAPE = 27;
    UiScene scene(5);
    // Runs a frame after every change, so each press and each release is seen on its own.
    auto key = [&](int code, bool down) {
        platform::KeyboardEvent e(down ? "keyDown" : "keyUp", code);
        scene.stage.dispatchEvent(e);
        scene.frame();
    };
    auto tap = [&](int code) {
        key(code, true);
        key(code, false);
    };
    scene.frame();
    // The walk below ends only on a tile named U, so this level must have one in row 1 on the
    // cursor's way to the right.
    game::CursorData& cursor = scene.core->cursorData();
    game::LevelData& level = scene.core->levelData();
    // Walk the cursor onto the arrow of the first row.
    while (cursor.gridY > 1) tap(KEY_UP);
    while (level.getTile(cursor.gridX, cursor.gridY)->tileName != "U") tap(KEY_RIGHT);
    // Down without up: space stays held, so the piece is picked up and carried.
    key(KEY_SPACE, true);
    ASSERT_TRUE(level.carriedTile);
    EXPECT_TRUE(cursor.isHoldingTile);

    tap(KEY_ESCAPE);
    EXPECT_TRUE(scene.ui->pausePanel().visible);
    // This release happens behind the panel and must not count as putting the piece down, or
    // carriedTile would be empty after resuming.
    key(KEY_SPACE, false);  // let go while the panel is open
    tap(KEY_ESCAPE);
    EXPECT_FALSE(scene.ui->pausePanel().visible);
    EXPECT_TRUE(level.carriedTile);
    EXPECT_TRUE(cursor.isHoldingTile);

    // One row down, then a full press and release: the piece lands on the cursor's new cell, where
    // its name is read back.
    tap(KEY_DOWN);
    tap(KEY_SPACE);
    EXPECT_FALSE(level.carriedTile);
    EXPECT_FALSE(cursor.isHoldingTile);
    EXPECT_EQ(level.getTile(cursor.gridX, cursor.gridY)->tileName, "U");
}

// The shipped panel and targets skeletons hold every name the interface plays or moves.
TEST(Interface, ShippedSkeletonsServeTheInterface) {
    // Hardly anything needs comparing here: a name missing from the panel skeleton makes the
    // construction throw, which fails the test. Level 0 brings the tutorial bubble along, and
    // levelComplete then puts the results up.
    UiScene scene(0, 1024, 640, std::string(MURKWIGGLE_ASSET_ROOT) + "/spine");
    scene.frame();
    scene.ui->levelComplete();
    scene.frame();
    EXPECT_TRUE(scene.ui->pausePanel().visible);
}

// The targets card never covers a floor cell: on the tallest grids of the shipped levels, at
// every window shape, it stays above the first floor row all through "IN" and while it waits,
// at its full size, also where the window is narrower than 4 : 3.
TEST(Interface, TargetsCardStaysAboveTheFloor) {
    std::map<int, int> firstLevelOfHeight;  // grid rows -> level index
    UiScene probe(0);
    const int count = static_cast<int>(std::distance(probe.levels.child("data").children("level").begin(),
                                                     probe.levels.child("data").children("level").end()));
    for (int i = 0; i < count; ++i) {
        probe.restart(i);
        // emplace leaves an existing entry alone, so each grid height keeps the first level that
        // has it. One level per height is enough, since the question is how far down the card
        // reaches above the floor.
        firstLevelOfHeight.emplace(probe.core->levelData().gridHeight, i);
    }
    // The map is sorted, so rbegin is the tallest grid. Without one of nine rows or more the tight
    // case would go untested.
    ASSERT_GE(firstLevelOfHeight.rbegin()->first, 9);
    const std::pair<int, int> windows[] = {{1024, 640}, {2560, 1080}, {1280, 1024}, {800, 600}, {3440, 1440}};
    for (auto [width, height] : windows) {
        UiScene scene(0, width, height, std::string(MURKWIGGLE_ASSET_ROOT) + "/spine");
        for (auto [rows, index] : firstLevelOfHeight) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + ", " + std::to_string(rows) + " rows");
            scene.restart(index);
            const double floorTop = scene.gridStartY() + 150;  // the border ring's row is above it
            game::TargetView& card = scene.ui->targetView();
            // y grows downwards, so the largest y is the lowest point. It is gathered over ninety
            // frames, so a dip during the entrance counts as much as the place where the card
            // comes to rest.
            double lowest = -1e9;
            for (int f = 0; f < 90; ++f) {
                scene.frame();
                for (const char* slot : {"card", "timeLosenge", "movesLosenge", "timeIcon", "movesIcon"}) {
                    const qw::Attachment* a = card.skeleton()->findAttachment(slot);
                    ASSERT_NE(a, nullptr) << slot;
                    ASSERT_TRUE(a->global.matrix.has_value());
                    for (const qw::ImageData& image : a->imageDatas) {
                        // An attachment lists every image it could show, and only the current one
                        // is drawn, so the others must not widen the measurement.
                        if (image.name != a->currentImageName.value_or("")) continue;
                        for (int sx : {-1, 1})
                            for (int sy : {-1, 1}) {
                                // Corners are given around the image's centre, and the global
                                // matrix carries them to the stage with scale and rotation
                                // included.
                                const platform::Point p = a->global.matrix->transformPoint(
                                    platform::Point(sx * image.width / 2, sy * image.height / 2));
                                lowest = std::max(lowest, p.y);
                            }
                    }
                }
            }
            EXPECT_EQ(card.currentAnimation(), "IN");
            EXPECT_EQ(card.skeleton()->local().scaleX, 1);
            EXPECT_EQ(card.skeleton()->local().x, scene.screen.localScreenRect.width / 2);
            // If no image had been measured, lowest would still be -1e9 and pass the check after
            // this one.
            EXPECT_GT(lowest, 100) << "the card is on the screen";
            EXPECT_LT(lowest, floorTop);
        }
    }
}

// The key highlight of the shipped panel: wherever it goes and whatever it left, exactly one
// button has its ring lit, and the device prompt at the bottom stays clear of every button,
// the highlighted one at its largest too.
TEST(Interface, PanelHighlightsOneButtonAtATimeClearOfThePrompt) {
    UiScene scene(5, 1024, 640, std::string(MURKWIGGLE_ASSET_ROOT) + "/spine");
    PausePanel& panel = scene.ui->pausePanel();
    scene.ui->levelComplete();
    scene.frame();
    // column and row are the position on the key grid, plate and ring the two slots drawn there.
    // The ring is lit only while the button is highlighted, so it is the sign to look for.
    struct Button {
        int column, row;
        const char* plate;
        const char* ring;
    };
    const Button buttons[] = {{0, 0, "musicPlate", "musicFocus"},       {1, 0, "fullScreenPlate", "fullScreenFocus"},
                              {0, 1, "sfxPlate", "sfxFocus"},           {0, 2, "menuPlate", "menuFocus"},
                              {1, 2, "restartPlate", "restartFocus"},   {1, 3, "nextLevelPlate", "nextLevelFocus"}};
    // The drawn box of an attachment, in design units.
    struct Box {
        // Starts inside out, so the first corner sets all four sides. A box that got no corner
        // keeps a negative width and counts as not shown.
        double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    };
    auto boxOf = [&](const char* slot) {
        Box b;
        const qw::Attachment* a = panel.skeleton().findAttachment(slot);
        EXPECT_NE(a, nullptr) << slot;
        // A lambda that returns a value cannot use ASSERT, and EXPECT goes on after a failure, so
        // a missing slot has to leave here before it is dereferenced. Without a matrix there is no
        // place to measure, and the inside-out box goes back.
        if (a == nullptr || !a->global.matrix) return b;
        for (const qw::ImageData& image : a->imageDatas) {
            if (image.name != a->currentImageName.value_or("")) continue;
            for (int sx : {-1, 1})
                for (int sy : {-1, 1}) {
                    const platform::Point p =
                        a->global.matrix->transformPoint(platform::Point(sx * image.width / 2, sy * image.height / 2));
                    b = {std::min(b.left, p.x), std::min(b.top, p.y), std::max(b.right, p.x), std::max(b.bottom, p.y)};
                }
        }
        return b;
    };
    // Size stands for visibility: a box no more than one unit wide or high counts as gone. Alpha
    // is not looked at.
    auto shown = [](const Box& b) { return b.right - b.left > 1 && b.bottom - b.top > 1; };
    // The prompt's image, the larger of the two, about its centre.
    pugi::xml_document atlas;
    atlas.load_string(platform::Assets::getText("spritesheets/GameUI.xml").c_str());
    double promptW = 0, promptH = 0;
    for (const char* name : {"key_drag", "dpad_drag"}) {
        const pugi::xml_node t = atlas.child("TextureAtlas").find_child_by_attribute("SubTexture", "name", name);
        // In a texture atlas frameWidth is the size before transparent edges were trimmed away. An
        // untrimmed image has no such attribute, and its plain width is the full size.
        promptW = std::max(promptW, t.attribute("frameWidth").as_double(t.attribute("width").as_double()));
        promptH = std::max(promptH, t.attribute("frameHeight").as_double(t.attribute("height").as_double()));
    }
    // From wherever the highlight was, to each button in turn.
    for (const Button& from : buttons)
        for (const Button& to : buttons) {
            // Six by six pairs, the same button twice included: sending the highlight to where it
            // already is must not put its ring out.
            SCOPED_TRACE(std::string(from.plate) + " -> " + to.plate);
            panel.onKeyboardButtonChanged(from.column, from.row);
            // Lets the highlight get going on the first button, so the change interrupts a running
            // animation rather than a fresh one.
            for (int f = 0; f < 20; ++f) scene.frame();
            panel.onKeyboardButtonChanged(to.column, to.row);
            const qw::PositionInfo& prompt = panel.buttonPrompt()->getGlobal();
            // Taken once per pair, before the frames run, as the prompt is expected to stay where
            // it is.
            const Box clear{prompt.x - promptW / 2, prompt.y - promptH / 2, prompt.x + promptW / 2, prompt.y + promptH / 2};
            for (int f = 0; f < 80; ++f) {  // a whole breath of the highlight
                scene.frame();
                for (const Button& b : buttons) {
                    // Compares addresses, which works because both loops take references into the
                    // same array. It is true for one button, so that ring must be lit and the
                    // other five dark, from the very first frame after the change.
                    EXPECT_EQ(shown(boxOf(b.ring)), &b == &to) << b.ring << " at frame " << f;
                    for (const char* slot : {b.plate, b.ring}) {
                        const Box box = boxOf(slot);
                        // An unlit ring has no area that could cover anything, so it is passed
                        // over.
                        if (!shown(box)) continue;
                        const bool overlaps = box.left < clear.right && box.right > clear.left &&
                                              box.top < clear.bottom && box.bottom > clear.top;
                        EXPECT_FALSE(overlaps) << slot << " covers the prompt at frame " << f;
                    }
                }
                // Stops at the first frame with a failure; the 36 pairs of 80 frames could
                // otherwise repeat one message thousands of times.
                if (::testing::Test::HasFailure()) return;
            }
        }
}
