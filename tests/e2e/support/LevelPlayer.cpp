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
#include "game/game/level/TileLetters.h"
#include "game/game/input/CursorData.h"
#include "game/screens/GameScreen.h"
#include "game/game/ui/UIView.h"
#include "game/game/cutScene/view/CutSceneView.h"
#include "game/game/ui/pause/PausePanel.h"
#include "framework/spine/display/SpineBoneHitArea.h"
#include "framework/spine/display/SpineRoot.h"
#include "framework/spine/skeleton/Skeleton.h"
#include "framework/spine/skeleton/Attachment.h"
#include "framework/spine/skeleton/Bone.h"
#include "framework/spine/skeleton/Slot.h"
#include "platform/Sprite.h"

#include <gtest/gtest.h>

namespace e2e {

using game_test::RunnerAction;

namespace {
constexpr int FIRST_INPUT = game_test::LevelRunner::SOLUTION_FIRST_INPUT_STEP;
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

bool LevelPlayer::clickPanelButton(const std::string& button) {
    struct Place {
        const char* button;
        const char* plate;    // the slot of the plate the player sees as the button
        const char* hitArea;  // the slot of the area the pointer must reach
    };
    static constexpr Place kPlaces[] = {{"menu", "menuPlate", "levelSelect_HitArea"},
                                        {"restart", "restartPlate", "restart_HitArea"},
                                        {"next level", "nextLevelPlate", "nextLevel_HitArea"}};
    const Place* place = nullptr;
    for (const Place& p : kPlaces)
        if (button == p.button) place = &p;
    game::GameSystem* g = game();
    if (place == nullptr || g == nullptr) {
        ADD_FAILURE() << "no panel button \"" << button << "\" on screen \"" << _look.screenName() << "\"";
        return false;
    }
    game::PausePanel& panel = g->interfaceView().pausePanel();
    qw::SpineBoneHitArea* area = panel.hitArea(place->hitArea);
    const qw::Slot* slot = panel.skeleton().findSlot(place->plate);
    const auto* plate = slot != nullptr ? dynamic_cast<const qw::Attachment*>(slot->getChild(0)) : nullptr;
    platform::Sprite* sprite = area != nullptr ? area->getSprite() : nullptr;
    if (sprite == nullptr || plate == nullptr || !area->visible() || sprite->parent() == nullptr || !plate->global.matrix) {
        ADD_FAILURE() << "panel button \"" << button << "\" is not shown";
        return false;
    }
    const platform::Matrix& m = *plate->global.matrix;
    const double r = qw::SpineRoot::scaleRatio();
    return _look.clickButtonAt(button, *sprite, _look.toWindow(*sprite->parent(), platform::Point(m.tx * r, m.ty * r)));
}

bool LevelPlayer::waitForPanel(bool results, bool* cutScenePlayed) {
    bool played = false;
    bool ended = false;
    platform::Connection end;
    if (game::GameSystem* g = game())
        end = g->core().signalBox().clearAnimationComplete.connect([&] { ended = true; });
    // Shown once its buttons are out and the panel has come to rest (it slides in; the button
    // with the key highlight keeps breathing, so the panel's own bone is the one watched).
    double lastX = 0, lastY = 0;
    const bool shown = _driver.waitFor(results ? "the results panel" : "the pause panel", [&] {
        game::GameSystem* g = game();
        if (g == nullptr) return false;
        played = played || g->cutSceneView().isPlaying();
        const game::PausePanel& panel = g->interfaceView().pausePanel();
        const qw::SpineBoneHitArea* restart = panel.hitArea("restart_HitArea");
        const qw::Bone* icon = panel.skeleton().findBone("panel");
        if (!g->core().pauseData().isPaused || panel.endOfLevel() != results || restart == nullptr || !restart->visible() ||
            icon == nullptr || !icon->global.matrix)
            return false;
        const double x = icon->global.matrix->tx, y = icon->global.matrix->ty;
        const bool still = x == lastX && y == lastY;
        lastX = x;
        lastY = y;
        return still;
    }, 1200);
    if (cutScenePlayed != nullptr) *cutScenePlayed = played && ended;
    return shown;
}

void LevelPlayer::hold(Device device, Control control, bool down) {
    if (device == Device::Joypad) {
        static constexpr SDL_GameControllerButton kButtons[] = {
            SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
            SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_START};
        _driver.padButton(kButtons[static_cast<int>(control)], down);
        return;
    }
    static constexpr SDL_Keycode kKeys[] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_SPACE, SDLK_f, SDLK_ESCAPE};
    const SDL_Keycode key = kKeys[static_cast<int>(control)];
    down ? _driver.keyDown(key) : _driver.keyUp(key);
}

void LevelPlayer::tap(Device device, Control control) {
    hold(device, control, true);
    _driver.step();
    hold(device, control, false);
    _driver.step();
}

// The solutions give the first input a set number of steps into the level, the level's timers
// running since its first frame; the player waits for that step.
void LevelPlayer::waitForFirstInput(PlayOutcome& out) {
    game::LevelCore& core = game()->core();
    while (core.levelStepCount() < FIRST_INPUT) _driver.step();
    if (core.levelStepCount() != FIRST_INPUT) out.detail = "the first input came late, at step " + std::to_string(core.levelStepCount()) + "; ";
    if (!core.characterData().spriteReady) out.detail += "the entrance outlasted the first input's step; ";
}

PlayOutcome LevelPlayer::play(const std::string& scriptText, Device device, int maxFrames) {
    PlayOutcome out;
    std::vector<RunnerAction> script = game_test::parseScript(scriptText);
    std::stable_sort(script.begin(), script.end(), [](const RunnerAction& a, const RunnerAction& b) { return a.step < b.step; });
    if (game() == nullptr) {
        out.detail = "no level on screen";
        return out;
    }
    // Into the level: the cursor may walk while the character comes in.
    if (!_driver.waitFor("the level's first frame", [&] {
            game::GameSystem* g = game();
            return g != nullptr && g->inGame();
        })) {
        out.detail = "the level never came in";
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
    if (device == Device::Mouse) playByPointer(script, out, maxFrames);
    else playByCursor(script, device, out, maxFrames);
    out.steps = core.levelStepCount();
    holdFastForward(device, false);
    return out;
}

void LevelPlayer::playByPointer(const std::vector<RunnerAction>& script, PlayOutcome& out, int maxFrames) {
    game::LevelCore& core = game()->core();
    // Where the game's input rules last saw the pointer, and where it was last sent.
    int pointerX = -1, pointerY = -1;
    const auto sendPointer = [&](int x, int y) {
        _driver.moveMouse(cellInWindow(x, y));
        pointerX = x;
        pointerY = y;
    };

    // The first input: a press on the first action's cell when that action is a press at the
    // first input's step, otherwise a press and release on the border ring, which touches no piece.
    std::size_t next = 0;
    const bool firstIsPress = !script.empty() && script[0].step == FIRST_INPUT &&
                              (script[0].kind == RunnerAction::PickUp || script[0].kind == RunnerAction::Click);
    if (firstIsPress) sendPointer(script[0].x, script[0].y);
    else sendPointer(0, 0);
    _driver.step();
    bool sawPointer = true;  // the step just run saw the pointer where it was sent
    waitForFirstInput(out);
    if (!firstIsPress) {
        _driver.mouseButton(true);
        _driver.mouseButton(false);
    }

    bool pressed = false;  // a pick's button still held
    for (int frame = 0; frame < maxFrames && out.result == PlayOutcome::Unfinished; ++frame) {
        const long long steps = core.levelStepCount();
        bool keyThisFrame = false;
        while (next < script.size() && script[next].step <= steps) {
            const RunnerAction& a = script[next];
            if (a.kind == RunnerAction::FastForwardOn || a.kind == RunnerAction::FastForwardOff) {
                holdFastForward(Device::Mouse, a.kind == RunnerAction::FastForwardOn);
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
    if (pressed) _driver.mouseButton(false);
}

void LevelPlayer::playByCursor(const std::vector<RunnerAction>& script, Device device, PlayOutcome& out, int maxFrames) {
    game::LevelCore& core = game()->core();
    const game::CursorData& cursor = core.cursorData();
    const auto isFastForward = [](const RunnerAction& a) {
        return a.kind == RunnerAction::FastForwardOn || a.kind == RunnerAction::FastForwardOff;
    };
    // One arrow tap toward a cell: down now, up on the next frame. Returns the arrow held, or -1
    // when the cursor is there.
    const auto arrowToward = [&](int x, int y) -> int {
        Control c;
        if (cursor.gridX < x) c = Control::Right;
        else if (cursor.gridX > x) c = Control::Left;
        else if (cursor.gridY < y) c = Control::Down;
        else if (cursor.gridY > y) c = Control::Up;
        else return -1;
        hold(device, c, true);
        return static_cast<int>(c);
    };
    const auto walkTo = [&](int x, int y) {
        for (int i = 0; i < 400; ++i) {
            const int arrow = arrowToward(x, y);
            if (arrow < 0) return true;
            _driver.step();
            hold(device, static_cast<Control>(arrow), false);
            _driver.step();
        }
        return false;
    };

    // The first input is the action key on the first action's cell when that action is a press
    // at the first input's step, otherwise a tap on a cell that holds nothing to pick up or switch.
    std::size_t next = 0;
    const bool firstIsPress = !script.empty() && script[0].step == FIRST_INPUT &&
                              (script[0].kind == RunnerAction::PickUp || script[0].kind == RunnerAction::Click);
    int startX = cursor.gridX, startY = cursor.gridY;
    if (firstIsPress) {
        startX = script[0].x;
        startY = script[0].y;
    } else {
        const game::LevelData& level = core.levelData();
        for (int y = 1; y < level.gridHeight - 1; ++y)
            for (int x = 1; x < level.gridWidth - 1; ++x) {
                const game::TileInfo* t = level.getTile(x, y);
                if (t != nullptr && !game::TileLetters::isMovablePiece(t->tileName) && t->tileName != "G") {
                    startX = x;
                    startY = y;
                    y = level.gridHeight;
                    break;
                }
            }
    }
    if (!walkTo(startX, startY)) out.detail = "the cursor never reached (" + std::to_string(startX) + ", " + std::to_string(startY) + "); ";
    waitForFirstInput(out);
    int arrowHeld = -1;   // an arrow tapped last frame, let go this frame
    bool tapped = false;  // the action tapped for a click last frame, let go this frame
    bool holding = false; // the action held for a pick
    bool startTap = !firstIsPress;
    bool fastWanted = false, fastHeld = false;  // fast forward as the solution asks, and as held

    for (int frame = 0; frame < maxFrames && out.result == PlayOutcome::Unfinished; ++frame) {
        const long long steps = core.levelStepCount();
        const bool letGo = tapped;
        if (arrowHeld >= 0) hold(device, static_cast<Control>(arrowHeld), false);
        if (tapped) hold(device, Control::Action, false);
        const bool moved = arrowHeld >= 0;
        arrowHeld = -1;
        tapped = false;
        bool acted = false;
        if (startTap) {
            hold(device, Control::Action, true);
            tapped = acted = true;
            startTap = false;
        }
        while (next < script.size() && script[next].step <= steps) {
            const RunnerAction& a = script[next];
            if (isFastForward(a)) {
                fastWanted = a.kind == RunnerAction::FastForwardOn;
                ++next;
                continue;
            }
            // The cursor gets there first; a key let go this frame is pressed again on the next.
            if (a.x != cursor.gridX || a.y != cursor.gridY || acted || (letGo && a.kind != RunnerAction::PutDown)) break;
            switch (a.kind) {
                case RunnerAction::PickUp:
                    hold(device, Control::Action, true);
                    holding = true;
                    break;
                case RunnerAction::PutDown:
                    if (holding) hold(device, Control::Action, false);
                    else out.detail += "a put at step " + std::to_string(a.step) + " with nothing held; ";
                    holding = false;
                    break;
                case RunnerAction::Click:
                    hold(device, Control::Action, true);
                    tapped = true;
                    break;
                default: break;
            }
            acted = true;
            ++next;
        }
        // The cursor walks on toward the next cell, one arrow tap every other frame.
        std::size_t ahead = next;
        while (ahead < script.size() && isFastForward(script[ahead])) ++ahead;
        if (!acted && !moved && ahead < script.size()) arrowHeld = arrowToward(script[ahead].x, script[ahead].y);
        // A cursor walk that fast forward would outrun: the player lets go of it until there.
        bool slow = false;
        if (ahead < script.size()) {
            const long long cells = std::abs(script[ahead].x - cursor.gridX) + std::abs(script[ahead].y - cursor.gridY);
            slow = cells > 0 && (2 * cells + 2) * game::LevelCore::FAST_FORWARD_STEPS > script[ahead].step - steps;
        }
        if (fastWanted && !slow) {
            if (!fastHeld) holdFastForward(device, true);
            fastHeld = true;
        } else if (fastHeld) {
            holdFastForward(device, false);
            fastHeld = false;
        }
        _driver.step();
    }
    if (out.result == PlayOutcome::Unfinished && next < script.size())
        out.detail += "stuck before the action at step " + std::to_string(script[next].step);
    if (arrowHeld >= 0) hold(device, static_cast<Control>(arrowHeld), false);
    if (holding || tapped) hold(device, Control::Action, false);
    _driver.step();
}

}  // namespace e2e
#endif
