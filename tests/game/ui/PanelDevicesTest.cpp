// The pause and results panel of the shipped skeletons, worked as a player works it: the pointer
// on a button's label, the arrow and action keys, and a game controller's pad and A button.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "framework/sound/SoundSystem.h"
#include "framework/spine/display/SpineBoneTextField.h"
#include "framework/user/QWUserData.h"
#include "game/game/SignalBox.h"
#include "game/game/level/LevelData.h"
#include "game/game/score/ScoreData.h"
#include "game/game/ui/pause/AchievementTextField.h"
#include "game/game/ui/targets/TargetView.h"
#include "platform/TextField.h"
#include "game/game/ui/pause/PausePanel.h"
#include "game/ui/UiScene.h"
#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/Event.h"
#include "platform/Joystick.h"

using game::PausePanel;
using uitest::UiScene;

namespace {

constexpr int KEY_LEFT = 37, KEY_UP = 38, KEY_RIGHT = 39, KEY_DOWN = 40, KEY_SPACE = 32;

struct PanelScene : UiScene {
    PanelScene() : UiScene(5, 1024, 640, std::string(MURKWIGGLE_ASSET_ROOT) + "/spine") {
        core->signalBox().uiLevelRestartClicked.add([this] { said = "restart"; });
        core->signalBox().uiNextLevelClicked.add([this] { said = "next"; });
        core->signalBox().uiLevelSelectClicked.add([this] { said = "menu"; });
        save.loadFile();
        sound.bgmOn = true;  // the music can be switched off whatever is loaded
        frame();
    }
    PausePanel& panel() { return ui->pausePanel(); }
    // The results panel, once its entrance has played.
    void openResults() {
        ui->levelComplete();
        frames(60);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    std::string said;
    qw::QWUserData save;  // the toggles save at once
    qw::SoundSystem sound;
};

// Where a label's text box is on the screen: the middle of its bitmap, turned with it.
platform::Point middleOf(const qw::SpineBoneTextField& label) {
    const platform::DisplayObject& o = *label.onScreenObject();
    const platform::BitmapData& data = *label.textBitmap()->bitmapData;
    const double a = o.rotation * std::numbers::pi / 180;
    const double w = data.width() * o.scaleX / 2, h = data.height() * o.scaleY / 2;
    return {o.x + w * std::cos(a) - h * std::sin(a), o.y + w * std::sin(a) + h * std::cos(a)};
}

// A click as the window delivers it: to whatever is topmost under the pointer.
void click(UiScene& scene, platform::Point p) {
    scene.stage.setMousePosition(p.x, p.y);
    platform::DisplayObject* target = scene.stage.root().hitTestPointer(p);
    ASSERT_NE(target, nullptr) << "nothing to click at " << p.x << ", " << p.y;
    for (const char* type : {platform::EventType::MOUSE_OVER, platform::EventType::MOUSE_DOWN,
                             platform::EventType::MOUSE_UP, platform::EventType::CLICK}) {
        platform::MouseEvent e(type, p.x, p.y);
        target->dispatchEvent(e);
    }
    scene.frame();
}

}  // namespace

// Each button answers a click on its label, where the player sees it.
TEST(PanelDevices, MouseClickOnEachLabel) {
    PanelScene scene;
    PausePanel& panel = scene.panel();
    struct Case {
        std::function<qw::SpineBoneTextField*(PausePanel&)> label;
        const char* said;
    };
    const Case cases[] = {
        {[](PausePanel& p) { return p.restartLabel(); }, "restart"},
        {[](PausePanel& p) { return p.nextLevelLabel(); }, "next"},
        {[](PausePanel& p) { return p.menuLabel(); }, "menu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        scene.said.clear();
        scene.openResults();
        click(scene, middleOf(*c.label(panel)));
        EXPECT_EQ(scene.said, c.said);
    }

    // The toggles' labels switch their options.
    auto& sound = scene.sound;
    scene.openResults();
    click(scene, middleOf(*panel.musicLabel()));
    EXPECT_FALSE(sound.bgmOn);
    const bool effects = sound.soundEffectsOn;
    click(scene, middleOf(*panel.sfxLabel()));
    EXPECT_NE(sound.soundEffectsOn, effects);
}

// The arrow keys walk the buttons and the action key presses the one reached.
TEST(PanelDevices, KeysWalkAndPress) {
    PanelScene scene;
    auto key = [&](int code) {
        for (bool down : {true, false}) {
            platform::KeyboardEvent e(down ? "keyDown" : "keyUp", code);
            scene.stage.dispatchEvent(e);
            scene.frame();
        }
    };
    scene.openResults();  // the results start on next level
    key(KEY_SPACE);
    EXPECT_EQ(scene.said, "next");
    scene.openResults();
    key(KEY_UP);
    key(KEY_SPACE);
    EXPECT_EQ(scene.said, "restart");
    scene.openResults();
    key(KEY_LEFT);
    key(KEY_SPACE);
    EXPECT_EQ(scene.said, "menu");
    scene.openResults();
    for (int code : {KEY_UP, KEY_UP, KEY_UP, KEY_LEFT, KEY_SPACE}) key(code);
    EXPECT_FALSE(scene.sound.bgmOn);
    key(KEY_RIGHT);
    key(KEY_DOWN);
    EXPECT_EQ(scene.panel().rolloverAnimation(), "ROLLOVER_restart");
}

// A game controller plugged in while the panel is open: its pad walks, A presses.
TEST(PanelDevices, GameControllerWalksAndPresses) {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    platform::Joystick::start();
    PanelScene scene;
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    auto pump = [&] {
        SDL_Event event;
        while (SDL_PollEvent(&event)) platform::Joystick::handleEvent(event);
        scene.frame();
    };
    auto press = [&](SDL_GameControllerButton button) {
        for (Uint8 state : {SDL_PRESSED, SDL_RELEASED}) {
            SDL_JoystickSetVirtualButton(pad, button, state);
            SDL_JoystickUpdate();
            pump();
        }
    };
    pump();  // the pad is heard of

    scene.openResults();
    press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(scene.panel().rolloverAnimation(), "ROLLOVER_restart");
    press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(scene.panel().rolloverAnimation(), "ROLLOVER_menu");
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(scene.said, "menu");

    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
    pump();
}

// Every text of the targets and results panels stays inside its box in every language, with
// two-digit targets and results, at the size where texts come out relatively widest.
TEST(PanelDevices, TextsFitTheirBoxesInEveryLanguage) {
    for (const char* language : {"en", "es", "jp"}) {
        UiScene scene(5, 1024, 640, std::string(MURKWIGGLE_ASSET_ROOT) + "/spine", nullptr, language);
        game::LevelData& level = scene.core->levelData();
        level.targetTime = level.targetMoves = 99;
        scene.ui->targetView().restart(level);
        scene.ui->pausePanel().restart(level);
        scene.core->scoreData().timeTakenSeconds = scene.core->scoreData().movesTaken = 99;
        scene.ui->levelComplete();
        PausePanel& panel = scene.ui->pausePanel();
        const std::pair<const char*, qw::SpineBoneTextField*> texts[] = {
            {"targets time", scene.ui->targetView().timeText()}, {"targets moves", scene.ui->targetView().movesText()},
            {"clear", panel.achievementText(1)},  {"moves target", panel.achievementText(2)},
            {"time target", panel.achievementText(3)}, {"time result", panel.timeText()},
            {"moves result", panel.movesText()},  {"restart", panel.restartLabel()},
            {"menu", panel.menuLabel()},          {"next level", panel.nextLevelLabel()},
            {"music", panel.musicLabel()},        {"effects", panel.sfxLabel()},
            {"full screen", panel.fullscreenLabel()}, {"level name", panel.levelNameLabel()},
        };
        for (const auto& [what, text] : texts) {
            platform::TextField& field = *text->textField;
            EXPECT_LE(field.textWidth(), field.width() - 4) << language << " " << what << ": " << field.text();
        }
        // The button labels fill their plates: a line taller than the box would lose its foot.
        for (qw::SpineBoneTextField* label : {panel.restartLabel(), panel.menuLabel(), panel.nextLevelLabel(),
                                              panel.musicLabel(), panel.sfxLabel(), panel.fullscreenLabel()}) {
            platform::TextField& field = *label->textField;
            EXPECT_LE(field.textHeight(), field.height()) << language << ": " << field.text();
        }
        // Sound and music at 52 times the font scale, full screen at 48; drawn smaller only where
        // a word would not fit (the labels' lines are taller than their boxes at full size).
        for (auto [label, size] : {std::pair{panel.sfxLabel(), 52.0}, {panel.musicLabel(), 52.0},
                                   {panel.fullscreenLabel(), 48.0}}) {
            ASSERT_TRUE(label->format().has_value());
            EXPECT_DOUBLE_EQ(label->format()->size.value_or(0), size * game::Localisation::fontScale) << language;
            EXPECT_TRUE(label->shrinkToFit);
            EXPECT_LE(*label->textField->defaultTextFormat().size,
                      size * game::Localisation::fontScale * scene.screen.scaleRatio + 1e-9);
        }
    }
}
