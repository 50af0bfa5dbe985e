#pragma once
// Searches a level's plans on the game's own level core for the fewest moves that clear it, and
// the fastest clear among those plans. The model of the player, the reductions that keep the
// search finite and why each loses no plan are written in art/levels/README.md ("The solver").
//
// The search runs the real rules (LevelCore) one gameplay step at a time with fast forward off,
// stopping at every frame edge just before a step in which the glub reads a cell; it saves and
// restores the core's records there instead of replaying from the start. Every plan it reports
// has been played through LevelRunner, the solutions' own player, which measured its moves and
// time.
#include <cmath>
#include <string>
#include <vector>

namespace game_test {

// A person's hands, as the time search lets them play a plan (art/levels/README.md, "What a
// person's hands can do"): the pointer is a mouse, fast forward a key held by the other hand.
struct PlayerModel {
    static constexpr int FRAMES_PER_SECOND = 60;
    static constexpr double SECONDS_BETWEEN_INPUTS = 0.35;  // from one press of the pointer to the next
    static constexpr double DRAG_SECONDS = 0.4;             // a piece picked up and put down, plus
    static constexpr double DRAG_SECONDS_PER_CELL = 0.05;   // for each cell it is carried, straight across
    // An input lands up to this many frames early or late; a window narrower than the 2 x 4 + 1
    // frames (0.15 s) this spans is not one a person can hit.
    static constexpr int FRAMES_OFF = 4;

    static int frames(double seconds) { return static_cast<int>(std::ceil(seconds * FRAMES_PER_SECOND - 1e-9)); }
    static int framesBetweenInputs() { return frames(SECONDS_BETWEEN_INPUTS); }
    static int dragFrames(double cells) { return frames(DRAG_SECONDS + DRAG_SECONDS_PER_CELL * cells); }
};

struct SolverOptions {
    int maxMoves = 12;              // the deepest move count tried
    // The search's budgets count its own work, frame edges stopped at, so that a level and its
    // options give the same answer on any machine at any load.
    long long nodeBudget = 200'000'000;  // frame edges one pass of a level's search may stop at; past it the pass stops
    int horizonSteps = 5400;        // gameplay steps after the first input a plan may take (90 s)
    int startDelayCapSteps = 1200;  // waits before the first input tried, at most (timer levels)
    int fastestPlans = 4000;        // clearing plans of the fewest moves kept for timing, at most
    long long fastestNodes = 2'000'000;  // the search for them goes on for this many frame edges after the pass's first clear
    // A person's guard at a terminal (level_solver --seconds): the search gives up after this many
    // wall-clock seconds, 0 never. Its answer then hangs on the machine: nothing stored or tested uses it.
    double guardSeconds = 0;
    bool showPlans = false;         // level_solver: print the plans found
};

struct SolverResult {
    int minMoves = -1;          // fewest moves of a clearing plan found; -1 none
    bool complete = false;      // every plan with fewer moves was searched: minMoves is the minimum
    int exhaustedDepth = -1;    // every plan with at most this many moves was searched (-1: not even none)
    bool startDelaysComplete = true;  // every wait before the first input that differs was tried, not only up to the cap
    // The plans to store have the fewest moves among plans whose first input is the solutions' (a
    // solution cannot wait before it), and are played as a person's hands can play them (the model
    // in art/levels/README.md, "What a person's hands can do"; PlayerModel below).
    int planMoves = -1;         // their moves: minMoves unless only waiting first saves moves
    bool waitsToSaveMoves = false;  // a plan waiting before the first input clears with fewer
    double fastestTime = -1;    // the fastest such clear, fast forward allowed: seconds on the level clock
    std::string fastestScript;  // its plan in the runner's script format; empty when none
    double steadyTime = -1;     // the fastest such clear without fast forward
    std::string steadyScript;   // its plan; empty when none
    int waitStart = 0;          // when waiting saves moves: the fastest such plan's first input
    std::string waitScript;     // and its script
    long long nodes = 0;        // frame edges the search stopped at
    bool budgetSpent = false;   // a pass stopped at options.nodeBudget
    bool guardStopped = false;  // the wall-clock guard stopped the search: the answer hangs on the machine
    double seconds = 0;         // wall-clock time spent (shown, never stored)
    int verifyFailures = 0;     // plans the model timed but the runner did not confirm (a solver fault)
};

// What in `script` (the runner's script format, first input at `firstInputStep`) a person's hands
// cannot do under PlayerModel: inputs closer than the hand needs, fast forward switched within
// FRAMES_OFF frames of an input (but with it, not with a pick), FRAMES_OFF frames before a pick (made
// early, the pick shares that frame, where the key is not read) or while a piece is dragged. "" when
// nothing. The inputs' windows are tried by playing (timingFault).
std::string paceFault(const std::string& script, int firstInputStep);

// Solves level `index` of a whole level file text (level 0 keeps the first level's one-cell rule),
// or one <level> element played as a level of its own.
SolverResult solveLevel(const std::string& levelText, int index, const SolverOptions& options);

}  // namespace game_test

namespace game_test {

// A level source's puzzle as the rules read it (its start, tutorial, tiles and variants, and
// the rules of its lesson's steps in `tutorialsXml`, the game's tutorials.xml, when given; not
// titles, targets, decorations, ground, the plan or the lesson's words), hashed: "fnv1a64:" and
// 16 hex digits.
std::string puzzleHash(const std::string& sourceText, const std::string& tutorialsXml = "");

}  // namespace game_test
