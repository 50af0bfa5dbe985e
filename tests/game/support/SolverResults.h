#pragma once
// The level solver's results as kept in art/levels/solver_results.txt: one level a line, and the
// star targets each result gives (art/levels/README.md, "The solver").
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace game_test {

inline constexpr const char* RESULTS_FILE = "solver_results.txt";  // in art/levels/

struct LevelResult {
    std::string name;       // the source's name, "4-03"
    int moves = -1;         // the fewest moves found (there are no fewer when complete); -1 none
    int planMoves = -1;     // the best plan's: more than `moves` when only waiting before the
                            // first input saves them (a solution cannot wait)
    bool complete = false;  // the search covered every plan with fewer moves
    int exhausted = -1;     // no plan with this many moves or fewer clears; -1 not even none
    double time = -1;       // the fastest clear a person's hands play (fast forward allowed), seconds
                            // on the level clock; -1 none
    double steadyTime = -1; // the fastest they play without fast forward; -1 none
    long long nodes = 0;    // frame edges searched
    long long nodeBudget = 0;    // the search's budgets it was made with (SolverOptions): frame edges
    long long fastestNodes = 0;  // a pass, and frame edges more for faster plans after its first clear
    std::string puzzle;     // puzzleHash of the level source searched
    std::string plan;       // the plan of `time`, the runner's script with ";" between actions
    std::string steadyPlan; // the plan of `steadyTime`: the one the level's solution stores
    int verifyFailures = 0; // not kept in the file
    double seconds = 0;     // nor this: the search's time on the machine that ran it
};

std::string formatResult(const LevelResult& r);
// The whole file: a header, then the lines in the order given.
std::string formatResults(const std::vector<LevelResult>& results);
// Throws std::invalid_argument naming the line of a malformed one.
std::vector<LevelResult> parseResults(const std::string& text);

// A file's bytes; throws std::runtime_error naming a file that cannot be read.
std::string readFile(const std::filesystem::path& path);
// The level sources' names in art/levels/src (`sourceDir`), in game order: "1-01", "1-02", ...
std::vector<std::string> levelSourceNames(const std::filesystem::path& sourceDir);

// puzzleHash of level `name` in the checkout at `root` (its source and tutorials.xml).
std::string levelPuzzleHash(const std::filesystem::path& root, const std::string& name);

// The levels played before fast forward is taught, in game order: "1-01" to this one.
inline constexpr const char* LAST_LEVEL_BEFORE_FAST_FORWARD = "1-08";

// The star targets a result gives: moves, the plans' moves (the fewest, one spare in groups 1 and 2);
// time, the fastest a person's hands clear it, rounded up to whole seconds, plus one: without fast
// forward on the levels before it is taught, with it from then on.
std::pair<int, int> targetsFor(const LevelResult& r);
// The time target a clear in `seconds` sets: rounded up to whole seconds, plus one.
int timeTargetFor(double seconds);

}  // namespace game_test
