// Proves each level's fewest moves on the game's level core and finds its fastest clear, keeps
// the results in art/levels/solver_results.txt, sets the levels' targets from them and writes
// a solver's plan where a stored solution no longer meets its targets. How it searches, and
// how to run it: art/levels/README.md, "The solver".
//
// Usage: level_solver [options] [level ...]   levels by name (4-03) or group (4); none: all
//   --jobs N        levels solved side by side in N processes (2)
//   --nodes N       frame edges one pass of a level's search may stop at (the level's stored
//                   budget, else 200000000)
//   --fastest-nodes N  frame edges more searched for faster plans once a pass finds the fewest
//                   moves (the level's stored budget, else 2000000)
//   --seconds S     a guard for a person at a terminal: give up a level after S wall-clock
//                   seconds (none); its answer hangs on the machine, so --write and --check refuse it
//   --max-moves M   the deepest move count tried (12; not with --write or --check)
//   --plans         print the plans found, with fast forward and without
//   --play SCRIPT   play SCRIPT (a solution script, ";" between lines) on the one level named, and
//                   with its inputs early and late as a person's may be; searches nothing
//   --start N       --play's first input, in steps from the level's first (60)
//   --stale         only the levels whose result is missing or stale
//   --check         solve each level again with its stored budgets and compare the line with the
//                   stored one, byte for byte; exits 1 when one differs
//   --write         store the results of the levels solved in solver_results.txt
//   --targets       write every level's targets from the results into its source, rebuild Levels.xml
//   --solutions     write each level's solution: the results' plan its time target comes from
//   --root DIR      the levels of another checkout (its art/levels and assets/level)
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/game/level/CurrentLevel.h"
#include "platform/Trace.h"
#include "game/support/LevelRunner.h"
#include "game/support/LevelSolver.h"
#include "game/support/SolverResults.h"

namespace {

namespace fs = std::filesystem;

fs::path kRoot = MURKWIGGLE_SOURCE_ROOT;  // --root: another checkout's levels
fs::path kLevels = kRoot / "art" / "levels";

std::string readText(const fs::path& path) { return game_test::readFile(path); }

long long positive(const std::string& option, const std::string& text) {
    if (text.empty() || text.size() > 15 || text.find_first_not_of("0123456789") != std::string::npos || std::stoll(text) <= 0)
        throw std::invalid_argument(option + " takes a positive count, not " + text);
    return std::stoll(text);
}

// Writes beside the file, then renames over it: never half-written.
void writeText(const fs::path& path, const std::string& text) {
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) throw std::runtime_error(temporary.string() + ": cannot be written");
    }
    fs::rename(temporary, path);
}

std::vector<std::string> levelNames() { return game_test::levelSourceNames(kLevels / "src"); }

std::string oneLine(const std::string& script) {
    std::string out;
    std::istringstream in(script);
    std::string line;
    while (std::getline(in, line)) {
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        if (!out.empty()) out += ";";
        out += line.substr(line.find_first_not_of(" \t"));
    }
    return out;
}

struct Played {
    bool cleared = false;
    int moves = 0;
    double time = 0;
};

Played play(const std::string& levelsXml, int index, const std::string& script, int start) {
    Played p;
    try {
        game::CurrentLevel::set_index(index);
        game_test::LevelRunner runner(levelsXml, index, game_test::FRAME_STEP, start);
        const game_test::RunOutcome out = runner.run(script);
        p.cleared = out.result == game_test::RunOutcome::Cleared;
        p.moves = out.moves;
        p.time = out.time;
    } catch (const std::logic_error&) {
    }
    game::CurrentLevel::set_index(0);
    return p;
}

// One level: the search, then the stored solution as a plan of its own.
std::string storedNote;  // what the stored solution of the level last solved did

game_test::LevelResult solveOne(const std::string& levelsXml, const std::vector<std::string>& names, int index,
                                const game_test::SolverOptions& options) {
    const std::string& name = names[index];
    game_test::LevelResult r;
    r.name = name;
    storedNote.clear();
    r.puzzle = game_test::levelPuzzleHash(kRoot, name);
    const game_test::SolverResult s = game_test::solveLevel(levelsXml, index, options);
    r.complete = s.complete;
    r.exhausted = s.exhaustedDepth;
    r.nodes = s.nodes;
    r.nodeBudget = options.nodeBudget;
    r.fastestNodes = options.fastestNodes;
    r.seconds = s.seconds;
    r.verifyFailures = s.verifyFailures;
    r.moves = s.minMoves;
    r.planMoves = s.planMoves;
    if (!s.fastestScript.empty()) {
        r.time = s.fastestTime;
        r.plan = oneLine(s.fastestScript);
    }
    if (!s.steadyScript.empty()) {
        r.steadyTime = s.steadyTime;
        r.steadyPlan = oneLine(s.steadyScript);
    }
    // The stored solution counts as a plan found when a person's hands can play it: as few moves
    // and faster. It also shows whether the search missed a plan with fewer moves.
    const fs::path solution = kLevels / "solutions" / (name + ".txt");
    if (fs::exists(solution)) {
        constexpr int start = game_test::LevelRunner::SOLUTION_FIRST_INPUT_STEP;
        const std::string script = readText(solution);
        const Played p = play(levelsXml, index, script, start);
        char note[96];
        if (p.cleared) std::snprintf(note, sizeof note, "  (solution: %d moves, %.2f s)", p.moves, p.time);
        else std::snprintf(note, sizeof note, "  (solution does not clear)");
        storedNote = note;
        const bool faster = p.cleared && p.moves == r.planMoves && (r.time < 0 || p.time < r.time - 1e-9);
        const bool steadier = p.cleared && p.moves == r.planMoves && script.find("ff") == std::string::npos &&
                              (r.steadyTime < 0 || p.time < r.steadyTime - 1e-9);
        if ((faster || steadier) && game_test::paceFault(script, start).empty()) {
            game::CurrentLevel::set_index(index);
            const bool robust = game_test::timingFault(levelsXml, index, script, start, {game_test::timeTargetFor(p.time)}).none();
            game::CurrentLevel::set_index(0);
            if (robust && faster) {
                r.time = p.time;
                r.plan = oneLine(script);
                storedNote += "  (the solution is the fastest)";
            }
            if (robust && steadier) {
                r.steadyTime = p.time;
                r.steadyPlan = oneLine(script);
            }
        }
        // Only an unfinished search can have missed it.
        if (p.cleared && (r.moves < 0 || p.moves < r.moves)) {
            if (r.complete) storedNote += "  SOLVER FAULT: a solution with fewer moves than proven";
            r.moves = p.moves;
            r.complete = false;
        }
    }
    if (s.budgetSpent) storedNote += "  (the search spent its budget of frame edges)";
    if (s.guardStopped) storedNote += "  (STOPPED BY THE WALL-CLOCK GUARD: this answer hangs on the machine)";
    if (s.waitsToSaveMoves) storedNote += "  (waiting before the first input saves moves)";
    // Said, not hidden in the time: the target then is the walk's.
    if (!r.plan.empty() && r.plan.find("ff on") == std::string::npos)
        storedNote += "  (FASTEST CLEAR WITHOUT FAST FORWARD: none with it found that a hand 4 frames off still clears, or it saves nothing)";
    if (r.planMoves >= 0 && (r.plan.empty() || r.steadyPlan.empty())) storedNote += "  NO PLAN A PERSON'S HANDS PLAY";
    if (r.planMoves < 0) r.complete = false;
    return r;
}

// The level's line: what the search found, the same on any machine (its time goes to stderr).
std::string describe(const game_test::LevelResult& r) {
    char line[256];
    if (r.planMoves < 0) {
        std::snprintf(line, sizeof line, "%-5s  no plan found; none with <= %d moves   nodes %lld", r.name.c_str(), r.exhausted, r.nodes);
    } else if (r.complete) {
        std::snprintf(line, sizeof line, "%-5s  fewest moves %d (proven)  plan %d moves %.2f s, %.2f s without fast forward  nodes %lld%s",
                      r.name.c_str(), r.moves, r.planMoves, r.time, r.steadyTime, r.nodes,
                      r.verifyFailures ? "  (runner refused plans)" : "");
    } else {
        std::snprintf(line, sizeof line,
                      "%-5s  unproven: none with <= %d moves  plan %d moves %.2f s, %.2f s without fast forward  nodes %lld",
                      r.name.c_str(), r.exhausted, r.planMoves, r.time, r.steadyTime, r.nodes);
    }
    return line + storedNote;
}

// Solves `levels` in `jobs` processes, each taking the next level in the list when it is free;
// each child sends its results back as result lines.
std::vector<game_test::LevelResult> solveAll(const std::string& levelsXml, const std::vector<std::string>& names,
                                             const std::vector<int>& levels,
                                             const std::vector<game_test::SolverOptions>& options, int jobs) {
    jobs = std::max(1, std::min(jobs, static_cast<int>(levels.size())));
    void* shared = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) throw std::runtime_error("no memory shared with the workers");
    auto* next = new (shared) std::atomic<int>(0);
    std::vector<std::pair<pid_t, int>> children;
    for (int j = 0; j < jobs; ++j) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("no pipe for a worker");
        std::fflush(stdout);
        const pid_t pid = fork();
        if (pid < 0) throw std::runtime_error("no worker process");
        if (pid == 0) {
            close(fds[0]);
            int status = 0;
            try {
                for (int k = next->fetch_add(1); k < static_cast<int>(levels.size()); k = next->fetch_add(1)) {
                    const std::size_t at = static_cast<std::size_t>(k);
                    const game_test::LevelResult r = solveOne(levelsXml, names, levels[at], options[at]);
                    std::printf("%s\n", describe(r).c_str());
                    std::fprintf(stderr, "%s: %.1f s of search\n", r.name.c_str(), r.seconds);
                    if (options[at].showPlans) std::printf("  fast:   %s\n  steady: %s\n", r.plan.c_str(), r.steadyPlan.c_str());
                    std::fflush(stdout);
                    const std::string line = game_test::formatResult(r) + "\n";
                    if (write(fds[1], line.data(), line.size()) != static_cast<ssize_t>(line.size())) status = 1;
                }
            } catch (const std::exception& e) {
                std::fprintf(stderr, "Error : %s\n", e.what());
                status = 1;
            }
            close(fds[1]);
            std::fflush(stdout);
            _exit(status);
        }
        close(fds[1]);
        children.emplace_back(pid, fds[0]);
    }
    std::string all;
    bool failed = false;
    for (auto [pid, fd] : children) {
        char buffer[4096];
        ssize_t n;
        while ((n = read(fd, buffer, sizeof buffer)) > 0) all.append(buffer, static_cast<std::size_t>(n));
        close(fd);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failed = true;
    }
    munmap(shared, sizeof(std::atomic<int>));
    if (failed) throw std::runtime_error("a solver process failed");
    return game_test::parseResults(all);
}

int run(int argc, char** argv) {
    game_test::SolverOptions options;
    long long nodeBudget = 0, fastestNodes = 0;  // given: every level's; 0: its stored one, else the default
    int jobs = 2;
    bool stale = false, write = false, check = false, targets = false, solutions = false, maxMovesGiven = false;
    std::string playScript;
    int playStart = game_test::LevelRunner::SOLUTION_FIRST_INPUT_STEP;
    std::vector<std::string> wanted;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
            return argv[++i];
        };
        if (a == "--jobs") jobs = std::stoi(value());
        else if (a == "--nodes") nodeBudget = positive(a, value());
        else if (a == "--fastest-nodes") fastestNodes = positive(a, value());
        else if (a == "--seconds") options.guardSeconds = std::stod(value());
        else if (a == "--max-moves") {
            options.maxMoves = static_cast<int>(positive(a, value()));
            maxMovesGiven = true;
        }
        else if (a == "--root") {
            kRoot = value();
            kLevels = kRoot / "art" / "levels";
        } else if (a == "--stale") stale = true;
        else if (a == "--write") write = true;
        else if (a == "--check") check = true;
        else if (a == "--plans") options.showPlans = true;
        else if (a == "--play") playScript = value();
        else if (a == "--start") playStart = std::stoi(value());
        else if (a == "--targets") targets = true;
        else if (a == "--solutions") solutions = true;
        else if (!a.empty() && a[0] == '-') throw std::invalid_argument("unknown option " + a);
        else wanted.push_back(a);
    }
    if (options.guardSeconds > 0 && (write || check))
        throw std::invalid_argument("--seconds makes the answer hang on the machine: a stored or checked result takes none");
    // A line keeps its budgets, not the depth: every stored line is searched to the default depth.
    if (maxMovesGiven && (write || check))
        throw std::invalid_argument("--max-moves is not kept in a result line: a stored or checked result is searched to the default depth");
    if (check && (write || targets || solutions || stale || nodeBudget > 0 || fastestNodes > 0))
        throw std::invalid_argument("--check solves with the stored budgets and writes nothing: it takes no other option but levels and --jobs");
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::setTraceSink([](const std::string&) {});  // the game's diagnostics are not the tool's output

    if (std::system(("python3 '" + (kLevels / "build_levels.py").string() + "' --check >/dev/null").c_str()) != 0)
        throw std::runtime_error("assets/level/Levels.xml is not built from the level sources: run art/levels/build_levels.py");
    const std::string levelsXml = readText(kRoot / "assets" / "level" / "Levels.xml");
    const std::vector<std::string> names = levelNames();
    const fs::path resultsFile = kLevels / game_test::RESULTS_FILE;
    std::map<std::string, game_test::LevelResult> stored;
    if (fs::exists(resultsFile))
        for (auto& r : game_test::parseResults(readText(resultsFile))) stored[r.name] = r;

    std::vector<int> levels;
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        const std::string& n = names[i];
        bool chosen = wanted.empty();
        for (const std::string& w : wanted) chosen = chosen || w == n || n.rfind(w + "-", 0) == 0;
        if (chosen && stale) {
            const auto it = stored.find(n);
            chosen = it == stored.end() || it->second.puzzle != game_test::levelPuzzleHash(kRoot, n);
        }
        if (chosen) levels.push_back(i);
    }
    if (!wanted.empty() && levels.empty() && !stale) throw std::invalid_argument("no level matches");
    if (check) {
        for (const int i : levels)
            if (!stored.count(names[i])) throw std::invalid_argument(names[i] + ": no stored result to check");
    }
    // The largest searches last time first, so the processes finish together.
    std::stable_sort(levels.begin(), levels.end(), [&](int a, int b) {
        const auto sa = stored.find(names[a]), sb = stored.find(names[b]);
        return (sa == stored.end() ? LLONG_MAX : sa->second.nodes) > (sb == stored.end() ? LLONG_MAX : sb->second.nodes);
    });
    // Each level's budgets: the ones given, else the ones its stored result was made with.
    std::vector<game_test::SolverOptions> perLevel;
    for (const int i : levels) {
        game_test::SolverOptions o = options;
        const auto it = stored.find(names[i]);
        o.nodeBudget = nodeBudget > 0 ? nodeBudget : it != stored.end() ? it->second.nodeBudget : o.nodeBudget;
        o.fastestNodes = fastestNodes > 0 ? fastestNodes : it != stored.end() ? it->second.fastestNodes : o.fastestNodes;
        perLevel.push_back(o);
    }

    if (!playScript.empty()) {
        if (levels.size() != 1) throw std::invalid_argument("--play needs one level");
        const int start = playStart;
        const Played p = play(levelsXml, levels[0], playScript, start);
        std::printf("%s: %s, %d moves, %.4f s\n", names[levels[0]].c_str(), p.cleared ? "cleared" : "not cleared", p.moves,
                    p.time);
        game::CurrentLevel::set_index(levels[0]);
        const std::string fault =
            game_test::timingFault(levelsXml, levels[0], playScript, start, {p.cleared ? game_test::timeTargetFor(p.time) : -1}).what;
        game::CurrentLevel::set_index(0);
        std::printf("timing: %s\n", fault.empty() ? "every input may be 4 frames early or late, within the time target it sets" : fault.c_str());
        return 0;
    }

    if (!levels.empty() && (write || check || (!targets && !solutions))) {
        const std::vector<game_test::LevelResult> solved = solveAll(levelsXml, names, levels, perLevel, jobs);
        long long total = 0;
        for (const auto& r : solved) total += r.nodes;
        std::printf("%zu levels, %lld frame edges searched\n", solved.size(), total);
        if (check) {
            int differ = 0;
            for (const auto& r : solved) {
                const std::string again = game_test::formatResult(r), kept = game_test::formatResult(stored[r.name]);
                if (again == kept) continue;
                ++differ;
                std::printf("%s DIFFERS\n  stored: %s\n  again:  %s\n", r.name.c_str(), kept.c_str(), again.c_str());
            }
            std::printf("%zu of %zu lines reproduced\n", solved.size() - static_cast<std::size_t>(differ), solved.size());
            return differ == 0 ? 0 : 1;
        }
        if (write) {
            for (const auto& r : solved) stored[r.name] = r;
            std::vector<game_test::LevelResult> rows;
            for (const std::string& n : names)
                if (stored.count(n)) rows.push_back(stored[n]);
            writeText(resultsFile, game_test::formatResults(rows));
            std::printf("wrote %s\n", resultsFile.c_str());
        }
    }

    if (targets) {
        for (const std::string& n : names) {
            const auto it = stored.find(n);
            if (it == stored.end()) throw std::runtime_error(n + ": no result to take targets from");
            const auto [moves, seconds] = game_test::targetsFor(it->second);
            const fs::path source = kLevels / "src" / (n + ".lvl");
            std::string text = readText(source);
            const std::size_t at = text.find("\ntargets:");
            if (at == std::string::npos) throw std::runtime_error(source.string() + ": no targets line");
            const std::size_t end = text.find('\n', at + 1);
            text.replace(at + 1, end - at - 1, "targets: " + std::to_string(moves) + " " + std::to_string(seconds));
            writeText(source, text);
        }
        if (std::system(("python3 '" + (kLevels / "build_levels.py").string() + "'").c_str()) != 0)
            throw std::runtime_error("build_levels.py failed");
    }

    if (solutions) {
        for (const std::string& n : names) {
            const auto it = stored.find(n);
            if (it == stored.end()) continue;
            // The plan its time target comes from: without fast forward before it is taught.
            std::string script = n <= game_test::LAST_LEVEL_BEFORE_FAST_FORWARD ? it->second.steadyPlan : it->second.plan;
            if (script.empty()) continue;
            std::replace(script.begin(), script.end(), ';', '\n');
            script += "\n";
            const fs::path file = kLevels / "solutions" / (n + ".txt");
            if (fs::exists(file) && readText(file) == script) continue;
            writeText(file, script);
            std::printf("wrote %s\n", file.c_str());
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Error : %s\n", e.what());
        return -1;
    }
}
