// Needs the level on screen; until the game screen hosts one there is nothing to play.
#if __has_include("game/game/GameSystem.h")
#include "e2e/support/LevelPlayer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "framework/device/screen/QWScreenInfo.h"
#include "game/game/GameSystem.h"
#include "game/game/LevelCore.h"
#include "game/game/PauseData.h"
#include "game/game/SignalBox.h"
#include "game/game/interactives/character/CharacterData.h"
#include "game/game/level/CurrentLevel.h"
#include "game/game/level/LevelData.h"
#include "game/game/level/LevelFile.h"
#include "game/game/level/TileInfo.h"
#include "game/screens/GameScreen.h"

namespace e2e {

using game_test::RunnerAction;

namespace {
constexpr int MAX_WAIT_FOR_TIMERS = 3600;  // frames; a minute of the player waiting to start

// Timers run from the level's start, before the first input, and each cycle switches tiles;
// the solutions start with every timer at the start of its cycle and every tile as built.
bool asBuilt(const game::LevelData& level, const game::LevelData& fresh) {
    if (!std::all_of(level.timerTiles.begin(), level.timerTiles.end(), [](const game::TileInfo* t) { return t->timer == 0; }))
        return false;
    for (int y = 0; y < level.gridHeight; ++y)
        for (int x = 0; x < level.gridWidth; ++x) {
            const game::TileInfo* now = level.getTile(x, y);
            const game::TileInfo* built = fresh.getTile(x, y);
            if (now != nullptr && built != nullptr && now->isActive != built->isActive) return false;
        }
    return true;
}
}  // namespace

const char* deviceName(Device device) {
    switch (device) {
        case Device::Mouse: return "mouse";
        case Device::Keyboard: return "keyboard";
        case Device::Joypad: return "joypad";
    }
    return "?";
}

std::string PlayOutcome::describe() const {
    const char* what = result == Cleared ? "cleared" : result == Died ? "died" : "not finished";
    return std::string(what) + " after " + std::to_string(steps) + " steps" + (detail.empty() ? "" : ": " + detail);
}

game::GameSystem* LevelPlayer::game() const {
    auto* screen = dynamic_cast<game::GameScreen*>(_look.screen());
    return screen != nullptr ? screen->gameSystem() : nullptr;
}

platform::Point LevelPlayer::cellInWindow(int x, int y) const {
    game::GameSystem& g = *game();
    const double ratio = qw::QWScreenInfo::access()->scaleRatio;
    return _driver.toWindow(platform::Point((g.gridStartX() + (x + 0.5) * game::GameSystem::CELL) * ratio,
                                            (g.gridStartY() + (y + 0.5) * game::GameSystem::CELL) * ratio));
}

void LevelPlayer::holdFastForward(Device device, bool down) {
    if (device == Device::Joypad) {
        _driver.padButton(SDL_CONTROLLER_BUTTON_X, down);
    } else if (down) {
        _driver.keyDown(SDLK_f);
    } else {
        _driver.keyUp(SDLK_f);
    }
}

PlayOutcome LevelPlayer::play(const std::string& scriptText, Device device, int maxFrames) {
    PlayOutcome out;
    std::vector<RunnerAction> script = game_test::parseScript(scriptText);
    std::stable_sort(script.begin(), script.end(), [](const RunnerAction& a, const RunnerAction& b) { return a.step < b.step; });
    if (game() == nullptr) {
        out.detail = "no level on screen";
        return out;
    }
    if (!_driver.waitFor("the character's entrance", [&] {
            game::GameSystem* g = game();
            return g != nullptr && g->inGame() && g->core().characterData().spriteReady;
        })) {
        out.detail = "the character never came in";
        return out;
    }
    game::LevelCore& core = game()->core();
    if (!core.pauseData().isPreGamePaused) {
        out.detail = "the level started before the first input";
        return out;
    }

    platform::Connection cleared = core.signalBox().levelCompleted.connect([&] {
        if (out.result == PlayOutcome::Unfinished) out.result = PlayOutcome::Cleared;
    });
    platform::Connection died = core.signalBox().characterDied.connect([&](std::string letter) {
        if (out.result == PlayOutcome::Unfinished) {
            out.result = PlayOutcome::Died;
            out.detail += "on " + letter;
        }
    });

    // Where the game's input rules last saw the pointer, and where it was last sent.
    int pointerX = -1, pointerY = -1;
    const auto sendPointer = [&](int x, int y) {
        _driver.moveMouse(cellInWindow(x, y));
        pointerX = x;
        pointerY = y;
    };

    // The first input: a press on the first action's cell when that action is a press at step
    // 0, otherwise a press and release on the border ring, which touches no piece.
    std::size_t next = 0;
    const bool firstIsPress = !script.empty() && script[0].step == 0 &&
                              (script[0].kind == RunnerAction::PickUp || script[0].kind == RunnerAction::Click);
    if (firstIsPress) sendPointer(script[0].x, script[0].y);
    else sendPointer(0, 0);
    _driver.step();
    bool sawPointer = true;  // the step just run saw the pointer where it was sent
    // The player waits for the timers to come round before the first input.
    const std::unique_ptr<game::LevelData> fresh = game::LevelFile::load(*game::LevelFile::read(), game::CurrentLevel::get_index());
    for (int i = 0; i < MAX_WAIT_FOR_TIMERS && !asBuilt(core.levelData(), *fresh); ++i) _driver.step();
    if (!asBuilt(core.levelData(), *fresh)) out.detail = "timers never came round; ";
    const long long base = core.stepCount();
    if (!firstIsPress) {
        _driver.mouseButton(true);
        _driver.mouseButton(false);
    }

    bool pressed = false;  // a pick's button still held
    for (int frame = 0; frame < maxFrames && out.result == PlayOutcome::Unfinished; ++frame) {
        const long long steps = core.stepCount() - base;
        bool keyThisFrame = false;
        while (next < script.size() && script[next].step <= steps) {
            const RunnerAction& a = script[next];
            if (a.kind == RunnerAction::FastForwardOn || a.kind == RunnerAction::FastForwardOff) {
                holdFastForward(device, a.kind == RunnerAction::FastForwardOn);
                keyThisFrame = true;
                ++next;
                continue;
            }
            if (a.x != pointerX || a.y != pointerY || !sawPointer) break;  // the pointer gets there first
            switch (a.kind) {
                case RunnerAction::PickUp:
                    _driver.mouseButton(true);
                    pressed = true;
                    break;
                case RunnerAction::PutDown:
                    if (!pressed) _driver.mouseButton(true);  // a piece carried by the last press
                    _driver.mouseButton(false);
                    pressed = false;
                    break;
                case RunnerAction::Click:
                    _driver.mouseButton(true);
                    _driver.mouseButton(false);
                    break;
                default: break;
            }
            ++next;
        }
        // The pointer heads for the next cell a frame ahead; a held button drags the piece along.
        sawPointer = true;
        if (!keyThisFrame && next < script.size() && script[next].kind != RunnerAction::FastForwardOn &&
            script[next].kind != RunnerAction::FastForwardOff &&
            (script[next].x != pointerX || script[next].y != pointerY)) {
            sendPointer(script[next].x, script[next].y);
        }
        _driver.step();
    }
    if (out.result == PlayOutcome::Unfinished && next < script.size())
        out.detail += "stuck before the action at step " + std::to_string(script[next].step);
    out.steps = core.stepCount() - base;
    if (pressed) _driver.mouseButton(false);
    holdFastForward(device, false);
    return out;
}

}  // namespace e2e
#endif
