/*
 * Writes solver results as tab-separated text, reads them back and derives star targets from them.
 * The writer and the parser must agree on the same twelve fields in the same order, since nothing
 * in a line names its fields. The puzzle hash is computed separately, from the level's source and
 * the tutorials, so it can be compared with the one a stored line carries.
 */
#include "game/support/SolverResults.h"

#include "game/support/LevelSolver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace game_test {

namespace {
constexpr int MAX_TARGET = 98;     // the counters stop at 99
constexpr int SPARE_UP_TO_GROUP = 2;  // groups whose move target allows one spare move
constexpr int SPARE_SECONDS = 1;      // over the best time rounded up
}  // namespace

std::string formatResult(const LevelResult& r) {
    char head[256];
    // Times keep four decimals, so a result read back can differ slightly from the one in memory.
    // The two budgets share one field, split by a slash.
    std::snprintf(head, sizeof head, "%s\t%d\t%d\t%s\t%d\t%.4f\t%.4f\t%lld\t%lld/%lld\t", r.name.c_str(), r.moves,
                  r.planMoves, r.complete ? "yes" : "no", r.exhausted, r.time, r.steadyTime, r.nodes, r.nodeBudget,
                  r.fastestNodes);
    return head + r.puzzle + "\t" + r.plan + "\t" + r.steadyPlan;
}

std::string formatResults(const std::vector<LevelResult>& results) {
    std::string text =
        "# Written by level_solver (art/levels/README.md, \"The solver\"); one level a line, tab-separated:\n"
        "# level, fewest moves found (no fewer exist when complete), the plans' moves (more only when\n"
        "# waiting before the first input saves moves), complete, no plan with at most this many moves\n"
        "# (-1: none searched), the fastest clear a person's hands play in seconds (fast forward allowed;\n"
        "# -1: none), the fastest without fast forward, frame edges searched, the search's budgets it was\n"
        "# made with (--nodes / --fastest-nodes: frame edges a pass, and more after its first clear), the\n"
        "# puzzle's hash, the two plans (solution scripts, \";\" between lines, first input at step 60).\n"
        "# level_solver --check solves each level again with its budgets and compares the lines.\n";
    for (const LevelResult& r : results) text += formatResult(r) + "\n";
    return text;
}

std::vector<LevelResult> parseResults(const std::string& text) {
    std::vector<LevelResult> out;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Header and blank lines are skipped but still counted, so an error names the line as an
        // editor shows it.
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::size_t from = 0;
        // Splitting by hand keeps empty fields, including one after a last tab: a level without
        // plans still yields twelve fields.
        while (true) {
            const std::size_t tab = line.find('\t', from);
            f.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
            if (tab == std::string::npos) break;
            from = tab + 1;
        }
        const auto bad = [&](const std::string& what) {
            return std::invalid_argument("solver results line " + std::to_string(number) + ": " + what);
        };
        if (f.size() != 12) throw bad("expected 12 tab-separated fields, got " + std::to_string(f.size()));
        LevelResult r;
        try {
            r.name = f[0];
            r.moves = std::stoi(f[1]);
            r.planMoves = std::stoi(f[2]);
            if (f[3] != "yes" && f[3] != "no") throw bad("complete must be yes or no");
            r.complete = f[3] == "yes";
            r.exhausted = std::stoi(f[4]);
            r.time = std::stod(f[5]);
            r.steadyTime = std::stod(f[6]);
            r.nodes = std::stoll(f[7]);
        } catch (const std::invalid_argument&) {
            throw bad("a number is not a number");
        } catch (const std::out_of_range&) {
            throw bad("a number is out of range");
        }
        // The budgets: two counts of frame edges, "nodes/fastest".
        const std::size_t slash = f[8].find('/');
        const auto count = [&](const std::string& digits) {
            // At most 15 digits always fit a long long, so the conversion below cannot overflow.
            // Refusing a leading zero also refuses a count of 0.
            if (digits.empty() || digits.size() > 15 || digits.find_first_not_of("0123456789") != std::string::npos || digits[0] == '0')
                throw bad("budgets must be two positive counts, \"nodes/fastest\"");
            return std::stoll(digits);
        };
        if (slash == std::string::npos) throw bad("budgets must be two positive counts, \"nodes/fastest\"");
        r.nodeBudget = count(f[8].substr(0, slash));
        r.fastestNodes = count(f[8].substr(slash + 1));
        r.puzzle = f[9];
        r.plan = f[10];
        r.steadyPlan = f[11];
        out.push_back(std::move(r));
    }
    return out;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path.string() + ": cannot be read");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> levelSourceNames(const std::filesystem::path& sourceDir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(sourceDir))
        if (entry.path().extension() == ".lvl") names.push_back(entry.path().stem().string());
    // A directory is listed in no fixed order. Sorting as text gives game order because level
    // numbers are padded: "1-02" comes before "1-10".
    std::sort(names.begin(), names.end());
    return names;
}

std::string levelPuzzleHash(const std::filesystem::path& root, const std::string& name) {
    return puzzleHash(readFile(root / "art" / "levels" / "src" / (name + ".lvl")),
                      readFile(root / "assets" / "config" / "tutorials.xml"));
}

std::pair<int, int> targetsFor(const LevelResult& r) {
    const int group = r.name.empty() ? 0 : r.name[0] - '0';
    // The name's first digit is the group: 7 plan moves give a target of 8 on "2-05" but 7 on
    // "3-05".
    const int moves = r.planMoves + (group >= 1 && group <= SPARE_UP_TO_GROUP ? 1 : 0);
    // The names compare as text, which relies on the same padding: "1-08" still takes the steady
    // time, "1-09" the time with fast forward.
    const double time = r.name <= LAST_LEVEL_BEFORE_FAST_FORWARD ? r.steadyTime : r.time;
    return {std::clamp(moves, 0, MAX_TARGET), timeTargetFor(time)};
}

// 12.3 seconds give 14 and exactly 12 give 13. A missing time of -1 comes out as 0, and anything
// over 97 seconds stops at 98.
int timeTargetFor(double seconds) { return std::clamp(static_cast<int>(std::ceil(seconds)) + SPARE_SECONDS, 0, MAX_TARGET); }

}  // namespace game_test
