#pragma once
// Plays one level in logic alone through the game's level core, for tests and benchmarks.
//
// Script actions reach the level as a player's input does: pointer presses and releases and
// the fast-forward key go through the input hub to the real in-level input rules, so every
// placement check, the first level's one-cell rule and the tutorial's gating apply exactly as
// in the game. Frames run through the core's own play loop from construction: the setup
// frames, then gameplay steps that run the level's timers before the player's first input, as
// on screen. Script steps count gameplay steps from the level's first (the core's level step).
// The runner stands in only for the player's first input and for what is drawn:
// - the gameplay step `firstInputStep` starts with a press off the grid, the player's first
//   input, which ends the pre-game hold (played by frame, a pick or click of the script on that
//   frame is the first input instead); no action comes before it;
// - the character's body animation, as the character view plays it after every gameplay step
//   and with the shipped sheet's frames: the entrance, which makes the character ready
//   (spriteReady), and the teleport's way in and out, which dispatch characterExitingTeleport
//   and characterTeleportExitComplete. With `firstInputStep` 0, for tests of the rules alone,
//   the character is ready at once and a teleport takes the arrival step and the next.
// The level is laid out as the game lays it out, centred on a 2560 x 1080 window.
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "game/game/LevelCore.h"
#include "game/game/PauseData.h"
#include "game/game/SignalBox.h"
#include "game/game/fastforward/FastForwardData.h"
#include "game/game/interactives/character/CharacterData.h"
#include "game/game/interactives/character/CharacterSystem.h"
#include "game/game/level/LevelData.h"
#include "game/game/level/LevelSystem.h"
#include "game/game/score/ScoreData.h"
#include "platform/Geometry.h"

namespace platform {
class Stage;
}
namespace qw {
class QWApplicationInfo;
class QWScreenInfo;
class QWUserInput;
}  // namespace qw

namespace game_test {

struct RunnerAction {
    enum Kind { PickUp, PutDown, Click, FastForwardOn, FastForwardOff };
    int step;  // gameplay step (from 0) at whose start the action happens
    Kind kind;
    int x = 0;
    int y = 0;
};

// The game's frame at 60 frames a second, as the runner and the solver play it.
constexpr double FRAME_STEP = 1.0 / 60.0;

// The clocks the runner can play a level's frames on. The game measures its frame step on a clock
// of whole milliseconds, after drawing, and a timer drops whatever passes its period, so a timer of
// d seconds fires after 60 d frames or 60 d + 1, as the readings fall (at a steady 60 frames a
// second, 60 steps add up to exactly 1000 ms and a 1 s timer fires every 61; a reading late, every
// 60). The timing check plays a level with timers at both beats.
enum class FrameClock {
    // Every frame FRAME_STEP, as the solver plays: a 1 s timer fires every 60 frames, a longer
    // one mostly every 60 d + 1 (the steps' sum falls a hair short of d).
    Even,
    // Every frame a nanosecond over FRAME_STEP: a timer of any period, 1 to 9 s, fires every 60 d frames.
    TimersOnTheSecond,
    // Every frame a nanosecond under: every 60 d + 1 frames.
    TimersAFrameLate,
};

inline bool isKeySwitch(const RunnerAction& a) {
    return a.kind == RunnerAction::FastForwardOn || a.kind == RunnerAction::FastForwardOff;
}

// The pointer's hand as the timing check plays it (art/levels/README.md, "What a person's hands can
// do"): a click is held before its release, which flips the switch, and the pointer travels to a
// pick's or a click's cell on another, at rest on the press's frame; the game reads no key while
// it moves.
struct Hand {
    static constexpr int HOLD_MIN_FRAMES = 1, HOLD_MAX_FRAMES = 8;  // 17-133 ms from a click's press to its release
    static constexpr int TRAVEL_FRAMES = 12;                        // 200 ms from one cell to another
    std::vector<int> holds{HOLD_MIN_FRAMES, HOLD_MAX_FRAMES};      // each played in turn, for every click
    int travelFrames = TRAVEL_FRAMES;  // no switch of the key in this many frames before such a press (0: any)
};

// Script text: one action per line or ";"-separated: "<step> pick|put|click <x> <y>" or
// "<step> ff on|off". Throws std::invalid_argument on a malformed action.
std::vector<RunnerAction> parseScript(const std::string& text);

struct RunOutcome {
    enum Result { Cleared, Died, Running };
    Result result = Running;
    std::string deathLetter;  // "H", "J" or "K" when died
    int moves = 0;
    double time = 0;
    int steps = 0;   // gameplay steps from the level's first
    int frames = 0;  // in-game frames
    int clears = 0;  // levelCompleted dispatches seen
    int deaths = 0;  // characterDied dispatches seen
    std::vector<platform::Point> visited;  // cells the character stood on, in order
    std::vector<int> actionFrames;  // the in-game frame each action was made in, in the script's step order
    std::vector<int> actionSteps;   // and the gameplay step it was made before
    int insideFrameStep = -1;       // the first action's step that fell inside a fast-forwarded frame; -1 none
};

// The process-wide objects the level core and its input rules expect (the window, screen
// metrics, input hub and an English text file), made when the test has none of its own and
// released again in order.
class LevelEnvironment {
public:
    LevelEnvironment();
    ~LevelEnvironment();
    LevelEnvironment(const LevelEnvironment&) = delete;
    LevelEnvironment& operator=(const LevelEnvironment&) = delete;

private:
    std::unique_ptr<platform::Stage> _stage;
    std::unique_ptr<qw::QWApplicationInfo> _appInfo;
    std::unique_ptr<qw::QWScreenInfo> _screenInfo;
    std::unique_ptr<qw::QWUserInput> _userInput;
    bool _loadedLocalisation = false;
};

// What the timing check asks of a plan.
struct TimingCheck {
    static constexpr int FRAMES_OFF = 4;  // PlayerModel::FRAMES_OFF
    int targetSeconds = -1;               // the time target each way must meet, as the game counts it; -1 none
    int framesOff = FRAMES_OFF;           // how far each input is made early and late
    Hand hand{};
};

// The first way a plan did not clear, or none.
struct TimingFault {
    std::string what;   // "" when every way clears
    // When the fault came from an input made early or late: that input's step as written (-1 when
    // the fault is not an input's), whether it was early (-1) or late (1), and whether it was a
    // press or release of the fast-forward key.
    int step = -1;
    int late = 0;
    bool key = false;
    bool none() const { return what.empty(); }
};

// Plays `script` as a person's hands may, in real frames: the plan as written is turned into the
// frames its actions are made in (an action inside a fast-forwarded frame is no person's), and fast
// forward is played as the key going down and up, read by the game's input rules (not on a pick's
// frame nor while a piece is dragged; a put lets it go; before the first input it runs the level's
// timers). Each pick, put and click is then made `framesOff` frames early and late: alone (the
// other inputs keep their moments; a switch of the key made with it goes with it), and with every
// later action (they keep their steps), never with a drag shorter than the hand needs
// (PlayerModel). The first input wakes the glub as it acts, so it moves only with the whole plan,
// against the level's timers. Each press and release of the fast-forward key, the other hand's, is
// made as far early and late too, alone and with every action after it, though never past the
// key's switch before or (alone) after it: a release comes no sooner than its press. Every way must
// clear the level with the plan's moves and, when `targetSeconds` >= 0, within that time target as
// the game counts it (whole seconds). Every way is played with each click (the first input too)
// held as long as each of the hand's holds; a switch of the key within the hand's travel before a
// pick or click on another cell (with `framesOff` to spare) is refused, since the game reads it
// when the pointer rests. A level without timers is played on the even clock; one with timers at
// both of their beats (FrameClock::TimersOnTheSecond, then TimersAFrameLate). `levelText` and
// `index` as for LevelRunner.
TimingFault timingFault(const std::string& levelText, int index, const std::string& script, int firstInputStep,
                        const TimingCheck& check = {});

class LevelRunner {
public:
    static constexpr int KEY_FAST_FORWARD = 70;  // "F"
    static constexpr int WINDOW_WIDTH = 2560, WINDOW_HEIGHT = 1080;
    // The shipped solutions' first input: one second into the level at 60 frames a second,
    // after the character's entrance (52 steps at that rate), as a player starts.
    static constexpr int SOLUTION_FIRST_INPUT_STEP = 60;

    // `levelText` is a whole level file text (level `index` is played, as that level of the
    // game: index 0 is the first level, with its one-cell rule) or one <level> element (played
    // as a level of its own, not as the first level). The level must pass the level checks.
    // An action the game's input refuses (nothing to pick up, a refused put-down, a click that
    // reaches neither a switch nor a tutorial step) throws std::logic_error naming the step and
    // the cell. A tutorial step waiting for a press is answered by "click" on any cell; the
    // border ring is the place that touches no piece. An action due before the first input
    // throws std::logic_error.
    explicit LevelRunner(const std::string& levelText, int index = 0, double frameStep = 0.1, int firstInputStep = 0);
    // The same, its frames' steps from `clock`.
    LevelRunner(const std::string& levelText, int index, FrameClock clock, int firstInputStep);
    ~LevelRunner();

    // Plays frames until the level is cleared or lost, or `maxSteps` gameplay steps have run.
    RunOutcome run(const std::vector<RunnerAction>& script, int maxSteps = 20000);
    RunOutcome run(const std::string& script, int maxSteps = 20000) { return run(parseScript(script), maxSteps); }
    // As run, with each action's `step` read as the in-game frame (from 0) at whose start it is made,
    // and the first input at frame `firstInputStep` (no frame is fast-forwarded before it). Clicks are
    // held `holdFrames` frames (0: released in the press's frame).
    RunOutcome runByFrame(const std::vector<RunnerAction>& script, int maxSteps = 20000, int holdFrames = 0);

    // One frame of the play loop (a setup frame first); does nothing once the level is paused.
    void frame();
    // One gameplay step.
    void step();

    // The player's devices, for tests that act between frames: the pointer moved to a point of
    // the window or to the middle of a cell (the input rules see it at once), a mouse event of
    // the given type where the pointer stands, a key going down or up.
    void pointAt(double px, double py);
    void pointAtCell(int x, int y);
    void mouse(const char* type);
    void key(int code, bool down);

    const RunOutcome& outcome() const { return _outcome; }
    game::LevelCore& core() { return *_core; }
    game::SignalBox& signals() { return _core->signalBox(); }
    game::LevelData& level() { return _core->levelData(); }
    game::CharacterData& character() { return _core->characterData(); }
    game::ScoreData& score() { return _core->scoreData(); }
    game::PauseData& pause() { return _core->pauseData(); }
    game::FastForwardData& fastForward() { return _core->fastForwardData(); }
    game::LevelSystem& levelSystem() { return _core->levelSystem(); }
    game::CharacterSystem& characterSystem() { return _core->characterSystem(); }

private:
    void firstInputIfWaiting();
    void beforeStep();
    void afterStep();
    void apply(const RunnerAction& action);
    void release();
    void noteCell();

    double _frameStep;
    int _firstInputStep;
    double _gridStartX = 0, _gridStartY = 0;
    LevelEnvironment _environment;
    int _previousLevelIndex = 0;

    std::unique_ptr<pugi::xml_document> _document;
    std::unique_ptr<game::LevelCore> _core;

    std::vector<RunnerAction> _script;
    std::size_t _nextAction = 0;
    struct BodyAnimation;
    std::unique_ptr<BodyAnimation> _body;  // as on screen; null for the rules alone
    int _teleportStage = 0;  // rules alone: 1 teleport-in playing, 2 teleport-out playing
    int _switchesSeen = 0;
    int _tutorialPressesSeen = 0;
    bool _lastPlaceSucceeded = false;
    bool _fastForwardHeld = false;  // by the script
    bool _byFrame = false;          // the script's steps are frames
    int _holdFrames = 0;            // a click's, by frame
    // A click held: its release's frame (-1 none), whether it is a script's click (not the first
    // input's press off the grid), and the answers counted before its press.
    int _releaseFrame = -1;
    bool _releaseClicks = false;
    int _answersBefore = 0;
    std::string _releaseWhere;
    RunOutcome _outcome;
};

}  // namespace game_test
