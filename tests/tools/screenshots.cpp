// Runs the real game once per scene and writes what the window shows when the scene is ready to
// <output dir>/<scene>.png. Under Xvfb (tools/screenshots.sh) the game draws as it does on a
// desktop; without a display it falls back to SDL's dummy video driver and software renderer.
//
// Usage: screenshots <output dir> [scene name ...]   (no names: every scene)
//
// To add a scene, add a row to scenes(): a name, the window size, and a test run after every
// frame that says when to take the picture; it may also push input to steer the game there.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "framework/spine/animation/SpineAnimationController.h"
#include "framework/spine/animation/SpineAnimationData.h"
#include "game/AppBase.h"
#include "game/ContentSystem.h"
#include "game/DocumentClass.h"
#include "game/game/GameSystem.h"
#include "game/game/ui/tutorial/TutorialData.h"
#include "game/game/LevelCore.h"
#include "game/game/PauseData.h"
#include "game/game/SignalBox.h"
#include "game/game/cutScene/view/CutSceneView.h"
#include "game/game/input/InputSystem.h"
#include "game/game/score/ScoreData.h"
#include "game/game/ui/UIView.h"
#include "game/game/ui/pause/PausePanel.h"
#include "game/game/interactives/character/CharacterData.h"
#include "game/general/CreditsView.h"
#include "game/general/MenuBG.h"
#include "game/general/Transition.h"
#include "game/screens/GameScreen.h"
#include "game/stats/Stats.h"
#include "platform/Application.h"
#include "platform/Stage.h"

namespace {

constexpr int MAX_FRAMES = 1200;  // a scene not ready by then is reported as failed

struct Run {
    platform::Application& app;
    game::DocumentClass& document;
    long long frame = 0;

    game::AppBase& appBase() const { return *dynamic_cast<game::AppBase*>(document.appBase()); }
    game::ContentSystem* contentSystem() const { return dynamic_cast<game::ContentSystem*>(appBase().contentSystem()); }
    // The key goes down now and up a few frames later: the menus poll actions once a frame, so
    // a press and release within one frame would never be seen.
    void pressKey(SDL_Keycode key) {
        push(key, SDL_KEYDOWN);
        releases.emplace_back(frame + 3, key);
    }
    void releaseDueKeys() {
        for (auto it = releases.begin(); it != releases.end();) {
            if (it->first > frame) {
                ++it;
                continue;
            }
            push(it->second, SDL_KEYUP);
            it = releases.erase(it);
        }
    }
    static void push(SDL_Keycode key, Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    long long marked = -1;  // a frame a scene remembers (when it pressed a key or arrived)
    long long opened = -1;  // a second one (when what it waited for appeared)
    std::vector<std::pair<long long, SDL_Keycode>> releases;
};

struct Scene {
    std::string name;
    int width;
    int height;
    std::function<bool(Run&)> ready;
    std::string save = "";  // the save file the game starts from; none: a first run
    bool onRequest = false;  // for looking over a screen: taken only when named
};

// A save in a language with `stars` stars over the first levels, last played level `lastPlayed`.
// With no stars the title's play key goes straight into that level.
std::string menuSave(const char* language, int stars, int lastPlayed = 23) {
    std::string levels;
    for (int i = 0; i < 80; ++i) {
        const int s = std::clamp(stars - 3 * i, 0, 3);
        levels += std::string("<level cleared=\"") + (s >= 1 ? "true" : "false") + "\" beatTime=\"false\" bestTime=\"" +
                  (s >= 3 ? "1" : "99999") + "\" beatMoves=\"false\" bestMoves=\"" + (s >= 2 ? "1" : "99999") + "\"/>";
    }
    return std::string("<data><options><sound on=\"true\"/><music on=\"true\"/><language current=\"") + language +
           "\"/><fullscreen on=\"false\"/></options><levels lastplayed=\"" + std::to_string(lastPlayed) + "\">" + levels + "</levels></data>";
}

// The title once its intro has ended.
bool homeShown(Run& run) {
    game::ContentSystem* content = run.contentSystem();
    return content != nullptr && content->currentScreenName() == "home" && !content->transition().isShown() &&
           run.frame > 150;
}

// The level select reached from the title with the play key, once its intro has ended.
bool levelSelectShown(Run& run) {
    game::ContentSystem* content = run.contentSystem();
    if (content == nullptr) return false;
    if (content->currentScreenName() == "home" && run.frame > 100 && run.frame % 30 == 0) run.pressKey(SDLK_SPACE);
    if (content->currentScreenName() != "levelSelect") return false;
    if (run.marked < 0) run.marked = run.frame;
    return run.frame - run.marked > 240;
}

// The settings panel opened with the menu key once a screen is shown.
bool settingsOpenOn(Run& run, bool (*screenShown)(Run&)) {
    if (!screenShown(run)) return false;
    if (run.opened < 0) {
        run.pressKey(SDLK_ESCAPE);
        run.opened = run.frame;
    }
    return run.frame - run.opened > 90;
}
bool settingsOpen(Run& run) { return settingsOpenOn(run, homeShown); }
bool settingsOverLevelSelect(Run& run) { return settingsOpenOn(run, levelSelectShown); }

// The title with the credits strip on its longest line, fully shown. The strip is stepped
// ahead a few times a frame to get there sooner.
bool longestCreditShown(Run& run) {
    if (!homeShown(run)) return false;
    game::MenuBG* backdrop = run.contentSystem()->menuBG();
    game::CreditsView* credits = backdrop != nullptr ? backdrop->credits() : nullptr;
    if (credits == nullptr) return false;
    const auto longest = std::max_element(
        game::CreditsView::LINES.begin(), game::CreditsView::LINES.end(),
        [](const char* a, const char* b) { return std::string(a).size() < std::string(b).size(); });
    const int wanted = static_cast<int>(longest - game::CreditsView::LINES.begin());
    if (credits->currentLine() == wanted && credits->textAlpha() >= 1) return true;
    for (int i = 0; i < 20; ++i) credits->update();
    return false;
}

// The curtain closing from the home screen into play, caught half-way through "In".
bool curtainHalfWay(Run& run) {
    // A key first: the pointer hides, as it does for a player on the keyboard.
    if (run.frame == 1) run.pressKey(SDLK_LSHIFT);
    game::ContentSystem* content = run.contentSystem();
    if (content == nullptr) return false;
    const qw::SpineAnimationController* controller = content->transition().animationController();
    if (content->currentScreenName() == "home" && !content->transition().isShown() && run.frame % 30 == 0)
        run.pressKey(SDLK_SPACE);  // the home screen's play key
    if (controller == nullptr || !content->transition().isShown() || controller->animation() == nullptr) return false;
    const qw::SpineAnimationData& in = *controller->animation();
    return !content->transition().isIn() && controller->elapsedTime() >= in.animationLength * 0.5;
}

// The level being played, once the curtain has opened on it.
game::GameSystem* levelInPlay(Run& run) {
    game::ContentSystem* content = run.contentSystem();
    if (content == nullptr) return nullptr;
    if (content->currentScreenName() == "home" && !content->transition().isShown() && run.frame % 30 == 0)
        run.pressKey(SDLK_SPACE);  // the home screen's play key
    auto* screen = dynamic_cast<game::GameScreen*>(content->currentScreen());
    if (screen == nullptr || screen->gameSystem() == nullptr || content->transition().isShown()) return nullptr;
    return screen->gameSystem()->inGame() ? screen->gameSystem() : nullptr;
}

// A level in play: the character awake a moment after the player's first action.
bool levelPlaying(Run& run) {
    static long long awakeAt = -1;
    game::GameSystem* level = levelInPlay(run);
    if (level == nullptr) return awakeAt = -1, false;
    game::LevelCore& core = level->core();
    if (!core.characterData().spriteReady) return false;
    if (core.pauseData().isPreGamePaused) {
        core.inputSystem().doPreGamePauseCheck();  // as the player's first press
        awakeAt = run.frame;
    }
    return awakeAt >= 0 && run.frame >= awakeAt + 40;
}

// The level's end in a cut scene, caught part-way through: a fall into a hole, or the clear.
bool cutScene(Run& run, bool clear) {
    game::GameSystem* level = levelInPlay(run);
    if (level == nullptr || !level->core().characterData().spriteReady) return false;
    game::CutSceneView& view = level->cutSceneView();
    // Play first, as a player would, so the targets panel has gone.
    if (run.marked < 0) {
        run.marked = run.frame;
        if (level->core().pauseData().isPreGamePaused) level->core().inputSystem().doPreGamePauseCheck();
    }
    if (run.frame < run.marked + 40) return false;
    if (!view.isPlaying()) {
        if (clear)
            level->core().signalBox().levelCompleted.dispatch();
        else
            level->core().signalBox().characterDied.dispatch("H");
        return false;
    }
    const qw::SpineAnimationController* controller = view.animationController();
    return controller != nullptr && controller->animation() != nullptr &&
           controller->elapsedTime() >= controller->animation()->animationLength * (clear ? 0.55 : 0.45);
}

// The targets panel over a level that waits for the player's first action, once it has come in.
bool targetsShown(Run& run) {
    game::GameSystem* level = levelInPlay(run);
    if (level == nullptr || !level->core().characterData().spriteReady) return false;
    if (run.marked < 0) run.marked = run.frame;
    return run.frame - run.marked > 90;
}

// The panel a moment after it opened: on pause (by the pause key), after the death cut scene,
// or after the clearing one (the level taking `seconds` and `moves`).
enum class PanelKind { PAUSE, DEATH, RESULTS };
bool panelShown(Run& run, PanelKind kind, double seconds = 0, int moves = 0) {
    game::GameSystem* level = levelInPlay(run);
    if (level == nullptr || !level->core().characterData().spriteReady) return false;
    game::LevelCore& core = level->core();
    game::PausePanel& panel = level->interfaceView().pausePanel();
    if (run.marked < 0) {
        run.marked = run.frame;
        if (core.pauseData().isPreGamePaused) core.inputSystem().doPreGamePauseCheck();
        return false;
    }
    if (run.frame == run.marked + 40) {
        if (kind == PanelKind::PAUSE) {
            run.pressKey(SDLK_ESCAPE);
        } else if (kind == PanelKind::DEATH) {
            core.signalBox().characterDied.dispatch("H");
        } else {
            core.scoreData().timeTakenSeconds = seconds;
            core.scoreData().movesTaken = moves;
            core.signalBox().levelCompleted.dispatch();
        }
    }
    if (!panel.visible || run.frame <= run.marked + 40) return false;
    if (run.opened < 0) run.opened = run.frame;
    return run.frame - run.opened > 90;
}

// The pause panel opened with the pause key before the player's first action: the targets card
// waits behind it.
bool pauseBeforePlay(Run& run) {
    game::GameSystem* level = levelInPlay(run);
    if (level == nullptr || !level->core().characterData().spriteReady) return false;
    if (run.marked < 0) run.marked = run.frame;
    if (run.frame == run.marked + 60) run.pressKey(SDLK_ESCAPE);
    if (!level->interfaceView().pausePanel().visible) return false;
    if (run.opened < 0) run.opened = run.frame;
    return run.frame - run.opened > 90;
}

// A tutorial level a moment after its bubble came in, once `steps` steps have been passed with
// the action key (a step that asks for a piece on a cell, as though it had been put there).
// With a device, that one is the last device used from the start.
enum class Device { AS_STARTED, MOUSE, KEYBOARD };
bool tutorialShown(Run& run, int steps = 0, Device device = Device::AS_STARTED) {
    // A key or a move of the pointer first, for the texts and prompts of that device.
    if (device == Device::KEYBOARD && run.frame == 1) run.pressKey(SDLK_LSHIFT);
    if (device == Device::MOUSE && run.frame % 30 == 1) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = 20 + static_cast<int>(run.frame % 60);
        e.motion.y = 20;
        e.motion.xrel = 1;
        SDL_PushEvent(&e);
    }
    game::GameSystem* level = levelInPlay(run);
    if (level == nullptr || !level->core().characterData().spriteReady) return false;
    if (run.marked < 0) run.marked = run.frame;
    const long long since = run.frame - run.marked;
    game::TutorialData& tutorial = level->core().tutorialData();
    if (since % 60 == 59 && since / 60 < steps) {
        const game::TutorialStepInfo* step = tutorial.currentStep;
        if (tutorial.inProgress && step->completeAction == "TILE_PLACE")
            level->core().signalBox().placedTile.dispatch(platform::Point(step->completeX, step->completeY),
                                                          game::TilePlacedInfo(true, false));
        else
            run.pressKey(SDLK_SPACE);
    }
    // A step that shows when the character reaches a cell is shown at once, the character held
    // where it stands, for looking over.
    if (tutorial.inProgress && tutorial.stepIndex == steps && steps > 0 && !tutorial.currentStep->active) {
        tutorial.currentStep->active = true;
        level->core().pauseData().isTutorialPaused = true;
    }
    return since > 60 * steps + 120;
}

std::vector<Scene> scenes() {
    const auto splash = [](Run& run) { return run.frame >= 1; };
    std::vector<Scene> all = {
        {"splash", 1024, 640, splash},
        {"splash_2560x1080", 2560, 1080, splash},
        {"curtain", 1024, 640, curtainHalfWay},
        {"curtain_2560x1080", 2560, 1080, curtainHalfWay},
        // a level of the second group, the creature on its way
        {"level", 1024, 640, levelPlaying, menuSave("en", 0, 13)},
        {"level_2560x1080", 2560, 1080, levelPlaying, menuSave("en", 0, 13)},
        {"death", 1024, 640, [](Run& run) { return cutScene(run, false); }, menuSave("en", 0, 13)},
        {"cutscene", 1024, 640, [](Run& run) { return cutScene(run, true); }, menuSave("en", 0, 13)},
        {"home", 1024, 640, homeShown},
        {"home_2560x1080", 2560, 1080, homeShown},
        {"level_select", 1024, 640, levelSelectShown, menuSave("en", 70)},
        {"level_select_jp", 1024, 640, levelSelectShown, menuSave("jp", 70)},
        {"level_select_2560x1080", 2560, 1080, levelSelectShown, menuSave("en", 70)},
        {"settings", 1024, 640, settingsOpen, menuSave("es", 0)},
        {"settings_jp", 1024, 640, settingsOpen, menuSave("jp", 0)},
        {"settings_2560x1080", 2560, 1080, settingsOpen, menuSave("en", 0)},
    };
    const auto targets = [](Run& run) { return targetsShown(run); };
    const auto pause = [](Run& run) { return panelShown(run, PanelKind::PAUSE); };
    const auto death = [](Run& run) { return panelShown(run, PanelKind::DEATH); };
    // Quick but not in few moves: one achievement missed.
    const auto results = [](Run& run) { return panelShown(run, PanelKind::RESULTS, 7.5, 12); };
    // Level 1-6 has no tutorial; 1-10 shows the star gate on a save without stars.
    std::vector<Scene> list = {
        {"targets", 1024, 640, targets, menuSave("en", 0, 5)},
        {"results", 1024, 640, results, menuSave("en", 0, 5)},
        {"tutorial", 1024, 640, [](Run& run) { return tutorialShown(run); }, menuSave("en", 0, 0)},
    };
    // The title, the settings and the in-level interface in every language and at both sizes,
    // for looking over.
    for (const char* language : {"en", "es", "jp"}) {
        for (const auto& [width, height] : {std::pair{1024, 640}, std::pair{2560, 1080}}) {
            const std::string tail = std::string("_") + language + "_" + std::to_string(width);
            list.push_back({"home" + tail, width, height, homeShown, menuSave(language, 0), true});
            list.push_back({"credits_longest" + tail, width, height, longestCreditShown, menuSave(language, 0), true});
            list.push_back({"settings" + tail, width, height, settingsOpen, menuSave(language, 0), true});
            list.push_back({"settings_level_select" + tail, width, height, settingsOverLevelSelect,
                            menuSave(language, 70), true});
            list.push_back({"targets" + tail, width, height, targets, menuSave(language, 0, 5), true});
            list.push_back({"pause" + tail, width, height, pause, menuSave(language, 0, 5), true});
            list.push_back({"death_panel" + tail, width, height, death, menuSave(language, 0, 5), true});
            list.push_back({"results" + tail, width, height, results, menuSave(language, 0, 5), true});
            list.push_back({"results_gate" + tail, width, height, results, menuSave(language, 0, 9), true});
            list.push_back({"results_last" + tail, width, height, results, menuSave(language, 0, 79), true});
            // 5-2: a grid of nine rows under the targets card
            list.push_back({"targets_tall" + tail, width, height, targets, menuSave(language, 0, 41), true});
            list.push_back({"pause_early" + tail, width, height, pauseBeforePlay, menuSave(language, 0, 41), true});
            list.push_back({"settings" + tail, width, height, settingsOpen, menuSave(language, 0), true});
            // the lessons: their first step, and the last as a player on the keyboard sees it
            for (const auto& [level, last] : {std::pair{0, 3}, {1, 2}, {2, 1}, {3, 1}, {7, 0}, {8, 1}, {10, 0}}) {
                const std::string name =
                    "tutorial_" + std::to_string(level / 10 + 1) + "-" + std::to_string(level % 10 + 1);
                list.push_back({name + tail, width, height, [](Run& run) { return tutorialShown(run); },
                                menuSave(language, 0, level), true});
                if (last == 0) continue;
                list.push_back({name + "_last" + tail, width, height,
                                [last](Run& run) { return tutorialShown(run, last); }, menuSave(language, 0, level),
                                true});
                list.push_back({name + "_last_keys" + tail, width, height,
                                [last](Run& run) { return tutorialShown(run, last, Device::KEYBOARD); },
                                menuSave(language, 0, level), true});
                list.push_back({name + "_last_mouse" + tail, width, height,
                                [last](Run& run) { return tutorialShown(run, last, Device::MOUSE); },
                                menuSave(language, 0, level), true});
            }
            // the level select on the first two groups, whose numbers stand on the badge
            for (int group : {1, 2})
                list.push_back({"level_select_group" + std::to_string(group) + tail, width, height, levelSelectShown,
                                menuSave(language, 70, (group - 1) * 10), true});
        }
    }
    for (Scene& scene : list) all.push_back(std::move(scene));
    return all;
}

bool savePicture(SDL_Renderer* renderer, const std::string& path) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (shot == nullptr) return false;
    const bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) == 0 &&
                    IMG_SavePNG(shot, path.c_str()) == 0;
    SDL_FreeSurface(shot);
    return ok;
}

bool shoot(const Scene& scene, const std::string& outputDir) {
    platform::ApplicationConfig config;
    config.window.width = scene.width;
    config.window.height = scene.height;
    platform::Application app{config};
    auto document = std::make_unique<game::DocumentClass>();
    platform::Event resize(platform::EventType::RESIZE);
    app.stage().dispatchEvent(resize);
    Run run{app, *document, 0, -1, -1, {}};
    bool taken = false;
    while (run.frame < MAX_FRAMES && !taken) {
        run.releaseDueKeys();
        app.step();
        ++run.frame;
        if (scene.ready(run)) taken = savePicture(app.renderer(), outputDir + "/" + scene.name + ".png");
    }
    document.reset();
    game::Stats::shutdown();
    std::printf("%s: %s\n", scene.name.c_str(), taken ? "written" : "not reached");
    return taken;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output dir> [scene ...]\n", argv[0]);
        return 2;
    }
    if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    unsetenv("MURKWIGGLE_STATS_ACCOUNT");
    const std::string outputDir = std::filesystem::absolute(argv[1]).string();
    std::filesystem::create_directories(outputDir);
    const std::set<std::string> wanted(argv + 2, argv + argc);
    // The save file goes to a fresh working directory, never the player's.
    const std::filesystem::path work = std::filesystem::temp_directory_path() / ("murkwiggle-shots-" + std::to_string(getpid()));
    std::filesystem::create_directories(work);
    std::filesystem::current_path(work);
    int failed = 0;
    try {
        for (const Scene& scene : scenes()) {
            if (wanted.empty() ? scene.onRequest : wanted.count(scene.name) == 0) continue;
            std::filesystem::remove(work / "MurkwiggleSaveFile.xml");
            if (!scene.save.empty()) std::ofstream(work / "MurkwiggleSaveFile.xml") << scene.save;
            if (!shoot(scene, outputDir)) ++failed;
        }
    } catch (const std::exception& e) {
        std::printf("Error : %s\n", e.what());
        failed = -1;
    }
    std::filesystem::remove_all(work);
    return failed == 0 ? 0 : 1;
}
