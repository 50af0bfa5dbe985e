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
#include <string>
#include <vector>

namespace game_test {

struct SolverOptions {
    int maxMoves = 12;              // the deepest move count tried
    double secondsBudget = 60;      // wall-clock seconds for one level; past it the search stops
    int horizonSteps = 5400;        // gameplay steps after the first input a plan may take (90 s)
    int startDelayCapSteps = 1200;  // waits before the first input tried, at most (timer levels)
    int fastestPlans = 400;         // clearing plans of the fewest moves timed, at most
    double fastestSeconds = 10;     // the search for them goes on this long after the first
};

struct SolverResult {
    int minMoves = -1;          // fewest moves of a clearing plan found; -1 none
    bool complete = false;      // every plan with fewer moves was searched: minMoves is the minimum
    int exhaustedDepth = -1;    // every plan with at most this many moves was searched (-1: not even none)
    bool startDelaysComplete = true;  // every wait before the first input that differs was tried, not only up to the cap
    // The plan to store: the fastest found with the fewest moves among plans whose first input is
    // the solutions' (a solution cannot wait before it).
    int planMoves = -1;         // its moves: minMoves unless only waiting first saves moves
    bool waitsToSaveMoves = false;  // a plan waiting before the first input clears with fewer
    double fastestTime = -1;    // its seconds on the level clock
    int fastestStart = 0;       // its first input, in gameplay steps from the level's first
    std::string fastestScript;  // in the runner's script format; empty when none
    int waitStart = 0;          // when waiting saves moves: the fastest such plan's first input
    std::string waitScript;     // and its script
    long long nodes = 0;        // frame edges the search stopped at
    double seconds = 0;         // wall-clock time spent
    int verifyFailures = 0;     // plans the search thought clear but the runner did not (a solver fault)
};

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
