#include "game/support/LevelSolver.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <queue>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include <pugixml.hpp>

#include "framework/application/QWApplicationInfo.h"
#include "framework/device/screen/QWScreenInfo.h"
#include "framework/device/screen/ScreenScalePriority.h"
#include "framework/display/animation/TileSheetAnimation.h"
#include "framework/input/QWUserInput.h"
#include "game/Localisation.h"
#include "game/game/LevelCore.h"
#include "game/game/PauseData.h"
#include "game/game/SignalBox.h"
#include "game/game/fastforward/FastForwardData.h"
#include "game/game/input/CursorData.h"
#include "game/game/input/InputSystem.h"
#include "game/game/interactives/character/CharacterData.h"
#include "game/game/interactives/character/CharacterSystem.h"
#include "game/game/interactives/character/Direction.h"
#include "game/game/level/CurrentLevel.h"
#include "game/game/level/LevelData.h"
#include "game/game/level/LevelFile.h"
#include "game/game/level/TileInfo.h"
#include "game/game/level/TileLetters.h"
#include "game/game/level/TileType.h"
#include "game/game/score/ScoreData.h"
#include "game/game/ui/tutorial/TutorialData.h"
#include "game/game/ui/tutorial/TutorialStepInfo.h"
#include "game/support/LevelRunner.h"
#include "game/support/SolverResults.h"
#include "platform/Assets.h"
#include "platform/Stage.h"

namespace game_test {

namespace {

constexpr double STEP = FRAME_STEP;  // the game's frame, as the solutions are played
constexpr int FIRST_INPUT = LevelRunner::SOLUTION_FIRST_INPUT_STEP;
constexpr int FF = game::LevelCore::FAST_FORWARD_STEPS;
constexpr int ONE_LEVEL = -1;  // a lone <level> element is none of the game's levels

using Clock = std::chrono::steady_clock;

// ---------------------------------------------------------------------------------------------
// Cells as bits, room for MAX_CELLS: more than the largest grid the game loads (19 x 10; the
// levels use at most 13 x 9). A larger level is refused rather than written past them.
struct Bits {
    static constexpr int MAX_CELLS = 256;
    std::array<std::uint64_t, 4> w{};
    void set(int i) { w[i >> 6] |= std::uint64_t(1) << (i & 63); }
    void clear(int i) { w[i >> 6] &= ~(std::uint64_t(1) << (i & 63)); }
    bool test(int i) const { return (w[i >> 6] >> (i & 63)) & 1; }
    int count() const {
        int n = 0;
        for (auto x : w) n += __builtin_popcountll(x);
        return n;
    }
    bool operator==(const Bits& o) const { return w == o.w; }
};
static_assert(game::LevelData::MAX_GRID_WIDTH * game::LevelData::MAX_GRID_HEIGHT <= Bits::MAX_CELLS,
              "the largest grid the game loads fits the search's cells");

// ---------------------------------------------------------------------------------------------
// The character view's body animation, as LevelRunner plays it on its clock (the entrance makes
// the glub ready; a teleport plays forward on the way in and backward on the way out), kept as
// plain values so the search can save and restore it.
struct BodyFrames {
    int length[3] = {0, 0, 0};  // entrance, body loop, teleport
};

struct BodyClock {
    enum Anim { Entrance, Body, Teleport };
    enum Pending { None, Ready, TeleportIn, TeleportOut };
    int anim = Entrance;
    int index = 0;
    double elapsed = 0;
    bool complete = false;
    bool reverse = false;
    int next = Body;
    int pending = Ready;
};

int framesNamed(const pugi::xml_document& sheet, const std::string& prefix) {
    int n = 0;
    for (pugi::xml_node t = sheet.child("TextureAtlas").child("SubTexture"); t; t = t.next_sibling("SubTexture"))
        if (std::string(t.attribute("name").value()).starts_with(prefix)) ++n;
    return n;
}

BodyFrames bodyFrames() {
    pugi::xml_document sheet;
    const std::string text = platform::Assets::getText("spritesheets/Interactives_twoThirds.xml");
    if (!sheet.load_string(text.c_str())) throw std::runtime_error("solver: no character sheet");
    BodyFrames f;
    f.length[BodyClock::Entrance] = framesNamed(sheet, "GlubDude Entrance Final_");
    f.length[BodyClock::Body] = framesNamed(sheet, "GlubDude Final_");
    f.length[BodyClock::Teleport] = framesNamed(sheet, "GlubDude Teleport_");
    for (int n : f.length)
        if (n == 0) throw std::runtime_error("solver: the character sheet has no body animation frames");
    return f;
}

// ---------------------------------------------------------------------------------------------
// A piece the plan has taken off the grid: where it goes is decided when the glub next reads an
// empty cell it may stand on (then it was put there when it was taken), or at the end (a cell the
// glub never reads again). `cells` are the cells it may still have been put on.
struct LoosePiece {
    std::shared_ptr<game::TileInfo> tile;
    Bits cells;
    int planIndex;  // the plan entry that took it
};

// The level at the frame edge of an input, before it: whether it waits for the player (nothing the
// rules read changes from one step to the next: a lesson holds the glub, or a cage does, in a level
// without timers), whether its clock stands still meanwhile (a lesson holds it), and the edge of the
// lesson's last change (no input of the plan's can move before it).
struct Moment {
    bool waits = false;
    bool clockStill = false;
    int notBefore = 0;
    int waitingSince = -1;  // the glub waits on its cell (caged, or with no heading) from this edge; -1 not
};

struct PlanEntry {
    // Take: a piece picked up and put down in one frame, where decided later (Place, or a cell
    // never read again); Carry: a piece picked up and held; Drop: the held piece put on the read
    // cell; Release: the held piece put down, where decided later as for Take.
    enum Kind { Take, Place, Bring, Click, TutorialPress, Carry, Drop, Release };
    Kind kind;
    int step;          // the frame edge
    int x = 0, y = 0;  // Take: source; Place: destination; Bring: destination; Click: switch; press: cell
    int fromX = 0, fromY = 0;  // Bring: source
    int taken = -1;            // Place: the Take or Release entry; Drop, Release: the Carry entry
    Moment at;
};

struct TutorialState {
    int stepIndex = 0;
    bool inProgress = false;
    std::vector<std::pair<bool, bool>> steps;  // active, completed
};

struct Snapshot {
    std::vector<std::uint64_t> contents;               // what each cell a piece may leave or reach holds
    std::vector<std::pair<bool, double>> switched;     // each switched cell's state, each timer's time
    std::optional<game::CharacterData> character;
    game::PauseData pause;
    game::FastForwardData fastForward;
    game::ScoreData score;
    std::optional<game::CursorData> cursor;
    TutorialState tutorial;
    BodyClock body;
    std::vector<LoosePiece> loose;
    std::shared_ptr<game::TileInfo> carried;
    int carriedEntry = -1;
    int step = 0;
    bool cleared = false, died = false;
    std::size_t planSize = 0, readsSize = 0;
    std::uint64_t lesson = 0;
    int lastLessonChange = 0;
    std::size_t lessonChangesSize = 0;
    int waitingSince = -1;
    int lastInput = 0;
};

struct Read {
    int step;
    int cell;
};

std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
    h *= 0xFF51AFD7ED558CCDULL;
    return h ^ (h >> 33);
}
std::uint64_t bitsOf(double d) {
    std::uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return u;
}

// One input of a plan as the player's hand makes it: the gameplay steps it may land on and what the
// hand needs before it.
struct Act {
    int lo, hi;        // the frame edges (steps) on which it does what the plan needs
    int cell;          // where the pointer is
    std::string line;  // the runner's action, without its step
    bool pick = false; // the hand holds a piece from here to the next input
    bool click = false; // the switch flips on the button's release, a hold after the press
    int gap = 0;       // frames of real time it needs after the input before it
    bool waits = false;       // the level waits for the player at edge hi (Moment)
    bool clockStill = false;  // and its clock stands still meanwhile
    int releaseFrom = -1;     // at edge hi the glub waits on its cell since this edge (Moment)
};

// A clearing plan the search found, before it is timed.
struct Plan {
    int moves;
    int start;      // the first input's step
    int clearStep;  // the step the glub reached the exit in
    std::vector<Act> acts;
};

// ---------------------------------------------------------------------------------------------
class Search {
public:
    Search(const std::string& levelText, int index, const SolverOptions& options)
        : _options(options), _frames(bodyFrames()) {
        _document = game::LevelFile::parse(levelText);
        if (!_document->child("data")) {
            auto wrapped = std::make_unique<pugi::xml_document>();
            wrapped->append_child("data").append_copy(_document->child("level"));
            _document = std::move(wrapped);
            _levelIndex = ONE_LEVEL;
            index = 0;
        } else {
            _levelIndex = index;
        }
        game::CurrentLevel::set_index(_levelIndex);
        _core = std::make_unique<game::LevelCore>(*_document, index, game::LevelCore::Options{false});
        game::SignalBox& box = _core->signalBox();
        box.characterEnteringTeleport.add([this] { enterTeleport(); }, this);
        box.levelCompleted.add([this] { _cleared = true; }, this);
        box.characterDied.add([this](std::string) { _died = true; }, this);
        _core->addEventHandling();
        _core->afterGameplayStep = [this] { updateBody(); };
        _core->characterData().spriteReady = false;
        while (!_core->inGame()) _core->frame(STEP);

        game::LevelData& level = _core->levelData();
        _w = level.gridWidth;
        _h = level.gridHeight;
        if (_w * _h > Bits::MAX_CELLS)
            throw std::runtime_error("solver: a level of " + std::to_string(_w) + " x " + std::to_string(_h) +
                                     " cells is larger than the search keeps (" + std::to_string(Bits::MAX_CELLS) +
                                     " cells)");
        for (int y = 0; y < _h; ++y)
            for (int x = 0; x < _w; ++x) {
                const game::TileInfo& t = *level.getTile(x, y);
                if (t.tileName == "T") _hasTimers = true;
                if (t.tileName == "W") _hasTeleports = true;
                // Only pieces and empty cells change what they hold; switched cells and timers
                // change their state.
                if (t.tileName == "E" || game::TileLetters::isMovablePiece(t.tileName)) {
                    _movable.push_back(cellIndex(x, y));
                    // Every record such a cell can come to hold: its own, a piece's, the empty
                    // cell a pick-up leaves.
                    _contents.emplace(contentOf(t), t);
                    const game::TileInfo left("E", x, y, "0");
                    _contents.emplace(contentOf(left), left);
                }
                if (t.tileName == "T" || t.tileType->isSwitchable) {
                    _switched.push_back(cellIndex(x, y));
                    _switchedPtr.push_back(level.getTile(x, y));
                    _isTimer.push_back(t.tileName == "T");
                }
            }
        refreshCells();
        _started = Clock::now();
    }

    ~Search() {
        _core->afterGameplayStep = nullptr;
        _core.reset();
        game::CurrentLevel::set_index(0);
    }

    SolverResult run();
    std::vector<Plan> takePlans() { return std::move(_plans); }

private:
    // --- the core -----------------------------------------------------------------------------
    game::LevelData& level() { return _core->levelData(); }
    game::CharacterData& glub() { return _core->characterData(); }
    game::PauseData& pause() { return _core->pauseData(); }
    int cellIndex(int x, int y) const { return y * _w + x; }
    bool inPlay(int x, int y) const { return x >= 1 && x <= _w - 2 && y >= 1 && y <= _h - 2; }
    // A cell a piece may be put on: the first level takes pieces on one cell only.
    bool mayPut(int x, int y) const {
        if (!inPlay(x, y)) return false;
        return _levelIndex != game::InputSystem::LEVEL_WITH_ONE_TARGET ||
               (x == game::InputSystem::ONE_TARGET_X && y == game::InputSystem::ONE_TARGET_Y);
    }
    const std::string& letter(int x, int y) { return level().getTile(x, y)->tileName; }
    bool isPiece(int x, int y) { return game::TileLetters::isMovablePiece(letter(x, y)); }
    bool isEmpty(int x, int y) { return letter(x, y) == "E"; }
    bool isSwitch(int cell) { return letter(cell % _w, cell / _w) == "G"; }

    void enterTeleport() {
        changeAnimation(BodyClock::Teleport, false, false);
        _body.pending = BodyClock::TeleportIn;
    }
    void changeAnimation(int anim, bool restart, bool reverse) {
        _body.reverse = reverse;
        if (anim != _body.anim || restart) {
            _body.index = reverse ? _frames.length[anim] : 0;
            _body.complete = false;
        }
        _body.anim = anim;
        _body.next = -1;
    }
    void animationAtEnd() {
        if (_body.next >= 0) {
            _body.anim = _body.next;
            _body.next = -1;
        } else {
            _body.complete = true;
        }
        const int pending = _body.pending;
        _body.pending = BodyClock::None;
        switch (pending) {
            case BodyClock::Ready: glub().spriteReady = true; break;
            case BodyClock::TeleportIn:
                _core->signalBox().characterExitingTeleport.dispatch();
                changeAnimation(BodyClock::Teleport, true, true);
                _body.pending = BodyClock::TeleportOut;
                break;
            case BodyClock::TeleportOut:
                _core->signalBox().characterTeleportExitComplete.dispatch();
                changeAnimation(BodyClock::Body, false, false);
                break;
            default: break;
        }
    }
    void updateBody() {
        const double perFrame = 1.0 / qw::TileSheetAnimation::DEFAULT_FRAMES_PER_SECOND;
        if (_body.complete) return;
        _body.elapsed += STEP;
        const bool looping = _body.anim == BodyClock::Body;
        const double cycle = perFrame * _frames.length[_body.anim];
        if (looping && cycle > 0 && _body.elapsed > 2 * cycle) _body.elapsed = cycle + std::fmod(_body.elapsed, cycle);
        if (!(_body.elapsed > perFrame)) return;
        for (;;) {
            _body.elapsed -= perFrame;
            const int length = _frames.length[_body.anim];
            const bool loops = _body.anim == BodyClock::Body;
            if (!_body.reverse) {
                if (!loops && _body.index + 1 == length) {
                    animationAtEnd();
                    return;
                }
                if (++_body.index >= length) _body.index = 0;
            } else {
                if (!loops && _body.index == 0) {
                    animationAtEnd();
                    return;
                }
                if (--_body.index < 0) _body.index = length - 1;
            }
            if (_body.complete || !(_body.elapsed > perFrame)) return;
        }
    }

    // One in-game frame of one gameplay step (fast forward stays off in the search).
    void stepOnce() {
        _core->step(STEP);
        ++_step;
        noteLesson();
        if (!glubWaitsOnCell()) _waitingSince = -1;
        else if (_waitingSince < 0) _waitingSince = _step;
    }
    // The glub stands on its cell reading it every step, until something there lets it go.
    bool glubWaitsOnCell() {
        const game::CharacterData& c = glub();
        const game::PauseData& p = pause();
        return c.spriteReady && !p.isPreGamePaused && !p.isTutorialPaused && !c.isTeleporting && !_cleared && !_died &&
               (c.isWaiting || c.get_direction() == game::Direction::NONE);
    }

    // The lesson's state as far as it gates inputs: its step, whether that step is shown or done.
    std::uint64_t lessonState() {
        const game::TutorialData& t = _core->tutorialData();
        if (!t.inProgress || !t.currentStep) return 0;
        return (static_cast<std::uint64_t>(t.stepIndex) + 1) * 4 + t.currentStep->active * 2 + t.currentStep->completed;
    }
    // Marks the edge where the lesson changed (after a step, or an input at this edge).
    void noteLesson() {
        const std::uint64_t now = lessonState();
        if (now == _lesson) return;
        _lesson = now;
        _lastLessonChange = _step;
        _lessonChanges.push_back(_step);
    }
    // The level now, before an input (Moment): whether it waits is tried by one step.
    Moment moment() {
        Moment m;
        m.clockStill = pause().isTutorialPaused;
        m.notBefore = _lastLessonChange;
        m.waitingSince = _waitingSince;
        const game::CharacterData& c = glub();
        const bool mayWait = pause().isTutorialPaused || c.isWaiting || c.get_direction() == game::Direction::NONE;
        if (mayWait && !_hasTimers && !c.isTeleporting && c.spriteReady && !pause().isPreGamePaused && !_cleared &&
            !_died) {
            Snapshot before;
            save(before);
            const std::uint64_t k = key();
            stepOnce();
            m.waits = !_cleared && !_died && key() == k;
            restore(before);
        }
        return m;
    }

    // The cell the glub reads in the coming gameplay step, or -1: as CharacterSystem::update decides.
    int readAhead() {
        if (_cleared || _died) return -1;
        const game::CharacterData& c = glub();
        const game::PauseData& p = pause();
        if (p.isPaused || c.isTeleporting || !c.spriteReady || p.isPreGamePaused || p.isTutorialPaused) return -1;
        const double ratio = STEP * c.speedMultiplier + c.squareChangeRatio;
        if (!(ratio >= 1 || c.get_direction() == game::Direction::NONE || c.isWaiting)) return -1;
        const int x = c.isWaiting ? c.gridX : c.gridX + c.directionX;
        const int y = c.isWaiting ? c.gridY : c.gridY + c.directionY;
        if (x < 0 || y < 0 || x >= _w || y >= _h) return -1;
        return cellIndex(x, y);
    }

    // Answers a tutorial step that waits for a press, at the first frame edge that takes it.
    void answerTutorial() {
        game::TutorialData& t = _core->tutorialData();
        for (int guard = 0; guard < 16 && t.inProgress && t.currentStep && glub().spriteReady; ++guard) {
            game::TutorialStepInfo& s = *t.currentStep;
            if (!s.active || s.completed) return;
            const std::string action = s.completeAction.value_or("");
            int x = -1, y = -1;
            if (action == "DEFAULT") {
                for (int yy = 1; yy < _h - 1 && x < 0; ++yy)
                    for (int xx = 1; xx < _w - 1; ++xx)
                        if (isEmpty(xx, yy)) {
                            x = xx;
                            y = yy;
                            break;
                        }
            } else if (action == "CLICK_GRID") {
                // A step cleared by clicking a switch is answered by the search's own click, a move.
                if (letter(s.completeX, s.completeY) == "G") return;
                x = s.completeX;
                y = s.completeY;
            } else {
                return;
            }
            if (x < 0) return;
            const int before = t.stepIndex;
            const Moment m = moment();
            _core->inputSystem().onUserActionPressed(x, y);
            _lastInput = _step;
            _plan.push_back({PlanEntry::TutorialPress, _step, x, y, 0, 0, -1, m});
            noteLesson();
            if (t.stepIndex == before && t.inProgress) return;
        }
    }
    // A tutorial step that holds the glub until a piece is put on its cell: that cell.
    int tutorialPlaceCell() {
        game::TutorialData& t = _core->tutorialData();
        if (!t.inProgress || !t.currentStep || !pause().isTutorialPaused) return -1;
        const game::TutorialStepInfo& s = *t.currentStep;
        if (!s.active || s.completed || s.completeAction.value_or("") != "TILE_PLACE") return -1;
        return cellIndex(s.completeX, s.completeY);
    }

    // --- saving and restoring -----------------------------------------------------------------
    // What a cell holds, as far as a piece moving can change it: its letter, variant, ground and
    // the cell its record was made for.
    static std::uint64_t contentOf(const game::TileInfo& t) {
        return static_cast<std::uint64_t>(static_cast<unsigned char>(t.tileName.empty() ? 0 : t.tileName[0])) |
               static_cast<std::uint64_t>(t.tileVariant ? static_cast<unsigned char>((*t.tileVariant)[0]) : 1) << 8 |
               static_cast<std::uint64_t>(static_cast<unsigned char>(t.bgTile.empty() ? 0 : t.bgTile[0])) << 16 |
               static_cast<std::uint64_t>(t.startX & 0xFFFF) << 24 | static_cast<std::uint64_t>(t.startY & 0xFFFF) << 40;
    }
    void save(Snapshot& s) {
        game::LevelData& lvl = level();
        (void)lvl;
        s.contents.resize(_movable.size());
        for (std::size_t i = 0; i < _movable.size(); ++i) s.contents[i] = contentOf(*_movablePtr[i]);
        s.switched.resize(_switched.size());
        for (std::size_t i = 0; i < _switched.size(); ++i) s.switched[i] = {_switchedPtr[i]->isActive, _switchedPtr[i]->timer};
        s.character.emplace(glub());
        s.pause = pause();
        s.fastForward = _core->fastForwardData();
        s.score = _core->scoreData();
        s.cursor.emplace(_core->cursorData());
        const game::TutorialData& t = _core->tutorialData();
        s.tutorial.stepIndex = t.stepIndex;
        s.tutorial.inProgress = t.inProgress;
        s.tutorial.steps.clear();
        for (const auto& step : t.stepInfo) s.tutorial.steps.emplace_back(step->active, step->completed);
        s.body = _body;
        s.loose = _loose;
        s.carried = _carried;
        s.carriedEntry = _carriedEntry;
        s.step = _step;
        s.cleared = _cleared;
        s.died = _died;
        s.planSize = _plan.size();
        s.readsSize = _reads.size();
        s.lesson = _lesson;
        s.lastLessonChange = _lastLessonChange;
        s.lessonChangesSize = _lessonChanges.size();
        s.waitingSince = _waitingSince;
        s.lastInput = _lastInput;
    }
    void restore(const Snapshot& s) {
        game::LevelData& lvl = level();
        for (std::size_t i = 0; i < _movable.size(); ++i) {
            game::TileInfo& t = *_movablePtr[i];
            if (contentOf(t) != s.contents[i]) t = _contents.at(s.contents[i]);
        }
        for (std::size_t i = 0; i < _switched.size(); ++i) {
            _switchedPtr[i]->isActive = s.switched[i].first;
            _switchedPtr[i]->timer = s.switched[i].second;
        }
        lvl.carriedTile.reset();
        glub() = *s.character;
        pause() = s.pause;
        _core->fastForwardData() = s.fastForward;
        _core->scoreData() = s.score;
        _core->cursorData() = *s.cursor;
        game::TutorialData& t = _core->tutorialData();
        t.stepIndex = s.tutorial.stepIndex;
        t.inProgress = s.tutorial.inProgress;
        for (std::size_t k = 0; k < s.tutorial.steps.size(); ++k) {
            t.stepInfo[k]->active = s.tutorial.steps[k].first;
            t.stepInfo[k]->completed = s.tutorial.steps[k].second;
        }
        if (t.stepIndex < static_cast<int>(t.stepInfo.size())) t.currentStep = t.stepInfo[t.stepIndex].get();
        _body = s.body;
        _loose = s.loose;
        _carried = s.carried;
        _carriedEntry = s.carriedEntry;
        _step = s.step;
        _cleared = s.cleared;
        _died = s.died;
        _plan.resize(s.planSize);
        _reads.resize(s.readsSize);
        _lesson = s.lesson;
        _lastLessonChange = s.lastLessonChange;
        _lessonChanges.resize(s.lessonChangesSize);
        _waitingSince = s.waitingSince;
        _lastInput = s.lastInput;
        // A branch that ended the level or cut a teleport short leaves nothing behind.
        _core->inputSystem().enablePause();
        _core->characterSystem().restart(lvl);
    }

    // Everything the rules read from here on; the step count is left out, so a state reached
    // twice is searched once.
    std::uint64_t key() {
        std::uint64_t h = 0x12345678;
        for (const game::TileInfo* t : _movablePtr) h = mix(h, static_cast<std::uint64_t>(t->tileName[0]));
        for (std::size_t i = 0; i < _switched.size(); ++i) {
            h = mix(h, _switchedPtr[i]->isActive ? 3 : 5);
            if (_isTimer[i]) h = mix(h, bitsOf(_switchedPtr[i]->timer));
        }
        const game::CharacterData& c = glub();
        h = mix(h, static_cast<std::uint64_t>(c.gridX) | static_cast<std::uint64_t>(c.gridY) << 8 |
                       static_cast<std::uint64_t>(c.get_direction().empty() ? 0 : c.get_direction()[0]) << 16 |
                       static_cast<std::uint64_t>(c.isWaiting) << 24 | static_cast<std::uint64_t>(c.spriteReady) << 25 |
                       static_cast<std::uint64_t>(pause().isPreGamePaused) << 26 |
                       static_cast<std::uint64_t>(pause().isTutorialPaused) << 27);
        h = mix(h, bitsOf(c.squareChangeRatio));
        h = mix(h, bitsOf(c.speedMultiplier));
        const game::TutorialData& t = _core->tutorialData();
        if (t.inProgress) {
            h = mix(h, static_cast<std::uint64_t>(t.stepIndex) + 1);
            for (const auto& s : t.stepInfo) h = mix(h, s->active * 2 + s->completed);
        }
        // The body's clock times teleports only.
        if (_hasTeleports || !glub().spriteReady) {
            h = mix(h, static_cast<std::uint64_t>(_body.anim) | static_cast<std::uint64_t>(_body.index) << 8);
            h = mix(h, bitsOf(_body.elapsed));
        }
        std::vector<std::uint64_t> loose;
        for (const LoosePiece& p : _loose) {
            std::uint64_t k = p.tile->tileName[0];
            for (auto w : p.cells.w) k = mix(k, w);
            loose.push_back(k);
        }
        std::sort(loose.begin(), loose.end());
        for (auto k : loose) h = mix(h, k);
        if (_carried) h = mix(h, 0x4000 | static_cast<std::uint64_t>(_carried->tileName[0]));
        return h;
    }

    // --- the plan's moves, through the real input rules ----------------------------------------
    bool mayAct() { return _core->inputSystem().isTutorialMouseAllowed(); }
    // A piece off the grid from now, put down in this frame on a cell decided later: any cell
    // empty now but `except` (the cell about to be read).
    void loosen(std::shared_ptr<game::TileInfo> tile, int except) {
        LoosePiece p;
        p.tile = std::move(tile);
        for (int yy = 1; yy < _h - 1; ++yy)
            for (int xx = 1; xx < _w - 1; ++xx)
                if (mayPut(xx, yy) && isEmpty(xx, yy) && cellIndex(xx, yy) != except) p.cells.set(cellIndex(xx, yy));
        p.planIndex = static_cast<int>(_plan.size()) - 1;
        _loose.push_back(std::move(p));
    }
    std::shared_ptr<game::TileInfo> pickUp(int x, int y) {
        releaseHeld(-1);
        _core->inputSystem().doPickUpCheck(x, y, false);
        if (!level().carriedTile) throw std::logic_error("solver: nothing to pick up");
        _core->cursorData().isHoldingTile = false;
        refreshCells();
        return std::shared_ptr<game::TileInfo>(level().carriedTile.release());
    }
    void take(int x, int y, int readCell) {
        const Moment m = moment();
        auto tile = pickUp(x, y);
        _lastInput = _step;
        _plan.push_back({PlanEntry::Take, _step, x, y, 0, 0, -1, m});
        loosen(std::move(tile), readCell);
        noteLesson();
    }
    // Held from now: the hand takes nothing else until it is put down.
    void carry(int x, int y) {
        const Moment m = moment();
        auto tile = pickUp(x, y);
        _carriedEntry = static_cast<int>(_plan.size());
        _lastInput = _step;
        _plan.push_back({PlanEntry::Carry, _step, x, y, 0, 0, -1, m});
        _carried = std::move(tile);
        noteLesson();
    }
    // A held piece is put down before the hand takes another: in this frame, where decided later.
    void releaseHeld(int readCell) {
        if (!_carried) return;
        _lastInput = _step;
        _plan.push_back({PlanEntry::Release, _step, 0, 0, 0, 0, _carriedEntry, moment()});
        auto tile = std::move(_carried);
        _carried.reset();
        _carriedEntry = -1;
        loosen(std::move(tile), readCell);
    }
    void drop(int x, int y) {
        const Moment m = moment();
        level().carriedTile = std::make_unique<game::TileInfo>(*_carried);
        _core->inputSystem().doPlaceCheck(x, y);
        if (level().carriedTile || letter(x, y) != _carried->tileName) throw std::logic_error("solver: a piece not put down");
        occupied(cellIndex(x, y));
        refreshCells();
        _lastInput = _step;
        _plan.push_back({PlanEntry::Drop, _step, x, y, 0, 0, _carriedEntry, m});
        _carried.reset();
        _carriedEntry = -1;
        noteLesson();
    }
    // Puts a loose piece (a copy: the saved states share it) back on the grid.
    void place(std::size_t looseIndex, int x, int y) {
        const Moment m = moment();
        LoosePiece p = _loose[looseIndex];
        _loose.erase(_loose.begin() + static_cast<long>(looseIndex));
        level().carriedTile = std::make_unique<game::TileInfo>(*p.tile);
        _core->inputSystem().doPlaceCheck(x, y);
        if (level().carriedTile || letter(x, y) != p.tile->tileName) throw std::logic_error("solver: a piece not put down");
        occupied(cellIndex(x, y));
        refreshCells();
        _plan.push_back({PlanEntry::Place, _step, x, y, 0, 0, p.planIndex, m});
        noteLesson();
    }
    void bring(int fx, int fy, int x, int y) {
        const Moment m = moment();
        level().carriedTile.reset(new game::TileInfo(*pickUp(fx, fy)));
        _core->inputSystem().doPlaceCheck(x, y);
        if (level().carriedTile) throw std::logic_error("solver: a piece not put down");
        occupied(cellIndex(x, y));
        refreshCells();
        _lastInput = _step;
        _plan.push_back({PlanEntry::Bring, _step, x, y, fx, fy, -1, m});
        noteLesson();
    }
    void click(int x, int y) {
        const Moment m = moment();
        _core->inputSystem().onUserActionPressed(x, y);
        _lastInput = _step;
        _plan.push_back({PlanEntry::Click, _step, x, y, 0, 0, -1, m});
        noteLesson();
    }
    // A pick-up or put-down gives a cell a new record.
    void refreshCells() {
        _movablePtr.resize(_movable.size());
        for (std::size_t i = 0; i < _movable.size(); ++i) _movablePtr[i] = level().getTile(_movable[i] % _w, _movable[i] / _w);
    }
    void occupied(int cell) {
        for (LoosePiece& p : _loose) p.cells.clear(cell);
    }
    void readCell(int cell) {
        for (LoosePiece& p : _loose) p.cells.clear(cell);
        _reads.push_back({_step, cell});
    }

    // --- the search -----------------------------------------------------------------------------
    enum class Stop { Node, Cleared, Dead };
    // From a frame edge, plays on to the next edge before a read of a cell, or the end.
    Stop advance(int& cell) {
        for (;;) {
            if (_cleared) return Stop::Cleared;
            if (_died || _step > _horizonEnd) return Stop::Dead;
            answerTutorial();
            cell = tutorialPlaceCell();
            if (cell >= 0) return Stop::Node;
            cell = readAhead();
            if (cell >= 0) return Stop::Node;
            stepOnce();
        }
    }

    // Counts a frame edge against the pass's budgets; true once the pass is out of its budget.
    bool outOfBudget() {
        ++_nodes;
        if (_nodes - _passStart > _options.nodeBudget) _outOfBudget = _budgetSpent = true;
        // The fewest moves found, faster plans are looked for a while longer.
        if (_clears > _clearsBefore && _nodes - _firstClear > _options.fastestNodes) _enough = true;
        if (_options.guardSeconds > 0 && (_nodes & 1023) == 0 &&
            std::chrono::duration<double>(Clock::now() - _started).count() > _options.guardSeconds)
            _outOfBudget = _guardStopped = true;
        return _outOfBudget;
    }

    // At a frame edge before the glub reads `cell`, with `budget` moves left.
    void node(int cell, int budget) {
        if (outOfBudget() || _enough) return;
        const std::uint64_t k = key();
        // A hand free for longer may make in time what it could not before, up to a point.
        const int slack = std::min(HAND_SLACK_STEPS, _step - _lastInput);
        auto [it, fresh] = _seen.try_emplace(k, Seen{budget, _step, slack});
        if (!fresh) {
            // Searched before from here with as many moves left, no later and the hand as free:
            // nothing new.
            const Seen& seen = it->second;
            if (seen.budget >= budget && seen.step <= _step && seen.slack >= slack) return;
            if (budget > seen.budget || (budget == seen.budget && slack >= seen.slack)) it->second = Seen{budget, _step, slack};
        }
        moves(cell, budget, 0, false);
    }

    // The moves at this edge that touch the cell read next, in a fixed order so a set of them is
    // tried once; `from` is the first option left, `helperPending` a piece moved aside that must be
    // followed by taking the read cell's piece.
    void moves(int cell, int budget, int from, bool helperPending) {
        const int cx = cell % _w, cy = cell / _w;
        Snapshot mine;
        save(mine);
        const auto goOn = [&] {
            // No more moves here: the glub reads the cell (a glub held by the tutorial until a
            // piece goes on its cell stays held).
            if (helperPending || tutorialPlaceCell() == cell) return;
            if (readAhead() == cell) readCell(cell);
            stepOnce();
            int next = -1;
            switch (advance(next)) {
                case Stop::Node: node(next, budget); break;
                case Stop::Cleared: cleared(); break;
                case Stop::Dead: break;
            }
            restore(mine);
        };
        if (!_actFirst) goOn();
        if (_outOfBudget || _enough) return;
        [&] {
            if (budget == 0 && !hasFreeMove(cell)) return;
            if (!mayAct()) return;
            const std::string l = letter(cx, cy);
            const bool cellHasPiece = game::TileLetters::isMovablePiece(l);
            enum { HELPER = 0, CLICK = 1 << 10, TAKE = 2 << 10, CARRY = 3 << 10, BRING = 4 << 10, PLACE = 5 << 10, DROP = 6 << 10 };
            const auto tryOption = [&](int id, int cost, auto&& apply, bool pending) {
                if (id < from || cost > budget || _outOfBudget || _enough) return;
                apply();
                moves(cell, budget - cost, id + 1, pending);
                restore(mine);
            };
            // Another piece moved aside at this edge, so the read cell's piece may go where it stood.
            if (cellHasPiece && budget >= 2) {
                for (int y = 1; y < _h - 1; ++y)
                    for (int x = 1; x < _w - 1; ++x)
                        if ((x != cx || y != cy) && isPiece(x, y))
                            tryOption(HELPER + cellIndex(x, y), 1, [&] { take(x, y, cell); }, true);
            }
            // A click switch next to the read cell, when the cell is switched.
            if (level().getTile(cx, cy)->tileType->isSwitchable && !helperPending && !_carried && !tooSoonForHand()) {
                const int around[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
                for (const auto& d : around) {
                    const int gx = cx + d[0], gy = cy + d[1];
                    const game::TileInfo* g = level().getTile(gx, gy);
                    if (g != nullptr && g->tileName == "G" && inPlay(gx, gy))
                        tryOption(CLICK + cellIndex(gx, gy), 1, [&] { click(gx, gy); }, false);
                }
            }
            // The read cell's piece taken away.
            if (cellHasPiece) tryOption(TAKE, 1, [&] { take(cx, cy, cell); }, false);
            if (helperPending) return;
            // Or picked up and held while the glub goes on.
            if (cellHasPiece) tryOption(CARRY, 1, [&] { carry(cx, cy); }, false);
            // A piece put on the read cell: from the grid, or one taken earlier.
            if (l == "E" && mayPut(cx, cy)) {
                for (int y = 1; y < _h - 1; ++y)
                    for (int x = 1; x < _w - 1; ++x)
                        if ((x != cx || y != cy) && isPiece(x, y))
                            tryOption(BRING + cellIndex(x, y), 1, [&] { bring(x, y, cx, cy); }, false);
                // Of the loose pieces of one kind that may be here, the one with the fewest other cells.
                std::vector<std::string> kinds;
                for (const LoosePiece& p : _loose)
                    if (p.cells.test(cell) &&
                        std::find(kinds.begin(), kinds.end(), p.tile->tileName) == kinds.end())
                        kinds.push_back(p.tile->tileName);
                std::sort(kinds.begin(), kinds.end());
                for (std::size_t k = 0; k < kinds.size(); ++k) {
                    std::size_t best = _loose.size();
                    for (std::size_t i = 0; i < _loose.size(); ++i)
                        if (_loose[i].tile->tileName == kinds[k] && _loose[i].cells.test(cell) &&
                            (best == _loose.size() || _loose[i].cells.count() < _loose[best].cells.count()))
                            best = i;
                    tryOption(PLACE + static_cast<int>(k), 0, [&] { place(best, cx, cy); }, false);
                }
                // The held piece put down here.
                if (_carried) tryOption(DROP, 0, [&] { drop(cx, cy); }, false);
            }
        }();
        if (_actFirst && !_outOfBudget && !_enough) goOn();
    }

    // In the pass for plans a person's hands play: a click beside a glub that began to wait on its
    // cell (caged, or with no heading) fewer than FRAMES_OFF steps ago, in a level with timers. The
    // glub re-reads its cell every step, so the click must land on this very edge, and a hand that
    // lets a waiting glub go needs FRAMES_OFF frames after the wait began (schedule): no plan
    // through it is timed, and skipping its subtree leaves the pass's budget for releases a hand can
    // make. The pass that proves the fewest moves still tries it.
    bool tooSoonForHand() const {
        return _actFirst && _hasTimers && _waitingSince >= 0 && _step - _waitingSince < PlayerModel::FRAMES_OFF;
    }

    bool hasFreeMove(int cell) {
        const int cx = cell % _w, cy = cell / _w;
        if (!isEmpty(cx, cy) || !mayPut(cx, cy)) return false;
        if (_carried) return true;
        for (const LoosePiece& p : _loose)
            if (p.cells.test(cell)) return true;
        return false;
    }

    void cleared();
    std::vector<Plan> plans();

    SolverOptions _options;
    BodyFrames _frames;
    std::unique_ptr<pugi::xml_document> _document;
    std::unique_ptr<game::LevelCore> _core;
    int _levelIndex = 0;
    int _w = 0, _h = 0;
    bool _hasTimers = false, _hasTeleports = false;
    std::vector<int> _movable, _switched;                   // cells as above
    std::vector<game::TileInfo*> _movablePtr, _switchedPtr;  // their records (a move replaces some)
    std::vector<bool> _isTimer;
    std::unordered_map<std::uint64_t, game::TileInfo> _contents;  // every cell record seen, by contentOf

    BodyClock _body;
    std::vector<LoosePiece> _loose;
    std::shared_ptr<game::TileInfo> _carried;  // held by the player
    int _carriedEntry = -1;                    // its Carry entry
    int _step = 0;   // gameplay steps from the level's first
    int _start = 0;  // the first input's step
    int _depth = 0;  // the moves of the plans searched
    int _horizonEnd = 0;  // no plan runs past this step
    bool _cleared = false, _died = false;
    std::vector<PlanEntry> _plan;
    std::vector<Read> _reads;
    std::uint64_t _lesson = 0;           // lessonState() as last noted
    int _lastLessonChange = 0;           // the edge of its last change
    std::vector<int> _lessonChanges;     // the edges of its changes along the plan
    int _waitingSince = -1;              // the glub waits on its cell from this edge (Moment)
    int _lastInput = 0;                  // the edge of the plan's last input
    bool _actFirst = false;              // at a node, the moves before going on without one
    std::size_t _plansBefore = 0;        // plans found before this pass
    int _clearsBefore = 0;               // and clears
    // Steps since the last input past which a later visit of a state is no freer for the hand: a
    // drag across the largest grid, a press before it and its window, at a step a frame.
    static constexpr int HAND_SLACK_STEPS = 120;

    struct Seen {
        int budget;
        int step;
        int slack;  // steps since the last input, up to HAND_SLACK_STEPS
    };
    std::unordered_map<std::uint64_t, Seen> _seen;
    long long _nodes = 0;
    bool _outOfBudget = false;
    bool _budgetSpent = false, _guardStopped = false;
    bool _enough = false;  // the fewest moves are found and enough plans timed
    int _clears = 0;
    std::vector<Plan> _plans;
    long long _passStart = 0, _firstClear = 0;  // _nodes when the pass began and when it first cleared
    Clock::time_point _started;                 // for the guard alone
};

// A clearing plan found: its pieces taken and never put back are put on cells the glub does not
// read again, and each input gets the frame edges where it touches nothing the glub reads.
void Search::cleared() {
    std::vector<Plan> found = plans();
    if (!found.empty()) {
        if (_clears == _clearsBefore) _firstClear = _nodes;
        ++_clears;
    }
    for (Plan& p : found) _plans.push_back(std::move(p));
    if (_plans.size() - _plansBefore >= static_cast<std::size_t>(_options.fastestPlans)) _enough = true;
}

std::vector<Plan> Search::plans() {
    const int clearStep = _step - 1;  // the step in which the glub reached the exit
    // Cells for the pieces still loose: the sets only grow with a later take, so the earliest
    // takes choose first.
    std::vector<int> order;
    for (std::size_t i = 0; i < _loose.size(); ++i) order.push_back(static_cast<int>(i));
    std::sort(order.begin(), order.end(), [&](int a, int b) { return _loose[a].cells.count() < _loose[b].cells.count(); });
    Bits used;
    std::unordered_map<int, int> destination;  // Take or Release entry -> cell
    std::unordered_map<int, int> placedBy;     // Take or Release entry -> its Place entry
    for (int i : order) {
        int chosen = -1;
        for (int c = 0; c < _w * _h && chosen < 0; ++c)
            if (_loose[i].cells.test(c) && !used.test(c)) chosen = c;
        if (chosen < 0) return {};  // nowhere unseen to leave it: not a plan
        used.set(chosen);
        destination[_loose[i].planIndex] = chosen;
    }
    for (std::size_t i = 0; i < _plan.size(); ++i)
        if (_plan[i].kind == PlanEntry::Place) {
            destination[_plan[i].taken] = cellIndex(_plan[i].x, _plan[i].y);
            placedBy[_plan[i].taken] = static_cast<int>(i);
        }

    // The plan as the player's inputs, each with the frame edges it may land on: from just after
    // the glub last read a cell it touches up to the edge before it next reads one (the edge the
    // search made it on; a piece put where the glub finds it later, up to that read), never across
    // a change of the lesson.
    std::vector<Act> acts;
    const auto lastReadBefore = [&](int cell, int step) {
        int last = -1;
        for (const Read& r : _reads)
            if (r.cell == cell && r.step < step) last = std::max(last, r.step);
        return last;
    };
    const auto nextReadFrom = [&](int cell, int step) {
        int next = clearStep + 1;
        for (const Read& r : _reads)
            if (r.cell == cell && r.step >= step) next = std::min(next, r.step);
        return next;
    };
    const auto nextLessonChange = [&](int step) {
        for (int e : _lessonChanges)
            if (e > step) return e;
        return clearStep + 1;
    };
    const auto act = [&](int lo, int hi, int cell, const std::string& verb, const PlanEntry& e, const Moment& atHi) {
        Act a;
        a.lo = std::max({lo, _start, e.at.notBefore});
        a.hi = std::min(hi, nextLessonChange(e.step) - 1);
        a.cell = cell;
        a.line = verb + " " + std::to_string(cell % _w) + " " + std::to_string(cell / _w);
        a.waits = atHi.waits && a.hi == hi;
        a.clockStill = atHi.clockStill;
        if (a.hi == hi) a.releaseFrom = atHi.waitingSince;
        // Another press: the pointer moves and presses again; a put: the piece is carried there.
        a.gap = PlayerModel::framesBetweenInputs();
        if (verb == "put" && !acts.empty() && acts.back().pick) {
            const int from = acts.back().cell;
            a.gap = PlayerModel::dragFrames(std::hypot(from % _w - cell % _w, from / _w - cell / _w));
        }
        a.pick = verb == "pick";
        a.click = verb == "click";
        acts.push_back(std::move(a));
    };
    // A piece put down where decided later: up to the edge before the glub reads it there, if it does.
    const auto putLater = [&](int entry, int fromStep, const PlanEntry& e) {
        const int cell = destination.at(entry);
        const auto placed = placedBy.find(entry);
        if (placed == placedBy.end()) {
            act(lastReadBefore(cell, fromStep) + 1, clearStep, cell, "put", e, Moment{});
        } else {
            const PlanEntry& p = _plan[static_cast<std::size_t>(placed->second)];
            act(lastReadBefore(cell, fromStep) + 1, p.step, cell, "put", e, p.at);
        }
    };
    // The latest edge a put decided later may land on.
    const auto putBy = [&](int entry) {
        const auto placed = placedBy.find(entry);
        return placed == placedBy.end() ? clearStep : _plan[static_cast<std::size_t>(placed->second)].step;
    };
    for (std::size_t i = 0; i < _plan.size(); ++i) {
        const PlanEntry& e = _plan[i];
        const int here = cellIndex(e.x, e.y);
        switch (e.kind) {
            case PlanEntry::Take: {
                // A piece moved aside from a cell the glub does not read now may go later too,
                // before the glub reads that cell again and before its put is due.
                const int next = nextReadFrom(here, e.step);
                const int by = next == e.step ? e.step : std::min(next - 1, putBy(static_cast<int>(i)));
                act(lastReadBefore(here, e.step) + 1, by, here, "pick", e, by == e.step ? e.at : Moment{});
                putLater(static_cast<int>(i), e.step, e);
                break;
            }
            case PlanEntry::Bring: {
                const int from = cellIndex(e.fromX, e.fromY);
                act(lastReadBefore(from, e.step) + 1, e.step, from, "pick", e, e.at);
                act(lastReadBefore(here, e.step) + 1, e.step, here, "put", e, e.at);
                break;
            }
            case PlanEntry::Carry: act(lastReadBefore(here, e.step) + 1, e.step, here, "pick", e, e.at); break;
            case PlanEntry::Drop: act(lastReadBefore(here, e.step) + 1, e.step, here, "put", e, e.at); break;
            case PlanEntry::Release: putLater(static_cast<int>(i), e.step, e); break;
            case PlanEntry::Click: {
                int lo = -1;
                const int around[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
                for (const auto& d : around) {
                    const int x = e.x + d[0], y = e.y + d[1];
                    if (x >= 0 && y >= 0 && x < _w && y < _h && level().getTile(x, y)->tileType->isSwitchable)
                        lo = std::max(lo, lastReadBefore(cellIndex(x, y), e.step));
                }
                act(lo + 1, e.step, here, "click", e, e.at);
                break;
            }
            case PlanEntry::TutorialPress:
                // A lesson that holds the level waits for its press; one that lets it run takes the
                // press any time until the lesson moves on.
                act(e.step, e.at.waits ? e.step : clearStep, here, "click", e, e.at);
                break;
            case PlanEntry::Place: break;  // made with its Take or Release
        }
    }
    if (clearStep < _start) return {};
    std::vector<Plan> plans{Plan{_depth, _start, clearStep, acts}};
    // The search orders moves by the read each one serves; a hand may make a later one first, while
    // the glub still uses a piece the earlier one moves. Two more orders: each move as soon as it may
    // be made, and each by when it is due; moves that share a cell, and lesson presses, keep the
    // search's order.
    struct Unit {
        std::size_t first, count;
        int from, due;  // the first edge it may start on; the last edge it may start on
    };
    std::vector<Unit> units;
    for (std::size_t k = 0; k < acts.size(); ++k) {
        const std::size_t count = acts[k].pick && k + 1 < acts.size() ? 2 : 1;
        const int due = count == 2 ? std::min(acts[k].hi, acts[k + 1].hi - acts[k + 1].gap) : acts[k].hi;
        units.push_back({k, count, acts[k].lo, due});
        k += count - 1;
    }
    const auto press = [&](const Unit& u) { return acts[u.first].line.starts_with("click") && !isSwitch(acts[u.first].cell); };
    const auto touches = [&](const Unit& a, const Unit& b) {
        if (press(a) || press(b)) return true;
        for (std::size_t i = a.first; i < a.first + a.count; ++i)
            for (std::size_t j = b.first; j < b.first + b.count; ++j)
                if (acts[i].cell == acts[j].cell) return true;
        return false;
    };
    const auto reordered = [&](auto&& before) {
        std::vector<bool> placed(units.size(), false);
        std::vector<Act> order;
        for (std::size_t n = 0; n < units.size(); ++n) {
            std::size_t next = units.size();
            for (std::size_t u = 0; u < units.size(); ++u) {
                if (placed[u]) continue;
                bool free = true;
                for (std::size_t v = 0; v < u && free; ++v)
                    if (!placed[v] && touches(units[v], units[u])) free = false;
                if (free && (next == units.size() || before(units[u], units[next]))) next = u;
            }
            placed[next] = true;
            for (std::size_t i = units[next].first; i < units[next].first + units[next].count; ++i) order.push_back(acts[i]);
        }
        const bool same = std::equal(order.begin(), order.end(), acts.begin(), [](const Act& x, const Act& y) { return x.line == y.line; });
        if (!same && std::none_of(plans.begin(), plans.end(), [&](const Plan& p) {
                return std::equal(order.begin(), order.end(), p.acts.begin(), [](const Act& x, const Act& y) { return x.line == y.line; });
            }))
            plans.push_back(Plan{_depth, _start, clearStep, std::move(order)});
    };
    reordered([](const Unit& a, const Unit& b) { return a.from < b.from; });
    reordered([](const Unit& a, const Unit& b) { return a.due < b.due; });
    // In order: no input before the one ahead of it.
    for (Plan& p : plans) {
        for (std::size_t k = 1; k < p.acts.size(); ++k) p.acts[k].lo = std::max(p.acts[k].lo, p.acts[k - 1].lo);
        for (const Act& a : p.acts)
            if (a.lo > a.hi) p.acts.clear(), p.moves = -1;
    }
    std::erase_if(plans, [](const Plan& p) { return p.moves < 0; });
    return plans;
}

SolverResult Search::run() {
    SolverResult result;
    // The waits before the first input that differ: the level's state while the glub sleeps
    // repeats with its timers; without timers one start stands for all.
    std::vector<int> starts{FIRST_INPUT};
    while (_step < FIRST_INPUT) stepOnce();
    Snapshot first;
    save(first);
    if (_hasTimers) {
        const auto sleepingKey = [&] {
            std::uint64_t h = 1;
            for (int y = 0; y < _h; ++y)
                for (int x = 0; x < _w; ++x) {
                    const game::TileInfo& t = *level().getTile(x, y);
                    h = mix(h, t.isActive);
                    if (t.tileName == "T") h = mix(h, bitsOf(t.timer));
                }
            return h;
        };
        const std::uint64_t at0 = sleepingKey();
        int period = -1;
        for (int d = 1; d <= _options.startDelayCapSteps; ++d) {
            stepOnce();
            if (sleepingKey() == at0) {
                period = d;
                break;
            }
            starts.push_back(FIRST_INPUT + d);
        }
        if (period < 0) result.startDelaysComplete = false;
        restore(first);
    }
    _horizonEnd = starts.back() + _options.horizonSteps;
    // One saved state per start, made by sleeping on from the last.
    std::vector<Snapshot> roots(starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i) {
        while (_step < starts[i]) stepOnce();
        save(roots[i]);
    }

    const auto searchDepth = [&](int depth) {
        _depth = depth;
        _seen.clear();
        for (std::size_t i = 0; i < starts.size() && !_outOfBudget && !_enough; ++i) {
            restore(roots[i]);
            _start = starts[i];
            _lastInput = _start;
            _core->inputSystem().doPreGamePauseCheck();  // the first input
            int cell = -1;
            switch (advance(cell)) {
                case Stop::Node: node(cell, depth); break;
                case Stop::Cleared: cleared(); break;
                case Stop::Dead: break;
            }
        }
    };
    for (int depth = 0; depth <= _options.maxMoves; ++depth) {
        searchDepth(depth);
        if (_outOfBudget && _clears == 0) break;
        if (_clears > 0) {
            result.minMoves = depth;
            result.complete = true;
            result.exhaustedDepth = depth - 1;
            break;
        }
        result.exhaustedDepth = depth;
    }
    // The search waits before it acts, so the plans it finds first act late; as long again, plans
    // of as few moves that act as soon as they can, which a person's hands often need.
    if (result.minMoves >= 0 && !_outOfBudget) {
        _actFirst = true;
        _enough = false;
        _passStart = _nodes;  // a budget of its own
        _plansBefore = _plans.size();
        _clearsBefore = _clears;
        searchDepth(result.minMoves);
        _actFirst = false;
    }
    // A solution cannot wait before its first input: when every plan found waits, the fewest
    // moves without waiting are searched on.
    const auto noWait = [&] {
        return std::any_of(_plans.begin(), _plans.end(), [](const Plan& p) { return p.start == FIRST_INPUT; });
    };
    for (_depth = result.minMoves + 1; result.minMoves >= 0 && !noWait() && !_outOfBudget && _depth <= _options.maxMoves;
         ++_depth) {
        _seen.clear();
        _enough = false;
        _clearsBefore = _clears;
        restore(roots[0]);
        _start = starts[0];
        _lastInput = _start;
        _core->inputSystem().doPreGamePauseCheck();
        int cell = -1;
        switch (advance(cell)) {
            case Stop::Node: node(cell, _depth); break;
            case Stop::Cleared: cleared(); break;
            case Stop::Dead: break;
        }
    }
    result.nodes = _nodes;
    result.budgetSpent = _budgetSpent;
    result.guardStopped = _guardStopped;
    return result;
}

// ---------------------------------------------------------------------------------------------
// A plan as a person's hands play it.
struct Timed {
    int frames;          // frames on the level clock to the clear
    std::string script;  // the runner's script
};

// The fastest way the hands of PlayerModel play `plan`: each input on a frame edge of its window
// with FRAMES_OFF frames to spare on each side at the speed around it (a put's at its drag's: the key
// is read only after it), after the frames the hand needs since the input before; fast forward (when
// allowed) held or let go at any input but a pick, or between inputs but not within FRAMES_OFF frames
// after one nor before the next, nor on the frame a pick made early would share (so an input early or
// late still runs at the speed planned), and never while a piece is dragged (the game does not read
// the key then). The runner then plays the plan with its inputs early and late (timingFault). Where the level waits for the player (Act::waits), the hand may take its time there;
// those frames count on the clock unless a lesson holds it. A dynamic programme over the inputs made,
// the frame edge, fast forward and the frames since the last input. The inputs marked in `slow` are
// made at normal speed, with the key up from FRAMES_OFF frames before them (a pick's through its
// drag), so a hand early or late there moves them a frame a step; fast forward may come back FRAMES_OFF
// frames after them.
// The key is a hand's input too: a switch made FRAMES_OFF frames early or late, the pointer's inputs
// at their moments, runs the level (FF - 1) x FRAMES_OFF steps ahead of or behind the plan at every
// later input; a release made so with every later input, FF x FRAMES_OFF steps (as does a pointer's
// input made under fast forward with every later one). An input after a switch whose window holds
// that much on each side (not the first, nor one the level waits for) has slack; among timings of
// equal length the one with fewer inputs short of it is taken, and with `strict` only timings where
// every such input has it.
std::optional<Timed> schedule(const Plan& plan, bool fastForward, const std::vector<bool>& slow = {}, bool strict = false) {
    // Costs: frames on the clock first; then fewer inputs short of slack after a switch; then fewer
    // switches of fast forward; then inputs made sooner (a person acts as soon as the plan lets them).
    using Cost = std::int64_t;
    constexpr Cost INF = std::numeric_limits<Cost>::max();
    constexpr Cost FRAME = Cost(1) << 32, SLACKLESS = Cost(1) << 26, SWITCH = Cost(1) << 20;
    // 16 bytes a state: 192 MB at most.
    constexpr std::size_t MAX_STATES = 12'000'000;  // a plan whose windows need more is left untimed
    const std::vector<Act>& acts = plan.acts;
    const int K = static_cast<int>(acts.size());
    const int off = PlayerModel::FRAMES_OFF;
    const int clear = plan.clearStep - plan.start;  // edges count from the first input
    const auto rel = [&](int step) { return step - plan.start; };
    const auto speed = [](int f) { return f ? FF : 1; };
    const int drift = FF * off;  // steps a switch of the key made off may move every later input by
    // A click that lets a waiting glub go may be pressed this many frames before the glub is to go, at
    // normal speed: held as a hand holds it, the release comes about then.
    const auto lead = [](const Act& a) { return a.click && a.releaseFrom >= 0 ? (Hand::HOLD_MIN_FRAMES + Hand::HOLD_MAX_FRAMES) / 2 : 0; };
    // Layer k: k inputs made, at edges xlo..xhi, fast forward f, the key switched yet s, with up to cap
    // frames since the last counted.
    std::vector<int> xlo(static_cast<std::size_t>(K + 1)), xhi(xlo.size()), cap(xlo.size());
    std::vector<std::size_t> base(xlo.size() + 1, 0);
    for (int k = 0; k <= K; ++k) {
        const std::size_t u = static_cast<std::size_t>(k);
        xlo[u] = k == 0 ? 0 : std::max(0, rel(acts[u - 1].lo) - lead(acts[u - 1]));
        xhi[u] = k < K ? rel(acts[u].hi) : clear;
        cap[u] = k < K ? std::max(acts[u].gap, 2 * off) : off;
        if (xhi[u] < xlo[u]) return std::nullopt;
        base[u + 1] = base[u] + static_cast<std::size_t>(xhi[u] - xlo[u] + 1) * 4 * static_cast<std::size_t>(cap[u] + 1);
    }
    if (base.back() > MAX_STATES) {
        if (std::getenv("SOLVER_DEBUG")) std::fprintf(stderr, "plan left untimed: %zu states\n", base.back());
        return std::nullopt;
    }
    struct State {
        Cost cost = INF;
        int from = -1;
        std::uint16_t wait = 0;  // frames the hand waited before the input that led here
        std::uint8_t how = 0;    // 1: a frame; 2: an input
    };
    std::vector<State> dp(base.back());
    const auto at = [&](int k, int x, int f, int s, int g) {
        const std::size_t u = static_cast<std::size_t>(k);
        return base[u] + ((static_cast<std::size_t>(x - xlo[u]) * 2 + static_cast<std::size_t>(f)) * 2 + static_cast<std::size_t>(s)) *
                             static_cast<std::size_t>(cap[u] + 1) + static_cast<std::size_t>(g);
    };
    const auto relax = [&](std::size_t to, Cost cost, std::size_t from, int how, int wait) {
        if (cost >= dp[to].cost) return;
        dp[to] = State{cost, static_cast<int>(from), static_cast<std::uint16_t>(wait), static_cast<std::uint8_t>(how)};
    };
    dp[at(0, 0, 0, 0, 0)].cost = 0;
    if (fastForward) dp[at(0, 0, 1, 1, 0)].cost = SWITCH;  // pressed with the first input
    Cost answer = INF;
    int answerLen = 0;
    std::size_t answerFrom = 0;
    for (int x = 0; x <= clear; ++x)
        for (int k = 0; k <= K; ++k) {
            const std::size_t u = static_cast<std::size_t>(k);
            if (x < xlo[u] || x > xhi[u]) continue;
            const bool holding = k > 0 && acts[u - 1].pick;
            for (int f = 0; f < 2; ++f)
              for (int s = 0; s < 2; ++s)
                for (int g = 0; g <= cap[u]; ++g) {
                    const std::size_t i = at(k, x, f, s, g);
                    const Cost c = dp[i].cost;
                    if (c == INF) continue;
                    // Input k here.
                    if (k < K && x >= rel(acts[u].lo) - lead(acts[u]) && x <= rel(acts[u].hi) && x <= xhi[u + 1]) {
                        const Act& a = acts[u];
                        // The first input wakes the glub as it acts: on time by definition.
                        const bool first = k == 0 && x == 0;
                        int wait = 0;
                        // Made later, a hand's release lets the glub go later: the runner tries it.
                        const bool lets = a.releaseFrom >= 0 && (x == rel(a.hi) || (lead(a) > 0 && x == rel(a.hi) - lead(a)));
                        bool late = !first, ok = !(first && a.pick && f), slackless = false;
                        if (!first) {
                            const int need = std::max(0, a.gap - g);
                            const bool early = x - off * speed(f) >= rel(a.lo);
                            if (a.waits && x == rel(a.hi)) {
                                wait = std::max(need, early ? 0 : off);
                                late = false;
                            } else if (lets) {
                                // It lets go a glub that waits on its cell: made later, it lets the
                                // glub go later, which the runner tries (timingFault); at normal
                                // speed, so a frame late is a step late. Fast forward may be pressed
                                // with a put that does it (the key goes with the hand's input, early or
                                // late), not with a click: the switch flips on the release.
                                ok = need == 0 && f == 0 && x - off >= rel(a.releaseFrom);
                                slackless = s && x - drift < rel(a.releaseFrom);
                                late = false;
                            } else {
                                ok = need == 0 && early;
                                slackless = s && (x - drift < rel(a.lo) || x + drift > rel(a.hi));
                            }
                            if (strict && slackless) ok = false;
                        }
                        const bool atNormalSpeed = u < slow.size() && slow[u];
                        for (int nf = 0; ok && nf < 2; ++nf) {
                            if ((nf && !fastForward) || (nf != f && a.pick) || (atNormalSpeed && (f || nf))) continue;
                            // A put made late comes late at the drag's speed: the key is read after it. A
                            // click flips its switch on the release, held up to HOLD_MAX_FRAMES frames.
                            const int hold = a.click && !(a.waits && x == rel(a.hi)) && !lets ? Hand::HOLD_MAX_FRAMES : 0;
                            if (late && x + (off + hold) * speed(holding ? f : nf) > rel(a.hi)) continue;
                            if (first && x + hold * speed(nf) > rel(a.hi)) continue;
                            // Held under fast forward, the release would let the glub go up to 40 steps on.
                            if (lets && a.click && nf) continue;
                            relax(at(k + 1, x, nf, s | (nf != f), 0),
                                  c + (a.clockStill ? 0 : wait * FRAME) + slackless * SLACKLESS + (nf != f) * SWITCH + x, i, 2, wait);
                        }
                    }
                    // A frame from here.
                    for (int nf = 0; nf < 2; ++nf) {
                        if (nf && !fastForward) continue;
                        int ng = g;
                        if (nf != f) {
                            // Not while a click is held (the first input is one), nor within `off`
                            // frames after it.
                            const bool clicked = k == 0 || acts[u - 1].click;
                            if (holding || g < off + (clicked ? Hand::HOLD_MAX_FRAMES : 0)) continue;
                            // Not within `off` frames of the next input, and not on the frame a pick
                            // made early would share: the key is not read on a pick's frame. Nor while the
                            // pointer travels to a pick or click on another cell, that input early and
                            // the switch late: the game reads no key while the pointer moves.
                            if (k < K) {
                                const bool travels = (acts[u].pick || acts[u].click) && (k == 0 || acts[u - 1].cell != acts[u].cell);
                                ng = std::min(ng, cap[u] - (travels ? Hand::TRAVEL_FRAMES + off + 1 : off + (acts[u].pick ? 1 : 0)));
                            }
                        }
                        const int len = speed(nf);
                        if (x <= clear && clear < x + len) {
                            if (k == K && c + FRAME + (nf != f) * SWITCH < answer) {
                                answer = c + FRAME + (nf != f) * SWITCH;
                                answerFrom = i;
                                answerLen = len;
                            }
                            continue;
                        }
                        if (x + len > xhi[u]) continue;
                        relax(at(k, x + len, nf, s | (nf != f), std::min(ng + 1, cap[u])), c + FRAME + (nf != f) * SWITCH, i, 1, 0);
                    }
                }
        }
    if (answer == INF) return std::nullopt;

    // Back from the last state to the first, then the script forward; the hand's waits where the
    // level waits delay every later step by the steps they take.
    struct Where {
        int k, x, f;
    };
    const auto where = [&](std::size_t i) {
        const int k = static_cast<int>(std::upper_bound(base.begin(), base.end(), i) - base.begin()) - 1;
        const std::size_t u = static_cast<std::size_t>(k);
        // The script needs the edge and fast forward, not whether the key has been switched yet.
        const std::size_t r = (i - base[u]) / static_cast<std::size_t>(cap[u] + 1) / 2;
        return Where{k, xlo[u] + static_cast<int>(r / 2), static_cast<int>(r % 2)};
    };
    std::vector<std::size_t> path{answerFrom};
    while (dp[path.back()].from >= 0) path.push_back(static_cast<std::size_t>(dp[path.back()].from));
    std::reverse(path.begin(), path.end());
    std::ostringstream script;
    int shift = 0;
    bool fast = false;
    const auto key = [&](int edge, bool on) {
        if (on == fast) return;
        fast = on;
        script << edge << " ff " << (on ? "on" : "off") << "\n";
    };
    for (std::size_t t = 1; t < path.size(); ++t) {
        const Where p = where(path[t - 1]), n = where(path[t]);
        const State& s = dp[path[t]];
        if (s.how == 1) {
            key(plan.start + p.x + shift, n.f == 1);
        } else {
            key(plan.start + p.x + shift, p.f == 1);
            shift += s.wait * speed(p.f);
            script << plan.start + p.x + shift << " " << acts[static_cast<std::size_t>(p.k)].line << "\n";
            key(plan.start + p.x + shift, n.f == 1);
        }
    }
    const Where last = where(answerFrom);
    key(plan.start + last.x + shift, answerLen == FF);
    return Timed{static_cast<int>(answer / FRAME), script.str()};
}

// The fastest clear of `plans` a person's hands play (schedule) that the runner confirms: cleared
// with the plan's moves, and again with every input early or late, within the time target the
// clear sets (timingFault). Plans are timed in the order of the fewest frames they could take,
// until a confirmed clear is no slower than any plan left could be. A timing with fast forward that
// a hand early or late breaks is nudged; failing that, timed again with the input it broke at made
// at normal speed (fast forward kept everywhere else), one such input more each time; only when
// that input already was, fast forward is dropped for the whole plan.
constexpr int MAX_NUDGE_STEPS = 40;  // how far a plan's timing is nudged to make it robust, at most

// The runner's script of `actions`.
std::string scriptOf(const std::vector<RunnerAction>& actions) {
    std::ostringstream out;
    for (const RunnerAction& a : actions) {
        out << a.step << " ";
        switch (a.kind) {
            case RunnerAction::PickUp: out << "pick " << a.x << " " << a.y; break;
            case RunnerAction::PutDown: out << "put " << a.x << " " << a.y; break;
            case RunnerAction::Click: out << "click " << a.x << " " << a.y; break;
            case RunnerAction::FastForwardOn: out << "ff on"; break;
            case RunnerAction::FastForwardOff: out << "ff off"; break;
        }
        out << "\n";
    }
    return out.str();
}

// `script` with every action from `from` on moved `by` steps.
std::string shifted(const std::string& script, int from, int by) {
    std::vector<RunnerAction> actions = parseScript(script);
    for (RunnerAction& a : actions)
        if (a.step >= from) a.step += by;
    return scriptOf(actions);
}

// Which of `script`'s inputs (picks, puts, clicks, counted from 0) is made at `step`; -1 none.
int inputAt(const std::string& script, int step) {
    int k = 0;
    for (const RunnerAction& a : parseScript(script)) {
        if (a.kind == RunnerAction::FastForwardOn || a.kind == RunnerAction::FastForwardOff) continue;
        if (a.step == step) return k;
        ++k;
    }
    return -1;
}

// Which of `script`'s inputs comes first after `step`; -1 none.
int inputAfter(const std::string& script, int step) {
    int k = 0;
    for (const RunnerAction& a : parseScript(script)) {
        if (isKeySwitch(a)) continue;
        if (a.step > step) return k;
        ++k;
    }
    return -1;
}

struct Played {
    double time;         // on the level clock, as the runner measured it
    std::string script;
    int start;           // its first input
};

// A timing of `plan` whose switch of the key at `brokeStep` a hand early or late breaks, with that
// switch moved up to MAX_KEY_NUDGE frames, then with the switch before or after it moved as well
// (never past each other). Each is played by frame, with the pointer's inputs at their frames, and
// written back as the steps its actions came before; it must clear with the plan's moves, be one a
// hand can make (paceFault) and pass the timing check within the target its clear sets. The fastest
// such, or nothing.
constexpr int MAX_KEY_NUDGE = 8, MAX_PAIR_NUDGE = 4;
std::optional<Played> nudgedKey(const std::string& levelText, int index, const Plan& plan, const std::string& script,
                                int brokeStep) {
    std::vector<RunnerAction> actions = parseScript(script);
    std::stable_sort(actions.begin(), actions.end(), [](const RunnerAction& a, const RunnerAction& b) { return a.step < b.step; });
    std::vector<int> frames;
    try {
        LevelRunner runner(levelText, index, STEP, plan.start);
        const RunOutcome out = runner.run(actions);
        if (out.result != RunOutcome::Cleared || out.actionFrames.size() != actions.size()) return std::nullopt;
        frames = out.actionFrames;
    } catch (const std::logic_error&) {
        return std::nullopt;
    }
    std::vector<std::size_t> keys;
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (isKeySwitch(actions[i])) keys.push_back(i);
    const auto broke = std::find_if(keys.begin(), keys.end(), [&](std::size_t i) { return actions[i].step == brokeStep; });
    if (broke == keys.end()) return std::nullopt;
    const std::size_t b = static_cast<std::size_t>(broke - keys.begin());

    std::optional<Played> best;
    // Switch keys[j] moved by move[j] frames, every other action at its frame.
    const auto tryMoves = [&](const std::vector<int>& move) {
        std::vector<int> at = frames;
        for (std::size_t j = 0; j < keys.size(); ++j) at[keys[j]] += move[j];
        for (std::size_t j = 0; j < keys.size(); ++j) {
            if (at[keys[j]] < plan.start) return;
            if (j > 0 && at[keys[j]] <= at[keys[j - 1]]) return;  // the key's switches keep their order, a frame apart
        }
        std::vector<std::size_t> order(actions.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return at[x] < at[y]; });
        std::vector<RunnerAction> byFrame;
        for (std::size_t i : order) {
            byFrame.push_back(actions[i]);
            byFrame.back().step = at[i];
        }
        RunOutcome out;
        try {
            LevelRunner runner(levelText, index, STEP, plan.start);
            out = runner.runByFrame(byFrame);
        } catch (const std::logic_error&) {
            return;
        }
        if (out.result != RunOutcome::Cleared || out.moves != plan.moves || out.actionSteps.size() != byFrame.size()) return;
        if (best && out.time >= best->time - 1e-9) return;
        std::vector<RunnerAction> written = byFrame;
        for (std::size_t i = 0; i < written.size(); ++i) written[i].step = out.actionSteps[i];
        const std::string moved = scriptOf(written);
        if (!paceFault(moved, plan.start).empty()) return;
        LevelRunner again(levelText, index, STEP, plan.start);
        const RunOutcome o = again.run(moved);
        if (o.result != RunOutcome::Cleared || o.moves != plan.moves) return;
        if (!timingFault(levelText, index, moved, plan.start, {timeTargetFor(o.time)}).none()) return;
        best = Played{o.time, moved, plan.start};
    };
    std::vector<int> move(keys.size(), 0);
    for (int d = 1; d <= MAX_KEY_NUDGE; ++d)
        for (const int sign : {-1, 1}) {
            move[b] = sign * d;
            tryMoves(move);
        }
    if (best) return best;
    for (const std::size_t other : {b - 1, b + 1}) {
        if (other >= keys.size()) continue;
        for (int d = -MAX_PAIR_NUDGE; d <= MAX_PAIR_NUDGE; ++d)
            for (int e = -MAX_PAIR_NUDGE; e <= MAX_PAIR_NUDGE; ++e) {
                if (e == 0) continue;
                std::fill(move.begin(), move.end(), 0);
                move[b] = d;
                move[other] = e;
                tryMoves(move);
            }
    }
    return best;
}
std::optional<Played> fastestPlayed(const std::string& levelText, int index, const std::vector<Plan>& plans,
                                    bool fastForward, int& failures) {
    const auto bound = [&](const Plan& p) {
        const int len = fastForward ? FF : 1;
        return (p.clearStep - p.start + len) / len;
    };
    std::vector<std::size_t> order(plans.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return bound(plans[a]) < bound(plans[b]); });
    using Entry = std::pair<int, std::size_t>;  // frames, index into timed
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    struct Candidate {
        const Plan* plan;
        Timed t;
        std::vector<bool> slow;  // the inputs held to normal speed (schedule)
        bool strict = false;     // every input after a switch of the key has slack (schedule)
    };
    std::vector<Candidate> timed;
    const auto add = [&](const Plan* plan, std::optional<Timed> t, std::vector<bool> slow, bool strict = false) {
        if (!t) return false;
        timed.push_back(Candidate{plan, std::move(*t), std::move(slow), strict});
        queue.emplace(timed.back().t.frames, timed.size() - 1);
        return true;
    };
    std::size_t next = 0;
    for (;;) {
        while (!queue.empty() && (next == order.size() || queue.top().first <= bound(plans[order[next]]))) {
            // Copied: `timed` may grow below.
            const Candidate candidate = timed[queue.top().second];
            const Plan* plan = candidate.plan;
            const Timed& t = candidate.t;
            queue.pop();
            try {
                LevelRunner runner(levelText, index, STEP, plan->start);
                const RunOutcome out = runner.run(t.script);
                if (out.result == RunOutcome::Cleared && out.moves == plan->moves) {
                    // A plan letting a waiting glub go may not survive a hand early or late: tried
                    // here, and nudged: that input and all after it a few steps the other way.
                    const TimingFault fault = timingFault(levelText, index, t.script, plan->start, {timeTargetFor(out.time)});
                    if (fault.none()) return Played{out.time, t.script, plan->start};
                    if (std::getenv("SOLVER_DEBUG")) std::fprintf(stderr, "timing fault: %s\n%s", fault.what.c_str(), t.script.c_str());
                    const int step = fault.step, late = fault.late;
                    const bool key = fault.key;
                    if (key) {
                        // A switch of the key a hand makes early or late breaks it: the switches moved a
                        // few frames, then the timing in which every input after a switch has slack.
                        // Either is queued with its own frames, behind any faster timing still to try.
                        bool queued = false;
                        if (auto nudged = nudgedKey(levelText, index, *plan, t.script, step))
                            queued = add(plan, Timed{static_cast<int>(std::lround(nudged->time * PlayerModel::FRAMES_PER_SECOND)),
                                                     nudged->script},
                                         candidate.slow, candidate.strict);
                        if (!candidate.strict) queued = add(plan, schedule(*plan, true, candidate.slow, true), candidate.slow, true) || queued;
                        if (queued) continue;
                    }
                    // The switch of fast forward just before it goes with it.
                    int from = step;
                    for (const RunnerAction& a : parseScript(t.script))
                        if ((a.kind == RunnerAction::FastForwardOn || a.kind == RunnerAction::FastForwardOff) &&
                            a.step < step && a.step >= step - PlayerModel::FRAMES_OFF * FF)
                            from = std::min(from, a.step);
                    for (int by = PlayerModel::FRAMES_OFF; step >= 0 && by <= MAX_NUDGE_STEPS; by += PlayerModel::FRAMES_OFF) {
                        const std::string nudged = shifted(t.script, from, -late * by);
                        if (!paceFault(nudged, plan->start).empty()) continue;
                        LevelRunner again(levelText, index, STEP, plan->start);
                        const RunOutcome o = again.run(nudged);
                        if (o.result == RunOutcome::Cleared && o.moves == plan->moves &&
                            timingFault(levelText, index, nudged, plan->start, {timeTargetFor(o.time)}).none())
                            return Played{o.time, nudged, plan->start};
                    }
                    // Fast forward is the hand's to use, not a must: first let go only around the
                    // input that broke, then, if that was already so, the plan played without it.
                    if (fastForward && t.script.find("ff") != std::string::npos) {
                        std::vector<bool> slow = candidate.slow;
                        slow.resize(plan->acts.size(), false);
                        // A pick's drag goes with it: the key stays up until after its put. A switch of
                        // the key that broke it: the input after it.
                        const int broke = key ? inputAfter(t.script, step) : inputAt(t.script, step);
                        bool more = false;
                        if (broke >= 0 && broke < static_cast<int>(slow.size())) {
                            const std::size_t first = static_cast<std::size_t>(broke);
                            const std::size_t last = std::min(plan->acts[first].pick ? first + 1 : first, slow.size() - 1);
                            for (std::size_t k = first; k <= last; ++k)
                                if (!slow[k]) more = slow[k] = true;
                        }
                        if (more && add(plan, schedule(*plan, true, slow), slow)) continue;
                        add(plan, schedule(*plan, false), {});
                    }
                    continue;
                }
            } catch (const std::logic_error& e) {
                if (std::getenv("SOLVER_DEBUG")) std::fprintf(stderr, "runner refused: %s\n", e.what());
            }
            if (std::getenv("SOLVER_DEBUG")) std::fprintf(stderr, "not confirmed (%d moves, %d frames):\n%s", plan->moves, t.frames, t.script.c_str());
            ++failures;
        }
        if (next == order.size()) return std::nullopt;
        const Plan& p = plans[order[next++]];
        if (std::getenv("SOLVER_PLANS")) {
            std::fprintf(stderr, "plan: start %d clear %d:", p.start, p.clearStep);
            for (const Act& a : p.acts)
                std::fprintf(stderr, " [%s %d..%d gap %d%s%s]", a.line.c_str(), a.lo, a.hi, a.gap, a.waits ? " waits" : "",
                             a.clockStill ? " still" : "");
            std::fprintf(stderr, "\n");
        }
        add(&p, schedule(p, fastForward), {});
    }
}

}  // namespace

std::string paceFault(const std::string& script, int firstInputStep) {
    std::vector<RunnerAction> actions = parseScript(script);
    std::stable_sort(actions.begin(), actions.end(), [](const RunnerAction& a, const RunnerAction& b) { return a.step < b.step; });
    struct Input {
        int frame;
        const RunnerAction* action;
    };
    std::vector<Input> inputs;
    std::vector<int> switches;  // frames where fast forward is pressed or let go
    bool keyDown = false, fast = false, dragging = false;
    // Frames from the first input: each a step, or five while the key is read down.
    for (std::size_t i = 0, edge = static_cast<std::size_t>(firstInputStep), frame = 0; i < actions.size(); ++frame) {
        for (; i < actions.size() && actions[i].step <= static_cast<int>(edge); ++i) {
            const RunnerAction& a = actions[i];
            if (a.kind == RunnerAction::FastForwardOn || a.kind == RunnerAction::FastForwardOff) {
                if (dragging) return "fast forward switched while a piece is dragged, at step " + std::to_string(a.step);
                keyDown = a.kind == RunnerAction::FastForwardOn;
                switches.push_back(static_cast<int>(frame));
                continue;
            }
            inputs.push_back({static_cast<int>(frame), &a});
            if (a.kind == RunnerAction::PickUp) dragging = true;
            if (a.kind == RunnerAction::PutDown) dragging = false;
        }
        if (!dragging) fast = keyDown;
        edge += fast ? FF : 1;
    }
    for (std::size_t k = 0; k < inputs.size(); ++k) {
        const RunnerAction& a = *inputs[k].action;
        int need = PlayerModel::framesBetweenInputs(), since = inputs[k].frame;  // since the first input
        if (k > 0) {
            const RunnerAction& b = *inputs[k - 1].action;
            since -= inputs[k - 1].frame;
            if (a.kind == RunnerAction::PutDown && b.kind == RunnerAction::PickUp)
                need = PlayerModel::dragFrames(std::hypot(a.x - b.x, a.y - b.y));
        } else if (since == 0) {
            need = 0;  // the first input itself
        }
        if (since < need)
            return "the input at step " + std::to_string(a.step) + " comes " + std::to_string(since) + " frames after the one before; the hand needs " +
                   std::to_string(need);
        for (const int frame : switches) {
            const int apart = std::abs(frame - inputs[k].frame);
            // A pick made early shares the frame of a switch 4 frames before it, where the key is not read.
            const bool pick = a.kind == RunnerAction::PickUp;
            if ((apart > 0 && apart < PlayerModel::FRAMES_OFF) || (apart == 0 && pick) ||
                (pick && apart == PlayerModel::FRAMES_OFF && frame < inputs[k].frame))
                return "fast forward switched " + std::to_string(apart) + " frames from the input at step " + std::to_string(a.step);
        }
    }
    return "";
}

SolverResult solveLevel(const std::string& levelText, int index, const SolverOptions& options) {
    const Clock::time_point began = Clock::now();
    LevelEnvironment environment;
    SolverResult result;
    std::vector<Plan> plans;
    {
        Search search(levelText, index, options);
        result = search.run();
        plans = search.takePlans();
    }
    // The plans a solution can store have the solutions' first input; when only waiting before it
    // saves moves, the fastest such plan is kept apart.
    result.waitsToSaveMoves = result.minMoves >= 0 && std::none_of(plans.begin(), plans.end(), [&](const Plan& p) {
                                  return p.start == FIRST_INPUT && p.moves == result.minMoves;
                              });
    if (result.waitsToSaveMoves) {
        std::vector<Plan> waiting = plans;
        std::erase_if(waiting, [&](const Plan& p) { return p.start == FIRST_INPUT || p.moves != result.minMoves; });
        int ignored = 0;
        if (auto played = fastestPlayed(levelText, index, waiting, true, ignored)) {
            result.waitStart = played->start;
            result.waitScript = played->script;
        }
    }
    std::erase_if(plans, [](const Plan& p) { return p.start != FIRST_INPUT; });
    for (const Plan& p : plans)
        if (result.planMoves < 0 || p.moves < result.planMoves) result.planMoves = p.moves;
    std::erase_if(plans, [&](const Plan& p) { return p.moves != result.planMoves; });
    if (auto fast = fastestPlayed(levelText, index, plans, true, result.verifyFailures)) {
        result.fastestTime = fast->time;
        result.fastestScript = fast->script;
    }
    if (auto steady = fastestPlayed(levelText, index, plans, false, result.verifyFailures)) {
        result.steadyTime = steady->time;
        result.steadyScript = steady->script;
    }
    // The timing with fast forward, the key never pressed, is one a hand plays without it: the same
    // inputs on the same steps, with more frames between them. Kept when the runner confirms it and
    // the timings above found nothing faster (they place each input by its own window, and can miss
    // an order of inputs that leaves a click more room).
    if (!result.fastestScript.empty()) {
        std::vector<RunnerAction> inputs = parseScript(result.fastestScript);
        std::erase_if(inputs, [](const RunnerAction& a) { return isKeySwitch(a); });
        const std::string script = scriptOf(inputs);
        try {
            LevelRunner runner(levelText, index, STEP, FIRST_INPUT);
            const RunOutcome out = runner.run(script);
            if (out.result == RunOutcome::Cleared && out.moves == result.planMoves &&
                (result.steadyTime < 0 || out.time < result.steadyTime - 1e-9) && paceFault(script, FIRST_INPUT).empty() &&
                timingFault(levelText, index, script, FIRST_INPUT, {timeTargetFor(out.time)}).none()) {
                result.steadyTime = out.time;
                result.steadyScript = script;
            }
        } catch (const std::logic_error&) {
        }
    }
    result.seconds = std::chrono::duration<double>(Clock::now() - began).count();
    return result;
}

}  // namespace game_test

namespace game_test {

std::string puzzleHash(const std::string& sourceText, const std::string& tutorialsXml) {
    std::istringstream in(sourceText);
    std::string line, section, text;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        if (line.compare(first, 5, "title") == 0) {
            section.clear();
            continue;
        }
        line = line.substr(0, line.find('#'));
        line.erase(line.find_last_not_of(" \t") + 1);
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        if (!section.empty() && (line[0] == ' ' || line[0] == '\t')) {
            if (section == "tiles" || section == "variants") text += section + ":" + line.substr(line.find_first_not_of(" \t")) + "\n";
            continue;
        }
        section.clear();
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string key = line.substr(0, colon), value = line.substr(colon + 1);
        key.erase(key.find_last_not_of(" \t") + 1);
        value.erase(0, value.find_first_not_of(" \t") == std::string::npos ? value.size() : value.find_first_not_of(" \t"));
        if (key == "start" || key == "tutorial") text += key + "=" + value + "\n";
        if (key == "tutorial" && !tutorialsXml.empty()) {
            // What the lesson's steps do: what starts and ends each, whether it holds the glub
            // or the pointer.
            pugi::xml_document doc;
            doc.load_string(tutorialsXml.c_str());
            int n = std::atoi(value.c_str());
            pugi::xml_node t = doc.child("data").child("tutorial");
            for (; t && n > 0; --n) t = t.next_sibling("tutorial");
            for (pugi::xml_node step = t.child("step"); n == 0 && step; step = step.next_sibling("step")) {
                text += "step";
                for (const char* a : {"trigger", "triggerX", "triggerY", "completeAction", "completeX", "completeY",
                                      "mouseAllowed", "pausePlayer"})
                    text += std::string(" ") + a + "=" + step.attribute(a).value();
                text += "\n";
            }
        }
        if (key == "tiles" || key == "variants" || key == "ground" || key == "plan") section = key;
    }
    std::uint64_t h = 0xCBF29CE484222325ULL;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001B3ULL;
    }
    char out[32];
    std::snprintf(out, sizeof out, "fnv1a64:%016llx", static_cast<unsigned long long>(h));
    return out;
}

}  // namespace game_test
