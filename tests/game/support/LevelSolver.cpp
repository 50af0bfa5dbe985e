#include "game/support/LevelSolver.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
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
#include "platform/Assets.h"
#include "platform/Stage.h"

namespace game_test {

namespace {

constexpr double STEP = 1.0 / 60.0;  // the game's frame, as the solutions are played
constexpr int FIRST_INPUT = LevelRunner::SOLUTION_FIRST_INPUT_STEP;
constexpr int FF = game::LevelCore::FAST_FORWARD_STEPS;
constexpr int ONE_LEVEL = -1;  // a lone <level> element is none of the game's levels

using Clock = std::chrono::steady_clock;

// ---------------------------------------------------------------------------------------------
// Cells as bits: the largest grid has 19 x 10 cells.
struct Bits {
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

// What the search found that clears, before the runner plays it.
struct Candidate {
    int crowded;    // pairs of inputs at two cells on one frame edge: a player's pointer cannot
    int clearStep;  // the step the glub reached the exit in
    int moves;
    int start;
    int frames;  // the level clock's frames it should take
    std::string script;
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
    std::vector<Candidate> takeCandidates() { return std::move(_candidates); }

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
            _core->inputSystem().onUserActionPressed(x, y);
            _plan.push_back({PlanEntry::TutorialPress, _step, x, y});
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
        auto tile = pickUp(x, y);
        _plan.push_back({PlanEntry::Take, _step, x, y});
        loosen(std::move(tile), readCell);
    }
    // Held from now: the hand takes nothing else until it is put down.
    void carry(int x, int y) {
        auto tile = pickUp(x, y);
        _carriedEntry = static_cast<int>(_plan.size());
        _plan.push_back({PlanEntry::Carry, _step, x, y});
        _carried = std::move(tile);
    }
    // A held piece is put down before the hand takes another: in this frame, where decided later.
    void releaseHeld(int readCell) {
        if (!_carried) return;
        _plan.push_back({PlanEntry::Release, _step, 0, 0, 0, 0, _carriedEntry});
        auto tile = std::move(_carried);
        _carried.reset();
        _carriedEntry = -1;
        loosen(std::move(tile), readCell);
    }
    void drop(int x, int y) {
        level().carriedTile = std::make_unique<game::TileInfo>(*_carried);
        _core->inputSystem().doPlaceCheck(x, y);
        if (level().carriedTile || letter(x, y) != _carried->tileName) throw std::logic_error("solver: a piece not put down");
        occupied(cellIndex(x, y));
        refreshCells();
        _plan.push_back({PlanEntry::Drop, _step, x, y, 0, 0, _carriedEntry});
        _carried.reset();
        _carriedEntry = -1;
    }
    // Puts a loose piece (a copy: the saved states share it) back on the grid.
    void place(std::size_t looseIndex, int x, int y) {
        LoosePiece p = _loose[looseIndex];
        _loose.erase(_loose.begin() + static_cast<long>(looseIndex));
        level().carriedTile = std::make_unique<game::TileInfo>(*p.tile);
        _core->inputSystem().doPlaceCheck(x, y);
        if (level().carriedTile || letter(x, y) != p.tile->tileName) throw std::logic_error("solver: a piece not put down");
        occupied(cellIndex(x, y));
        refreshCells();
        _plan.push_back({PlanEntry::Place, _step, x, y, 0, 0, p.planIndex});
    }
    void bring(int fx, int fy, int x, int y) {
        level().carriedTile.reset(new game::TileInfo(*pickUp(fx, fy)));
        _core->inputSystem().doPlaceCheck(x, y);
        if (level().carriedTile) throw std::logic_error("solver: a piece not put down");
        occupied(cellIndex(x, y));
        refreshCells();
        _plan.push_back({PlanEntry::Bring, _step, x, y, fx, fy});
    }
    void click(int x, int y) {
        _core->inputSystem().onUserActionPressed(x, y);
        _plan.push_back({PlanEntry::Click, _step, x, y});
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

    bool outOfTime() {
        if ((++_nodes & 1023) == 0) {
            const Clock::time_point now = Clock::now();
            _outOfTime = _outOfTime || std::chrono::duration<double>(now - _started).count() > _options.secondsBudget;
            // The fewest moves found, faster plans are looked for a while longer.
            if (_clears > 0 && std::chrono::duration<double>(now - _firstClear).count() > _options.fastestSeconds)
                _enough = true;
        }
        return _outOfTime;
    }

    // At a frame edge before the glub reads `cell`, with `budget` moves left.
    void node(int cell, int budget) {
        if (outOfTime() || _enough) return;
        const std::uint64_t k = key();
        auto [it, fresh] = _seen.try_emplace(k, Seen{budget, _step});
        if (!fresh) {
            // Searched before from here with as many moves left and no later: nothing new.
            if (it->second.budget >= budget && it->second.step <= _step) return;
            if (budget >= it->second.budget) it->second = Seen{budget, _step};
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
        // No more moves here: the glub reads the cell (a glub held by the tutorial until a piece
        // goes on its cell stays held).
        if (!helperPending && !(tutorialPlaceCell() == cell)) {
            if (readAhead() == cell) readCell(cell);
            stepOnce();
            int next = -1;
            switch (advance(next)) {
                case Stop::Node: node(next, budget); break;
                case Stop::Cleared: cleared(); break;
                case Stop::Dead: break;
            }
            restore(mine);
            if (_outOfTime || _enough) return;
        }
        if (budget == 0 && !hasFreeMove(cell)) return;
        if (!mayAct()) return;
        const std::string l = letter(cx, cy);
        const bool cellHasPiece = game::TileLetters::isMovablePiece(l);
        enum { HELPER = 0, CLICK = 1 << 10, TAKE = 2 << 10, CARRY = 3 << 10, BRING = 4 << 10, PLACE = 5 << 10, DROP = 6 << 10 };
        const auto tryOption = [&](int id, int cost, auto&& apply, bool pending) {
            if (id < from || cost > budget || _outOfTime || _enough) return;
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
        if (level().getTile(cx, cy)->tileType->isSwitchable && !helperPending && !_carried) {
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
    std::optional<Candidate> timed();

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

    struct Seen {
        int budget;
        int step;
    };
    std::unordered_map<std::uint64_t, Seen> _seen;
    long long _nodes = 0;
    bool _outOfTime = false;
    bool _enough = false;  // the fewest moves are found and enough plans timed
    int _clears = 0;
    std::vector<Candidate> _candidates;
    Clock::time_point _started, _firstClear;
};

// A clearing plan found: its pieces taken and never put back are put on cells the glub does not
// read again, its moves land on frame edges within the steps where they touch nothing the glub
// reads, and fast forward is held wherever that leaves them a frame edge.
void Search::cleared() {
    if (auto c = timed()) {
        if (_clears == 0) _firstClear = Clock::now();
        if (std::getenv("SOLVER_DEBUG")) std::fprintf(stderr, "clear: %d frames\n%s", c->frames, c->script.c_str());
        ++_clears;
        _candidates.push_back(std::move(*c));
    }
    if (static_cast<int>(_candidates.size()) >= _options.fastestPlans) _enough = true;
}

std::optional<Candidate> Search::timed() {
    const int clearStep = _step - 1;  // the step in which the glub reached the exit
    // Cells for the pieces still loose: the sets only grow with a later take, so the earliest
    // takes choose first.
    std::vector<int> order;
    for (std::size_t i = 0; i < _loose.size(); ++i) order.push_back(static_cast<int>(i));
    std::sort(order.begin(), order.end(), [&](int a, int b) { return _loose[a].cells.count() < _loose[b].cells.count(); });
    Bits used;
    std::unordered_map<int, int> destination;  // Take or Release entry -> cell
    for (int i : order) {
        int chosen = -1;
        for (int c = 0; c < _w * _h && chosen < 0; ++c)
            if (_loose[i].cells.test(c) && !used.test(c)) chosen = c;
        if (chosen < 0) return std::nullopt;  // nowhere unseen to leave it: not a plan
        used.set(chosen);
        destination[_loose[i].planIndex] = chosen;
    }
    for (const PlanEntry& e : _plan)
        if (e.kind == PlanEntry::Place) destination[e.taken] = cellIndex(e.x, e.y);

    // The plan as the player's inputs, each with the frame edges it may land on: from just after
    // the glub last read a cell it touches up to the edge the search made it on.
    struct Act {
        int lo, hi;
        int cell;  // where the pointer is
        std::string line;
        bool pick = false;
    };
    std::vector<Act> acts;
    const auto lastReadBefore = [&](int cell, int step) {
        int last = -1;
        for (const Read& r : _reads)
            if (r.cell == cell && r.step < step) last = std::max(last, r.step);
        return last;
    };
    const auto act = [&](int lo, int hi, int cell, const std::string& verb) {
        acts.push_back({std::max(lo, _start), hi, cell,
                        verb + " " + std::to_string(cell % _w) + " " + std::to_string(cell / _w)});
    };
    const auto pick = [&](int cell, int edge) {
        act(lastReadBefore(cell, edge) + 1, edge, cell, "pick");
        acts.back().pick = true;
    };
    const auto put = [&](int cell, int edge) { act(lastReadBefore(cell, edge) + 1, edge, cell, "put"); };
    for (std::size_t i = 0; i < _plan.size(); ++i) {
        const PlanEntry& e = _plan[i];
        const int here = cellIndex(e.x, e.y);
        switch (e.kind) {
            case PlanEntry::Take:
                pick(here, e.step);
                put(destination.at(static_cast<int>(i)), e.step);
                break;
            case PlanEntry::Bring:
                pick(cellIndex(e.fromX, e.fromY), e.step);
                put(here, e.step);
                break;
            case PlanEntry::Carry: pick(here, e.step); break;
            case PlanEntry::Drop: put(here, e.step); break;
            case PlanEntry::Release: put(destination.at(static_cast<int>(i)), e.step); break;
            case PlanEntry::Click: {
                int lo = -1;
                const int around[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
                for (const auto& d : around) {
                    const int x = e.x + d[0], y = e.y + d[1];
                    if (x >= 0 && y >= 0 && x < _w && y < _h && level().getTile(x, y)->tileType->isSwitchable)
                        lo = std::max(lo, lastReadBefore(cellIndex(x, y), e.step));
                }
                act(lo + 1, e.step, here, "click");
                break;
            }
            case PlanEntry::TutorialPress: act(e.step, e.step, here, "click"); break;
            case PlanEntry::Place: break;  // made with its Take or Release
        }
    }
    // In plan order: no input before the one ahead of it.
    for (std::size_t k = 1; k < acts.size(); ++k) acts[k].lo = std::max(acts[k].lo, acts[k - 1].lo);
    for (const Act& a : acts)
        if (a.lo > a.hi) return std::nullopt;

    // Fewest frames from the first input to the frame of the clear, each input on a frame edge
    // inside its window, in order; then fewest pairs of inputs at two cells on one edge (a
    // player's pointer moves between them). While a piece is held (dragged) the fast forward key
    // is not read: the frames keep the length they had.
    const int span = clearStep - _start + 1;
    if (span <= 0) return std::nullopt;
    const int K = static_cast<int>(acts.size());
    using Cost = std::pair<int, int>;
    const Cost INF{1 << 29, 0};
    const auto add = [](Cost c, int frames, int crowded) { return Cost{c.first + frames, c.second + crowded}; };
    const auto holding = [&](int k) { return k > 0 && acts[static_cast<std::size_t>(k - 1)].pick; };
    // State (k inputs made, edge _start + x, fast forward on in the last frame). how: 0 the last
    // input made here; else the frame that led here, its length and the state it left.
    const std::size_t width = static_cast<std::size_t>(span + FF + 1);
    std::vector<Cost> best(static_cast<std::size_t>(K + 1) * width * 2, INF);
    std::vector<int> how(best.size(), -1), fromFast(best.size(), 0);
    const auto at = [&](int k, int x, int f) {
        return (static_cast<std::size_t>(k) * width + static_cast<std::size_t>(x)) * 2 + static_cast<std::size_t>(f);
    };
    best[at(0, 0, 0)] = {0, 0};
    Cost answer = INF;
    int answerK = -1, answerX = -1, answerF = 0, answerLen = 0;
    for (int x = 0; x <= span; ++x) {
        const int edge = _start + x;
        for (int k = 0; k < K; ++k)
            for (int f = 0; f < 2; ++f) {
                const Cost c = best[at(k, x, f)];
                if (c == INF || acts[k].lo > edge || edge > acts[k].hi) continue;
                const bool crowded = k > 0 && how[at(k, x, f)] == 0 && acts[k].cell != acts[k - 1].cell;
                const Cost next = add(c, 0, crowded ? 1 : 0);
                if (next < best[at(k + 1, x, f)]) {
                    best[at(k + 1, x, f)] = next;
                    how[at(k + 1, x, f)] = 0;
                }
            }
        for (int k = 0; k <= K; ++k)
            for (int f = 0; f < 2; ++f) {
                const Cost c = best[at(k, x, f)];
                if (c == INF) continue;
                for (int len : {FF, 1}) {
                    const int nf = len == FF ? 1 : 0;
                    if (holding(k) && nf != f) continue;
                    if (edge <= clearStep && clearStep < edge + len) {
                        if (k == K && add(c, 1, 0) < answer) {
                            answer = add(c, 1, 0);
                            answerK = k;
                            answerX = x;
                            answerF = f;
                            answerLen = len;
                        }
                        continue;
                    }
                    const int nx = x + len;
                    if (nx > span || (k < K && _start + nx > acts[k].hi)) continue;
                    if (add(c, 1, 0) < best[at(k, nx, nf)]) {
                        best[at(k, nx, nf)] = add(c, 1, 0);
                        how[at(k, nx, nf)] = len;
                        fromFast[at(k, nx, nf)] = f;
                    }
                }
            }
    }
    if (answer == INF) return std::nullopt;
    // Back from the last frame: the frames' edges and lengths, and the edge of each input.
    std::vector<std::pair<int, int>> frames{{_start + answerX, answerLen}};
    std::vector<int> edgeOf(static_cast<std::size_t>(K), 0);
    for (int k = answerK, x = answerX, f = answerF; !(k == 0 && x == 0);) {
        const int h = how[at(k, x, f)];
        if (h == 0) {
            edgeOf[static_cast<std::size_t>(k - 1)] = _start + x;
            --k;
        } else {
            const int pf = fromFast[at(k, x, f)];
            x -= h;
            f = pf;
            frames.emplace_back(_start + x, h);
        }
    }
    std::reverse(frames.begin(), frames.end());
    std::ostringstream script;
    int nextAct = 0;
    bool fast = false;
    for (const auto& [edge, len] : frames) {
        for (; nextAct < K && edgeOf[static_cast<std::size_t>(nextAct)] == edge; ++nextAct)
            script << edge << " " << acts[static_cast<std::size_t>(nextAct)].line << "\n";
        if ((len == FF) != fast) {
            fast = len == FF;
            script << edge << " ff " << (fast ? "on" : "off") << "\n";
        }
    }
    return Candidate{answer.second, clearStep, _depth, _start, answer.first, script.str()};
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

    for (int depth = 0; depth <= _options.maxMoves; ++depth) {
        _depth = depth;
        _seen.clear();
        for (std::size_t i = 0; i < starts.size() && !_outOfTime && !_enough; ++i) {
            restore(roots[i]);
            _start = starts[i];
            _core->inputSystem().doPreGamePauseCheck();  // the first input
            int cell = -1;
            switch (advance(cell)) {
                case Stop::Node: node(cell, depth); break;
                case Stop::Cleared: cleared(); break;
                case Stop::Dead: break;
            }
        }
        if (_outOfTime && _clears == 0) break;
        if (_clears > 0) {
            result.minMoves = depth;
            result.complete = true;
            result.exhaustedDepth = depth - 1;
            break;
        }
        result.exhaustedDepth = depth;
    }
    // A solution cannot wait before its first input: when every plan found waits, the fewest
    // moves without waiting are searched on.
    const auto noWait = [&] {
        return std::any_of(_candidates.begin(), _candidates.end(), [](const Candidate& c) { return c.start == FIRST_INPUT; });
    };
    for (_depth = result.minMoves + 1; result.minMoves >= 0 && !noWait() && !_outOfTime && _depth <= _options.maxMoves;
         ++_depth) {
        _seen.clear();
        _enough = false;
        restore(roots[0]);
        _start = starts[0];
        _core->inputSystem().doPreGamePauseCheck();
        int cell = -1;
        switch (advance(cell)) {
            case Stop::Node: node(cell, _depth); break;
            case Stop::Cleared: cleared(); break;
            case Stop::Dead: break;
        }
    }
    result.nodes = _nodes;
    // Fastest first, then the first input as the solutions make it.
    std::stable_sort(_candidates.begin(), _candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.frames != b.frames ? a.frames < b.frames : a.start < b.start;
    });
    return result;
}

}  // namespace

SolverResult solveLevel(const std::string& levelText, int index, const SolverOptions& options) {
    const Clock::time_point began = Clock::now();
    LevelEnvironment environment;
    SolverResult result;
    std::vector<Candidate> candidates;
    {
        Search search(levelText, index, options);
        result = search.run();
        candidates = search.takeCandidates();
    }
    // The runner plays the plans that a solution can store (first input at the solutions' step),
    // fewest moves first, then fastest.
    result.waitsToSaveMoves = result.minMoves >= 0 &&
                              std::none_of(candidates.begin(), candidates.end(), [&](const Candidate& c) {
                                  return c.start == FIRST_INPUT && c.moves == result.minMoves;
                              });
    if (result.waitsToSaveMoves) {
        std::vector<Candidate> waiting = candidates;
        std::erase_if(waiting, [&](const Candidate& c) { return c.start == FIRST_INPUT || c.moves != result.minMoves; });
        std::stable_sort(waiting.begin(), waiting.end(), [](const Candidate& a, const Candidate& b) { return a.frames < b.frames; });
        for (const Candidate& c : waiting) {
            LevelRunner runner(levelText, index, STEP, c.start);
            if (runner.run(c.script, c.clearStep + 600).result == RunOutcome::Cleared) {
                result.waitStart = c.start;
                result.waitScript = c.script;
                break;
            }
        }
    }
    std::erase_if(candidates, [](const Candidate& c) { return c.start != FIRST_INPUT; });
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.moves != b.moves) return a.moves < b.moves;
        if ((a.crowded > 0) != (b.crowded > 0)) return a.crowded == 0;  // one a player's pointer can make
        return a.frames < b.frames;
    });
    for (const Candidate& c : candidates) {
        try {
            LevelRunner runner(levelText, index, STEP, c.start);
            const RunOutcome out = runner.run(c.script, c.clearStep + 600);
            if (out.result == RunOutcome::Cleared && out.moves == c.moves) {
                result.planMoves = c.moves;
                result.fastestTime = out.time;
                result.fastestStart = c.start;
                result.fastestScript = c.script;
                break;
            }
        } catch (const std::logic_error& e) {
            if (std::getenv("SOLVER_DEBUG")) std::fprintf(stderr, "runner refused: %s\n", e.what());
        }
        if (std::getenv("SOLVER_DEBUG")) std::fprintf(stderr, "not confirmed (%d moves, %d frames):\n%s", c.moves, c.frames, c.script.c_str());
        ++result.verifyFailures;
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
