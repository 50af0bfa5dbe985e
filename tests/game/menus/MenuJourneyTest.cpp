// The menus worked end to end in the real game, through SDL's own event queue, once with each
// device: a virtual game controller, the keyboard and the mouse. Home, the level select (one
// step on, then play), the level, its results, on to the next level, then from its pause panel
// back to the level select. And the settings panel's language cycle, seen at once on the
// title and again after a restart.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "framework/spine/display/SpineBoneHitArea.h"
#include "framework/time/UpdateTime.h"
#include "framework/user/TempWorkDir.h"
#include "game/AppBase.h"
#include "game/ApplicationMain.h"
#include "game/ContentSystem.h"
#include "game/DocumentClass.h"
#include "game/Localisation.h"
#include "game/game/GameSystem.h"
#include "game/game/LevelCore.h"
#include "game/game/PauseData.h"
#include "game/game/SignalBox.h"
#include "game/game/interactives/character/CharacterData.h"
#include "game/game/level/CurrentLevel.h"
#include "game/game/ui/UIView.h"
#include "game/game/ui/pause/PausePanel.h"
#include "game/general/Transition.h"
#include "game/screens/GameScreen.h"
#include "game/screens/HomeScreen.h"
#include "game/screens/LevelSelectScreen.h"
#include "game/screens/home/HomeView.h"
#include "game/screens/levelselect/LevelSelectData.h"
#include "game/screens/levelselect/LevelSelectView.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/DisplayObject.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"

namespace {

enum class Device { Pad, Keys, Mouse };

// The game as its entry point runs it, stepped by hand at 1/60 s a frame.
class Game {
public:
    Game() {
        platform::setTimerOverride([this] { return static_cast<int>(std::llround(_frame * 1000.0 / 60.0)); });
        qw::UpdateTime::setFixedStep(1.0 / 60.0);
        unsetenv("MURKWIGGLE_STATS_ACCOUNT");
        // The dummy window never has focus, and SDL drops pad events for a window without it.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        game::ApplicationMain::config = game::ApplicationMain::makeConfig();
        // A small window: the layout is the same, the software renderer has less to fill.
        game::ApplicationMain::config.window.width = 512;
        game::ApplicationMain::config.window.height = 320;
        _app = &game::ApplicationMain::open();
    }
    ~Game() {
        if (_pad != nullptr) {
            SDL_JoystickClose(_pad);
            SDL_JoystickDetachVirtual(_padIndex);
        }
        game::ApplicationMain::close();
        qw::UpdateTime::setFixedStep(0);
        platform::setTimerOverride({});
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i, ++_frame) _app->step();
    }
    bool waitFor(const std::string& what, const std::function<bool()>& ready, int maxFrames = 900) {
        for (int i = 0; i < maxFrames; ++i, step())
            if (ready()) return true;
        if (ready()) return true;
        ADD_FAILURE() << "gave up waiting for " << what;
        return false;
    }

    game::ContentSystem* content() const {
        game::DocumentClass* document = game::ApplicationMain::document();
        if (document == nullptr || document->appBase() == nullptr) return nullptr;
        return dynamic_cast<game::ContentSystem*>(document->appBase()->contentSystem());
    }
    template <class Screen>
    Screen* screen(const char* name) const {
        game::ContentSystem* c = content();
        if (c == nullptr || c->currentScreenName() != name || c->transition().isShown()) return nullptr;
        return dynamic_cast<Screen*>(c->currentScreen());
    }
    // The level on screen once it can be played, else null.
    game::GameSystem* level() const {
        auto* s = screen<game::GameScreen>("game");
        game::GameSystem* g = s != nullptr ? s->gameSystem() : nullptr;
        return g != nullptr && g->inGame() && g->core().characterData().spriteReady ? g : nullptr;
    }

    void key(SDL_Keycode code) {
        pushKey(code, SDL_KEYDOWN);
        step();
        pushKey(code, SDL_KEYUP);
        step();
    }
    void pad(SDL_GameControllerButton button) {
        if (_pad == nullptr) {
            _padIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                  SDL_CONTROLLER_BUTTON_MAX, 0);
            ASSERT_GE(_padIndex, 0) << SDL_GetError();
            _pad = SDL_JoystickOpen(_padIndex);
            ASSERT_NE(_pad, nullptr) << SDL_GetError();
            step(2);  // the game hears of the new pad
        }
        SDL_JoystickSetVirtualButton(_pad, button, SDL_PRESSED);
        step();
        SDL_JoystickSetVirtualButton(_pad, button, SDL_RELEASED);
        step();
    }
    // Pressed and released between two frames: both events wait in SDL's queue for one frame.
    void tapKey(SDL_Keycode code) {
        pushKey(code, SDL_KEYDOWN);
        pushKey(code, SDL_KEYUP);
        step();
    }
    void tapPad(SDL_GameControllerButton button) {
        if (_pad == nullptr) {
            pad(SDL_CONTROLLER_BUTTON_GUIDE);  // attaches the pad; the guide button is bound to nothing
        }
        for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.cbutton.which = SDL_JoystickInstanceID(_pad);
            e.cbutton.button = static_cast<Uint8>(button);
            e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            SDL_PushEvent(&e);
        }
        step();
    }
    // A click at a point of the stage, in its pixels: the pointer moves there first.
    void click(platform::Point stagePoint) {
        int winW = 0, winH = 0, outW = 0, outH = 0;
        SDL_GetWindowSize(_app->window(), &winW, &winH);
        SDL_GetRendererOutputSize(_app->renderer(), &outW, &outH);
        const int x = static_cast<int>(std::lround(stagePoint.x * (outW > 0 ? double(winW) / outW : 1.0)));
        const int y = static_cast<int>(std::lround(stagePoint.y * (outH > 0 ? double(winH) / outH : 1.0)));
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(_app->window());
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
        step(2);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event b{};
            b.type = type;
            b.button.windowID = SDL_GetWindowID(_app->window());
            b.button.button = SDL_BUTTON_LEFT;
            b.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            b.button.clicks = 1;
            b.button.x = x;
            b.button.y = y;
            SDL_PushEvent(&b);
            step();
        }
    }
    void click(const qw::SpineBoneHitArea* area) {
        ASSERT_NE(area, nullptr);
        ASSERT_NE(area->getSprite(), nullptr);
        click(area->getSprite()->localToGlobal(platform::Point(0, 0)));
    }
    platform::Stage& stage() const { return _app->stage(); }

private:
    void pushKey(SDL_Keycode code, Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = SDL_GetWindowID(_app->window());
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = code;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
        SDL_PushEvent(&e);
    }

    platform::Application* _app = nullptr;
    long long _frame = 0;
    SDL_Joystick* _pad = nullptr;
    int _padIndex = -1;
};

// Levels 0 to 5 cleared with all three stars, level 5 played last, the game in English.
void writeSave(const char* language) {
    std::string levels;
    for (int i = 0; i < 6; ++i)
        levels += "<level cleared=\"true\" beatTime=\"true\" bestTime=\"1\" beatMoves=\"true\" bestMoves=\"1\"/>";
    std::ofstream("MurkwiggleSaveFile.xml") << "<data><options><language current=\"" << language
                                            << "\"/></options><levels lastplayed=\"5\">" << levels << "</levels></data>";
}

class MenuJourney : public ::testing::TestWithParam<Device> {};

TEST_P(MenuJourney, HomeLevelSelectLevelResultsNextLevelAndBack) {
    const Device device = GetParam();
    TempWorkDir dir;
    writeSave("en");
    Game game;
    // One control of the player's, by the device under test.
    auto use = [&](SDL_GameControllerButton button, SDL_Keycode key, const std::function<void()>& click) {
        if (device == Device::Pad) game.pad(button);
        else if (device == Device::Keys) game.key(key);
        else click();
    };

    // The title takes clicks once its intro has ended.
    ASSERT_TRUE(game.waitFor("the title", [&] {
        auto* home = game.screen<game::HomeScreen>("home");
        return home != nullptr && home->view()->playHitArea() != nullptr;
    }));
    use(SDL_CONTROLLER_BUTTON_A, SDLK_SPACE,
        [&] { game.click(game.screen<game::HomeScreen>("home")->view()->playHitArea()); });

    game::LevelSelectScreen* select = nullptr;
    ASSERT_TRUE(game.waitFor("the level select (the save has stars)",
                             [&] { return (select = game.screen<game::LevelSelectScreen>("levelSelect")) != nullptr; }));
    EXPECT_EQ(select->data()->selectedLevelIndex(), 5);
    game.step(90);  // the board rises in first
    use(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDLK_RIGHT, [&] { game.click(select->view()->hitArea("levelNext_hitArea")); });
    EXPECT_EQ(select->data()->selectedLevelIndex(), 6);
    game.step(30);
    use(SDL_CONTROLLER_BUTTON_A, SDLK_SPACE, [&] { game.click(select->view()->hitArea("play_hitArea")); });

    ASSERT_TRUE(game.waitFor("level 6 in play", [&] { return game.level() != nullptr; }));
    EXPECT_EQ(game::CurrentLevel::get_index(), 6);
    // How the level is played is not the menus' concern: it is cleared at once.
    game.level()->core().signalBox().levelCompleted.dispatch();
    ASSERT_TRUE(game.waitFor("the results", [&] {
        return game.level() != nullptr && game.level()->interfaceView().pausePanel().endOfLevel();
    }));
    game.step(60);
    ASSERT_TRUE(game.waitFor("the next level from the results", [&] {
        if (game.level() != nullptr && game::CurrentLevel::get_index() == 7) return true;
        if (game.level() != nullptr && game.level()->interfaceView().pausePanel().endOfLevel())
            use(SDL_CONTROLLER_BUTTON_A, SDLK_SPACE,
                [&] { game.click(game.level()->interfaceView().pausePanel().hitArea("nextLevel_HitArea")); });
        return false;
    }, 600));

    game.step(30);
    use(SDL_CONTROLLER_BUTTON_START, SDLK_ESCAPE, [&] {
        // The pause badge in the bottom-right corner.
        game.click(platform::Point(game.stage().stageWidth() - 10, game.stage().stageHeight() - 10));
    });
    ASSERT_TRUE(game.waitFor("the pause panel", [&] { return game.level()->core().pauseData().isPaused; }));
    game.step(45);
    // The panel's keys start on restart: one to the left is the way back to the menus.
    if (device == Device::Pad) game.pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    if (device == Device::Keys) game.key(SDLK_LEFT);
    use(SDL_CONTROLLER_BUTTON_A, SDLK_SPACE,
        [&] { game.click(game.level()->interfaceView().pausePanel().hitArea("levelSelect_HitArea")); });
    ASSERT_TRUE(game.waitFor("the level select again",
                             [&] { return (select = game.screen<game::LevelSelectScreen>("levelSelect")) != nullptr; }));
    EXPECT_EQ(select->data()->selectedLevelIndex(), 7);
}

INSTANTIATE_TEST_SUITE_P(Devices, MenuJourney, ::testing::Values(Device::Pad, Device::Keys, Device::Mouse),
                         [](const ::testing::TestParamInfo<Device>& info) {
                             return info.param == Device::Pad ? "pad" : info.param == Device::Keys ? "keys" : "mouse";
                         });

// A key or pad button let go within the frame it went down in still counts, in the menus and
// in a level.
TEST(MenuJourney, QuickTapsCount) {
    TempWorkDir dir;
    writeSave("en");
    Game game;
    ASSERT_TRUE(game.waitFor("the title", [&] {
        auto* home = game.screen<game::HomeScreen>("home");
        return home != nullptr && home->view()->playHitArea() != nullptr;
    }));
    game.tapKey(SDLK_SPACE);
    game::LevelSelectScreen* select = nullptr;
    ASSERT_TRUE(game.waitFor("the level select",
                             [&] { return (select = game.screen<game::LevelSelectScreen>("levelSelect")) != nullptr; }));
    game.step(90);
    game.tapKey(SDLK_RIGHT);
    game.step(30);
    EXPECT_EQ(select->data()->selectedLevelIndex(), 6);
    game.tapPad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    game.step(30);
    EXPECT_EQ(select->data()->selectedLevelIndex(), 7);
    game.tapPad(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(game.waitFor("level 7 in play", [&] { return game.level() != nullptr; }));
    game.step(10);
    game.tapKey(SDLK_ESCAPE);
    game.step();
    EXPECT_TRUE(game.level()->core().pauseData().isPaused);
    game.step(10);
    game.tapPad(SDL_CONTROLLER_BUTTON_START);
    game.step();
    EXPECT_FALSE(game.level()->core().pauseData().isPaused);
}

// The language entry of the settings panel, worked by the pad over the title: each press shows
// the next language on the title at once, and the last choice is the one the next start uses.
TEST(MenuJourney, SettingsLanguageIsLiveAndSurvivesARestart) {
    TempWorkDir dir;
    writeSave("en");
    auto title = [](Game& game) {
        game::HomeScreen* home = nullptr;
        EXPECT_TRUE(game.waitFor("the title", [&] { return (home = game.screen<game::HomeScreen>("home")) != nullptr; }));
        return home;
    };
    {
        Game game;
        game::HomeScreen* home = title(game);
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->view()->playText(), "Play");
        game.pad(SDL_CONTROLLER_BUTTON_START);  // opens the panel
        game.pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        game.pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // music, effects, language
        for (const char* play : {"Jugar", "あそぶ", "Play", "Jugar"}) {
            game.pad(SDL_CONTROLLER_BUTTON_A);
            EXPECT_EQ(home->view()->playText(), play);
        }
        EXPECT_EQ(game::Localisation::language, "es");
    }
    Game game;
    game::HomeScreen* home = title(game);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(game::Localisation::language, "es");
    EXPECT_EQ(home->view()->playText(), "Jugar");
}

}  // namespace
