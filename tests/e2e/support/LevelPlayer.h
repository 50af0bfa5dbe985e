#pragma once
// Plays the level on screen by a stored solution script (the level tests' format), turning each
// action into a player's input at the frame its gameplay step comes round. With the mouse the
// pointer reaches a cell on the frame before the press, a pick is a press, a put the release
// after dragging, a click a press and release. With the keyboard or the pad the grid cursor is
// walked there by the arrow keys or the d-pad ahead of time, a pick holds the action key or
// button, a put lets it go, a click taps it. Fast forward is a held key or pad button; with the
// keyboard or the pad it is let go while the cursor could not otherwise get there in time.
#include <string>
#include <vector>

#include "e2e/support/GameDriver.h"
#include "e2e/support/GameLook.h"
#include "game/support/LevelRunner.h"

namespace game {
class GameSystem;
}

namespace e2e {

enum class Device { Mouse, Keyboard, Joypad };
const char* deviceName(Device device);

struct PlayOutcome {
    enum Result { Cleared, Died, Unfinished };
    Result result = Unfinished;
    long long steps = 0;  // gameplay steps since the level's first frame
    std::string detail;   // what went wrong, for the failure message
    std::string describe() const;
};

class LevelPlayer {
public:
    LevelPlayer(GameDriver& driver, GameLook& look) : _driver(driver), _look(look) {}

    // The game system of the level on screen, or null.
    game::GameSystem* game() const;
    // A cell's centre in window coordinates.
    platform::Point cellInWindow(int x, int y) const;

    // Waits for the character's entrance, gives the first input at the solutions' step, then
    // plays `script` (steps counted from the level's first frame) until the level is cleared
    // or lost, or `maxFrames` frames have gone by.
    PlayOutcome play(const std::string& script, Device device, int maxFrames = 12000);

    // The pause, death and results panel's buttons: "menu", "restart", "next level". The mouse
    // clicks where the button's icon is drawn; fails naming the button when its hit area is not
    // under the pointer there, or the panel does not show it.
    bool clickPanelButton(const std::string& button);

    // Waits for the panel over the level: the results (`results`) or the pause or death panel,
    // with its buttons out. `cutScenePlayed`, when given, tells whether the clearing cut scene
    // played on the way to the results.
    bool waitForPanel(bool results, bool* cutScenePlayed = nullptr);

    // The game's inputs a player holds down, by device.
    enum class Control { Up, Down, Left, Right, Action, FastForward, Menu };
    void hold(Device device, Control control, bool down);
    void tap(Device device, Control control);

private:
    void holdFastForward(Device device, bool down) { hold(device, Control::FastForward, down); }
    void playByPointer(const std::vector<game_test::RunnerAction>& script, PlayOutcome& out, int maxFrames);
    void playByCursor(const std::vector<game_test::RunnerAction>& script, Device device, PlayOutcome& out,
                      int maxFrames);
    // Waits for the step at which the solutions give their first input.
    void waitForFirstInput(PlayOutcome& out);

    GameDriver& _driver;
    GameLook& _look;
};

}  // namespace e2e
