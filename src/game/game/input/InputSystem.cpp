/*
 * Turns mouse, keyboard and joypad input into cursor moves, piece pick-ups and put-downs, switch
 * presses, pausing and fast-forward. Mouse buttons arrive as stage events, while the pointer
 * position and the keys are polled in update. Both routes meet in doPickUpCheck and doPlaceCheck,
 * which change the level first and then announce the result on the signal hub. The piece in hand
 * is the level's carriedTile; _dragging tells whether the mouse holds it, and it locks the keys
 * out meanwhile. Mouse cells depend on the grid origin given to setGridStart.
 */
#include "game/game/input/InputSystem.h"

#include <cmath>
#include <stdexcept>

#include "framework/device/screen/QWScreenInfo.h"
#include "framework/input/QWInput.h"
#include "framework/input/QWUserInput.h"
#include "framework/maths/MathsUtils.h"
#include "game/ContentOffset.h"
#include "game/game/PauseData.h"
#include "game/game/SignalBox.h"
#include "game/game/fastforward/FastForwardData.h"
#include "game/game/input/CursorData.h"
#include "game/game/interactives/character/CharacterData.h"
#include "game/game/level/CurrentLevel.h"
#include "game/game/level/LevelData.h"
#include "game/game/level/TileLetters.h"
#include "game/game/ui/tutorial/TutorialData.h"
#include "platform/Event.h"
#include "platform/Stage.h"

namespace game {

namespace {
double scaleRatio() {
    const qw::QWScreenInfo* screen = qw::QWScreenInfo::access();
    // A missing screen or a ratio of zero gives 1, since callers divide by the result.
    return screen != nullptr && screen->scaleRatio > 0 ? screen->scaleRatio : 1.0;
}

// An arrow is blocked when the cell it points at cannot be entered; a cell beyond the grid
// counts as impassable.
bool pointsAtImpassable(const LevelData& level, const std::string& letter, int x, int y) {
    const TileLetters::Heading* heading = TileLetters::arrowHeading(letter);
    // A letter without a heading points nowhere and so cannot be blocked.
    if (heading == nullptr) return false;
    // With a heading of 1, 0, a piece at cell 3, 4 is judged by cell 4, 4.
    const TileInfo* neighbour = level.getTile(x + heading->dx, y + heading->dy);
    return neighbour == nullptr || neighbour->tileType == nullptr || !neighbour->tileType->isPassable;
}
}  // namespace

InputSystem::InputSystem(SignalBox& signalBox, LevelData& levelData, CursorData& cursorData,
                         FastForwardData& fastForwardData, PauseData& pauseData, TutorialData& tutorialData,
                         CharacterData& characterData)
    : _levelData(&levelData),
      _signalBox(&signalBox),
      _cursorData(&cursorData),
      _pauseData(&pauseData),
      _characterData(&characterData),
      _fastForwardData(&fastForwardData),
      _tutorialData(&tutorialData) {
    // This can throw, so it runs before the listeners are added: the destructor does not run for a
    // half-built object, and the stage would keep callbacks to it.
    setUpKeyAndButtonInput();
    addEventHandling();
}

InputSystem::~InputSystem() { removeEventHandling(); }

void InputSystem::setUpKeyAndButtonInput() {
    using qw::QWInput, qw::QWUserInput;
    _upState = QWUserInput::getInputState(QWInput::UP);
    _downState = QWUserInput::getInputState(QWInput::DOWN);
    _leftState = QWUserInput::getInputState(QWInput::LEFT);
    _rightState = QWUserInput::getInputState(QWInput::RIGHT);
    _action1State = QWUserInput::getInputState(QWInput::ACTION1);
    _action2State = QWUserInput::getInputState(QWInput::ACTION2);
    _menuState = QWUserInput::getInputState(QWInput::MENU);
    // Checking all the states once here lets the polling code use them without null tests.
    if (!_upState || !_downState || !_leftState || !_rightState || !_action1State || !_action2State || !_menuState)
        throw std::runtime_error("InputSystem: the control map lacks a polled action");
}

// After this call update must not run, since it reads through the pointers cleared here. The
// destructor's later call to removeEventHandling finds no stage and does nothing.
void InputSystem::destroy() {
    _pauseData = nullptr;
    _fastForwardData = nullptr;
    _signalBox = nullptr;
    _levelData = nullptr;
    _cursorData = nullptr;
    _characterData = nullptr;
    removeEventHandling();
}

void InputSystem::disablePause() { _isPauseDisabled = true; }
void InputSystem::enablePause() { _isPauseDisabled = false; }

// Answers true once per input frame for each counter. If update runs twice in frame 41, the first
// call stores 41 and the second gets false, so one key press moves the cursor one cell. Presses
// and releases keep separate counters, so taking one does not use up the other.
bool InputSystem::takeEdges(long long& lastFrame) {
    const long long frame = qw::QWUserInput::frame();
    if (frame == lastFrame) return false;
    lastFrame = frame;
    return true;
}

void InputSystem::update() {
    if (_stage != nullptr) {
        _currentMouseX = _stage->mouseX();
        _currentMouseY = _stage->mouseY();
    }
    // A resting mouse hands control to the keys. updateMouse stores the position it has handled,
    // so the keys take over again on the first update without movement.
    if (_currentMouseX == _oldMouseX && _currentMouseY == _oldMouseY) {
        updateKeyboard();
    } else {
        updateMouse();
        // Key presses wait while the mouse moves, but a release must not be lost: it would
        // leave a key-carried piece held.
        if (!_dragging && !_pauseData->isPaused && _action1State->released() && takeEdges(_releaseFrame))
            onActionUp(_cursorData->gridX, _cursorData->gridY);
    }
    // Done after the input on either path, so the tile matches the cell the cursor ended on.
    refreshOverTile();
}

void InputSystem::refreshOverTile() { _cursorData->overTile = _levelData->getTile(_cursorData->gridX, _cursorData->gridY); }

void InputSystem::updateMouse() {
    const double ratio = scaleRatio();
    // Converts stage pixels to design units: at a ratio of 0.5, a pointer at 300 is at 600.
    const double sx = _currentMouseX / ratio, sy = _currentMouseY / ratio;
    const double cx = (sx - _gridStartX) / CELL_SIZE, cy = (sy - _gridStartY) / CELL_SIZE;
    // Keeps the cursor off the outer ring of cells. In a grid 10 wide, a cx of 3.4 selects column
    // 3, while 0.7 or 9.2 leaves the cursor where it was.
    if (cx > 1 && cx < _levelData->gridWidth - 1 && cy > 1 && cy < _levelData->gridHeight - 1) {
        _cursorData->gridX = static_cast<int>(std::floor(cx));
        _cursorData->gridY = static_cast<int>(std::floor(cy));
    }

    const qw::QWScreenInfo* screen = qw::QWScreenInfo::access();
    const ContentOffset* band = ContentOffset::access();
    const double height = screen != nullptr ? screen->localScreenRect.height : 0;
    const double offsetX = band != nullptr ? band->offsetX : 0;
    // Without a content band the corners are measured from the edges of the whole screen.
    const double contentWidth = band != nullptr ? band->contentWidth : (screen != nullptr ? screen->localScreenRect.width : 0);
    // The lower left corner of the content is the fast-forward button and the lower right one is
    // the pause button.
    if (sx < offsetX + CORNER_SIZE && sy > height - CORNER_SIZE) {
        _fastForwardData->overButton = true;
        _pauseData->overButton = false;
    } else {
        // While the right button is held the fast-forward flag keeps its last value.
        if (!_rightMouseDown) _fastForwardData->overButton = false;
        _pauseData->overButton = sx > offsetX + contentWidth - CORNER_SIZE && sy > height - CORNER_SIZE && !_isPauseDisabled;
    }
    _oldMouseX = _currentMouseX;
    _oldMouseY = _currentMouseY;
}

void InputSystem::updateKeyboard() {
    if (_dragging) return;
    // Taken before the pause test, so a press seen while a panel is open is used up and cannot
    // reach the grid in a later update of the same frame.
    const bool edges = takeEdges(_edgeFrame);
    if (edges && _menuState->pressed() && !_isPauseDisabled) {
        togglePause();
        // Returning here keeps the other keys of this frame from acting on a game that has just
        // changed its pause state.
        return;
    }
    // While a pause, death or results panel is open the keys serve the panel, not the grid.
    if (!_pauseData->isPaused) {
        if (edges) {
            if (_upState->pressed()) changeCursorPosition(0, -1);
            if (_downState->pressed()) changeCursorPosition(0, 1);
            if (_leftState->pressed()) changeCursorPosition(-1, 0);
            if (_rightState->pressed()) changeCursorPosition(1, 0);
            if (_action1State->pressed()) {
                // The order matters: the press may first start the game, then pick up a piece, and
                // only then reach the tutorial's listeners, so the pick-up is judged by the step
                // in force at the press.
                doPreGamePauseCheck();
                onActionDown(_cursorData->gridX, _cursorData->gridY);
                onUserActionPressed(_cursorData->gridX, _cursorData->gridY);
            }
        }
        // The piece goes down on the cell the cursor has reached by now, so the direction keys
        // carry it while the action key is held.
        if (_action1State->released() && takeEdges(_releaseFrame)) onActionUp(_cursorData->gridX, _cursorData->gridY);
    }
    // Fast-forward lasts as long as the key is down. A hold begun by the mouse is left alone here
    // and ends in the mouse-up handlers.
    if (_action2State->isDown() && !_pauseData->isPaused)
        activateFastForward(false);
    else if (!_fastForwardData->activatedByMouse)
        deactivateFastForward();
}

void InputSystem::changeCursorPosition(int dx, int dy) {
    // In a grid 10 wide, a step right from column 8 gives 9, which is clamped back to 8.
    _cursorData->gridX = static_cast<int>(qw::MathsUtils::clamp(_cursorData->gridX + dx, 1, _levelData->gridWidth - 2));
    _cursorData->gridY = static_cast<int>(qw::MathsUtils::clamp(_cursorData->gridY + dy, 1, _levelData->gridHeight - 2));
}

void InputSystem::setGridStart(double x, double y) {
    _gridStartX = x;
    _gridStartY = y;
}

void InputSystem::restart(LevelData& levelData) {
    _levelData = &levelData;
    // A drag cut short by the restart must not keep the keys locked out.
    _dragging = false;
}

void InputSystem::addEventHandling() {
    _stage = platform::Stage::current();
    // Without a stage there are no mouse events, but key polling still works.
    if (_stage == nullptr) return;
    using namespace platform::EventType;
    using platform::Event;
    _listeners[0] = _stage->addEventListener(CLICK, [this](Event& e) { onMouseClick(e); });
    _listeners[1] = _stage->addEventListener(MOUSE_DOWN, [this](Event& e) { onMouseDown(e); });
    _listeners[2] = _stage->addEventListener(MOUSE_UP, [this](Event& e) { onMouseUp(e); });
    _listeners[3] = _stage->addEventListener(RIGHT_MOUSE_DOWN, [this](Event& e) { onRightMouseDown(e); });
    _listeners[4] = _stage->addEventListener(RIGHT_MOUSE_UP, [this](Event& e) { onRightMouseUp(e); });
}

void InputSystem::removeEventHandling() {
    if (_stage == nullptr) return;
    // The listeners are removed only if the remembered stage is still the current one; otherwise
    // the pointer may refer to a stage that is gone.
    if (platform::Stage::current() == _stage) {
        using namespace platform::EventType;
        // The order must match the indexes used in addEventHandling, because each type is paired
        // with the listener of the same index.
        const char* types[] = {CLICK, MOUSE_DOWN, MOUSE_UP, RIGHT_MOUSE_DOWN, RIGHT_MOUSE_UP};
        for (int i = 0; i < 5; ++i) _stage->removeEventListener(types[i], _listeners[i]);
    }
    _stage = nullptr;
}

// Uses the pointer position stored by the latest update, not one carried by the event. Rounding
// down gives points left of or above the grid negative cells, which the play-area check rejects.
void InputSystem::mouseCell(int& x, int& y) const {
    const double ratio = scaleRatio();
    x = static_cast<int>(std::floor((_currentMouseX / ratio - _gridStartX) / CELL_SIZE));
    y = static_cast<int>(std::floor((_currentMouseY / ratio - _gridStartY) / CELL_SIZE));
}

void InputSystem::onRightMouseUp(platform::Event&) {
    _rightMouseDown = false;
    deactivateFastForward();
}

void InputSystem::onRightMouseDown(platform::Event&) {
    _rightMouseDown = true;
    activateFastForward(true);
}

void InputSystem::onMouseDown(platform::Event&) {
    // Comes before the pause test because waiting for the game to start is a separate flag from
    // isPaused.
    doPreGamePauseCheck();
    if (_pauseData->isPaused) return;
    if (_fastForwardData->overButton) activateFastForward(true);
    int x, y;
    mouseCell(x, y);
    // Remembered even outside the play area, so that onMouseClick can tell a click from a drag.
    _pressCellX = x;
    _pressCellY = y;
    if (isTutorialMouseAllowed() && doOnPlayAreaCheck(x, y)) doPickUpCheck(x, y, true);
}

void InputSystem::onMouseUp(platform::Event&) {
    if (_pauseData->isPaused) return;
    _fastForwardData->activatedByMouse = false;
    deactivateFastForward();
    // A piece carried by key is not put down here; it waits for the release of the action key.
    if (_dragging) {
        int x, y;
        mouseCell(x, y);
        doPlaceCheck(x, y);
    }
}

void InputSystem::deactivateFastForward() { _fastForwardData->isActive = false; }

void InputSystem::activateFastForward(bool byMouse) {
    // The latest source takes over the flag, which decides whether updateKeyboard may end the
    // fast-forward.
    _fastForwardData->activatedByMouse = byMouse;
    _fastForwardData->isActive = true;
}

void InputSystem::onMouseClick(platform::Event&) {
    int x, y;
    mouseCell(x, y);
    // The play area is tested first, then the pause corner. A click anywhere else counts as an
    // answer to a running lesson, at the cursor's cell.
    if (doOnPlayAreaCheck(x, y)) {
        if (_pauseData->isPaused) return;
        // A drag that ends on another cell is a put-down, not a click on that cell.
        if (x != _pressCellX || y != _pressCellY) return;
        _cursorData->gridX = x;
        _cursorData->gridY = y;
        onUserActionPressed(x, y);
    } else if (_pauseData->overButton && !_isPauseDisabled) {
        togglePause();
    } else if (_tutorialData->inProgress && !_pauseData->isPaused) {
        // An open panel takes the click; the lesson waits under it, as it does for keys.
        onUserActionPressed(_cursorData->gridX, _cursorData->gridY);
    }
}

bool InputSystem::doOnPlayAreaCheck(int x, int y) {
    // The outer ring of cells is excluded: a grid 10 wide allows columns 1 to 8.
    return x >= 1 && x <= _levelData->gridWidth - 2 && y >= 1 && y <= _levelData->gridHeight - 2;
}

void InputSystem::togglePause() {
    // Listeners run before the flag flips, so during the signal isPaused still holds the old
    // state.
    _signalBox->pauseClicked.dispatch();
    _pauseData->isPaused = !_pauseData->isPaused;
}

void InputSystem::onActionDown(int x, int y) {
    // Passing false leaves _dragging off, so the keys keep working while the piece is carried.
    if (isTutorialMouseAllowed() && doOnPlayAreaCheck(x, y)) doPickUpCheck(x, y, false);
}

void InputSystem::onActionUp(int x, int y) {
    if (isTutorialMouseAllowed() && _levelData->carriedTile && doOnPlayAreaCheck(x, y)) doPlaceCheck(x, y);
}

void InputSystem::onUserActionPressed(int x, int y) {
    // Listeners may move the tutorial on, so the tile and the permission for the switch are read
    // after this signal.
    if (_tutorialData->inProgress) _signalBox->tutorialActionPressed.dispatch(x, y);
    const TileInfo* tile = _levelData->getTile(x, y);
    if (isTutorialMouseAllowed() && tile != nullptr && tile->tileName == "G") doSwitchClick(x, y);
}

void InputSystem::doSwitchClick(int x, int y) { _signalBox->activatedASwitch.dispatch(x, y); }

void InputSystem::doPlaceCheck(int x, int y) {
    if (!_levelData->carriedTile) {
        _dragging = false;
        return;
    }
    _cursorData->isHoldingTile = false;
    const platform::Point cell(x, y);
    // A piece dropped outside the play area goes back to the level and is reported as not placed.
    // No target cell is looked up for it.
    if (_dragging && !doOnPlayAreaCheck(x, y)) {
        _levelData->replaceCarriedTile();
        _dragging = false;
        refreshOverTile();
        _signalBox->placedTile.dispatch(cell, TilePlacedInfo(false, false));
        return;
    }
    const TileInfo* target = _levelData->getTile(x, y);
    const bool onlyOneTarget = CurrentLevel::get_index() == LEVEL_WITH_ONE_TARGET;
    // The target must be an "E" cell inside the play area. On the level with a single target it
    // must also be that exact cell.
    const bool qualifies = target != nullptr && target->tileName == "E" && doOnPlayAreaCheck(x, y) &&
                           (!onlyOneTarget || (x == ONE_TARGET_X && y == ONE_TARGET_Y));
    _dragging = false;
    if (qualifies) {
        // This reads the carried piece's letter, so it has to come before placeTile puts the piece
        // down.
        const bool blocked = pointsAtImpassable(*_levelData, _levelData->carriedTile->tileName, x, y);
        _levelData->placeTile(x, y);
        // Refreshed before the signal, so listeners find the cursor's tile up to date.
        refreshOverTile();
        _signalBox->placedTile.dispatch(cell, TilePlacedInfo(true, blocked));
    } else {
        _levelData->replaceCarriedTile();
        refreshOverTile();
        _signalBox->placedTile.dispatch(cell, TilePlacedInfo(false, false));
    }
}

void InputSystem::doPickUpCheck(int x, int y, bool dragging) {
    // One piece at a time: a second pick-up would drop the carried piece out of the level.
    if (_levelData->carriedTile) return;
    const TileInfo* tile = _levelData->getTile(x, y);
    if (tile == nullptr || !TileLetters::isMovablePiece(tile->tileName)) return;
    // The tile pointer is not used after this call, because picking up changes the cell it came
    // from.
    _levelData->pickUpTile(x, y);
    _cursorData->isHoldingTile = true;
    refreshOverTile();
    _signalBox->pickedUpTile.dispatch(platform::Point(x, y), dragging);
    // A mouse pick-up turns the key lock on, and it lasts until the put-down or a restart.
    _dragging = dragging;
}

bool InputSystem::isTutorialMouseAllowed() {
    if (!_tutorialData->inProgress) return true;
    // A lesson without a current step forbids nothing. Despite the name, the answer also governs
    // pick-ups, put-downs and switches made by key.
    return _tutorialData->currentStep == nullptr || _tutorialData->currentStep->mouseAllowed;
}

void InputSystem::doPreGamePauseCheck() {
    // A press before the character's sprite is ready does not start the game; the wait goes on and
    // a later press tries again.
    if (_pauseData->isPreGamePaused && _characterData->spriteReady) {
        _signalBox->startedGame.dispatch();
        _pauseData->isPreGamePaused = false;
    }
}

}  // namespace game
