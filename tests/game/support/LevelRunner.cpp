#include "game/support/LevelRunner.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "framework/application/QWApplicationInfo.h"
#include "framework/device/screen/QWScreenInfo.h"
#include "framework/device/screen/ScreenScalePriority.h"
#include "framework/display/IDisplayable.h"
#include "framework/display/animation/AnimationController.h"
#include "framework/display/animation/IAnimation.h"
#include "framework/display/animation/TileSheetAnimation.h"
#include "framework/input/QWUserInput.h"
#include "game/Localisation.h"
#include "game/game/input/InputSystem.h"
#include "game/game/interactives/TilePlacedInfo.h"
#include "game/game/level/CurrentLevel.h"
#include "game/game/level/LevelFile.h"
#include "game/game/level/TileConstants.h"
#include "platform/Assets.h"
#include "platform/Event.h"
#include "platform/Stage.h"
#include "game/support/LevelSolver.h"

namespace game_test {

using game::TileInfo;

std::vector<RunnerAction> parseScript(const std::string& text) {
    std::vector<RunnerAction> actions;
    std::string normalised = text;
    std::replace(normalised.begin(), normalised.end(), ';', '\n');
    std::istringstream lines(normalised);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        RunnerAction a{0, RunnerAction::PickUp};
        std::string verb;
        if (!(in >> a.step)) {
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            throw std::invalid_argument("script: no step in \"" + line + "\"");
        }
        in >> verb;
        if (verb == "ff") {
            std::string state;
            in >> state;
            if (state != "on" && state != "off") throw std::invalid_argument("script: \"" + line + "\"");
            a.kind = state == "on" ? RunnerAction::FastForwardOn : RunnerAction::FastForwardOff;
        } else {
            if (verb == "pick") a.kind = RunnerAction::PickUp;
            else if (verb == "put") a.kind = RunnerAction::PutDown;
            else if (verb == "click") a.kind = RunnerAction::Click;
            else throw std::invalid_argument("script: unknown action in \"" + line + "\"");
            if (!(in >> a.x >> a.y)) throw std::invalid_argument("script: no cell in \"" + line + "\"");
        }
        actions.push_back(a);
    }
    return actions;
}

namespace {
// The level index the input rules see while the runner plays; restored afterwards, so a test's
// own choice of level survives.
class PlayingAs {
public:
    explicit PlayingAs(int index) : _saved(game::CurrentLevel::get_index()) { game::CurrentLevel::set_index(index); }
    ~PlayingAs() { game::CurrentLevel::set_index(_saved); }

private:
    int _saved;
};

constexpr int LONE_LEVEL = -1;  // a lone <level> element is none of the game's levels
}  // namespace

// Named, not anonymous: LevelRunner::BodyAnimation, visible to every file, holds them.
namespace runner_body {
// Frames of the character's body animation: only their number and time count here.
class Frames : public qw::IAnimation {
public:
    Frames(int count, bool looping) : _count(count), _looping(looping) {}
    int get_length() const override { return _count; }
    const std::string* getFrame(int index) const override {
        static const std::string none;
        return index >= 0 && index < _count ? &none : nullptr;
    }
    double timePerFrame() const override { return 1.0 / qw::TileSheetAnimation::DEFAULT_FRAMES_PER_SECOND; }
    bool looping() const override { return _looping; }

private:
    int _count;
    bool _looping;
};

class NoImage : public qw::IDisplayable {
public:
    void setGlobal(const qw::PositionInfo*) override {}
    void destroy() override {}
    void setImageName(const std::string&) override {}
};
}  // namespace runner_body

namespace {

// Images of the character sheet whose names start with `prefix`, as the view's animations take them.
int framesNamed(const pugi::xml_document& sheet, const std::string& prefix) {
    int n = 0;
    for (pugi::xml_node t = sheet.child("TextureAtlas").child("SubTexture"); t; t = t.next_sibling("SubTexture"))
        if (std::string(t.attribute("name").value()).starts_with(prefix)) ++n;
    return n;
}
}  // namespace

// The character view's body: the entrance, then the body's loop; a teleport plays its frames
// forward on the way in and backward on the way out. One clock throughout, as on screen.
struct LevelRunner::BodyAnimation {
    explicit BodyAnimation(const pugi::xml_document& sheet)
        : entrance(framesNamed(sheet, "GlubDude Entrance Final_"), false),
          body(framesNamed(sheet, "GlubDude Final_"), true),
          teleport(framesNamed(sheet, "GlubDude Teleport_"), false),
          clock(image, entrance) {
        if (entrance.length() == 0 || body.length() == 0 || teleport.length() == 0)
            throw std::runtime_error("level runner: the character sheet has no body animation frames");
    }
    runner_body::Frames entrance, body, teleport;
    runner_body::NoImage image;
    qw::AnimationController clock;
};

LevelEnvironment::LevelEnvironment() {
    if (platform::Stage::current() == nullptr)
        _stage = std::make_unique<platform::Stage>(LevelRunner::WINDOW_WIDTH, LevelRunner::WINDOW_HEIGHT);
    if (qw::QWApplicationInfo::access() == nullptr)
        _appInfo = std::make_unique<qw::QWApplicationInfo>("Murkwiggle", "test", 60, 2048, 1536, true,
                                                           qw::ScreenScalePriority::VERTICAL);
    if (qw::QWScreenInfo::access() == nullptr) {
        _screenInfo = std::make_unique<qw::QWScreenInfo>(*platform::Stage::current());
        _screenInfo->testScreen();
    }
    if (qw::QWUserInput::instance() == nullptr) {
        _userInput = std::make_unique<qw::QWUserInput>(false, true, true, 1);
        qw::QWUserInput::loadControls("config/ControlMap.xml");
    }
    // Tutorial texts come from the chosen language; a test without one plays in English.
    if (!game::Localisation::localisationXml.first_child()) {
        const std::string text = platform::Assets::getText("config/localisation_en.xml");
        game::Localisation::localisationXml.load_string(text.c_str());
        _loadedLocalisation = true;
    }
}

LevelEnvironment::~LevelEnvironment() {
    if (_loadedLocalisation) game::Localisation::localisationXml.reset();
    _userInput.reset();
    _screenInfo.reset();
    _appInfo.reset();
    _stage.reset();
}

namespace {
double stepOf(FrameClock clock) {
    switch (clock) {
        case FrameClock::TimersOnTheSecond: return FRAME_STEP + 1e-9;
        case FrameClock::TimersAFrameLate: return FRAME_STEP - 1e-9;
        case FrameClock::Even: break;
    }
    return FRAME_STEP;
}
}  // namespace

LevelRunner::LevelRunner(const std::string& levelText, int index, FrameClock clock, int firstInputStep)
    : LevelRunner(levelText, index, stepOf(clock), firstInputStep) {}

LevelRunner::LevelRunner(const std::string& levelText, int index, double frameStep, int firstInputStep)
    : _frameStep(frameStep), _firstInputStep(firstInputStep) {
    _document = game::LevelFile::parse(levelText);
    if (!_document->child("data")) {
        // A lone <level> element: wrap it as a one-level file.
        auto wrapped = std::make_unique<pugi::xml_document>();
        wrapped->append_child("data").append_copy(_document->child("level"));
        _document = std::move(wrapped);
        _previousLevelIndex = LONE_LEVEL;
        index = 0;
    } else {
        _previousLevelIndex = index;
    }
    _core = std::make_unique<game::LevelCore>(*_document, index, game::LevelCore::Options{false});

    // Laid out as the game lays out a level: centred on the logical screen.
    const qw::QWScreenInfo& screen = *qw::QWScreenInfo::access();
    const game::LevelData& lvl = _core->levelData();
    _gridStartX = (screen.localScreenRect.width - lvl.gridWidth * game::TileConstants::WIDTH) * 0.5;
    _gridStartY = (screen.localScreenRect.height - lvl.gridHeight * game::TileConstants::HEIGHT) * 0.5;
    _core->inputSystem().setGridStart(_gridStartX, _gridStartY);

    game::SignalBox& box = _core->signalBox();
    // Stand-ins for the character view, added with the views' listeners.
    if (_firstInputStep > 0) {
        pugi::xml_document sheet;
        const std::string text = platform::Assets::getText("spritesheets/Interactives_twoThirds.xml");
        if (!sheet.load_string(text.c_str())) throw std::runtime_error("level runner: no character sheet");
        _body = std::make_unique<BodyAnimation>(sheet);
        qw::AnimationController& clock = _body->clock;
        clock.setNextAnimation(_body->body);
        clock.animationCompleted.addOnce([this] { character().spriteReady = true; });
        box.characterEnteringTeleport.add(
            [this, &clock] {
                clock.changeAnimation(_body->teleport);
                clock.animationCompleted.removeAll();
                clock.animationCompleted.addOnce([this, &clock] {
                    signals().characterExitingTeleport.dispatch();
                    clock.changeAnimation(_body->teleport, true, true);
                    clock.animationCompleted.addOnce([this, &clock] {
                        signals().characterTeleportExitComplete.dispatch();
                        clock.changeAnimation(_body->body);
                    });
                });
            },
            this);
    } else {
        box.characterEnteringTeleport.add([this] { _teleportStage = 1; }, this);
    }
    box.activatedASwitch.add([this](int, int) { ++_switchesSeen; }, this);
    box.tutorialActionPressed.add([this](int, int) { ++_tutorialPressesSeen; }, this);
    box.placedTile.add([this](platform::Point, game::TilePlacedInfo info) { _lastPlaceSucceeded = info.successful; },
                       this);
    box.characterDied.add(
        [this](std::string letter) {
            ++_outcome.deaths;
            if (_outcome.result == RunOutcome::Running) {
                _outcome.result = RunOutcome::Died;
                _outcome.deathLetter = letter;
            }
        },
        this);
    box.levelCompleted.add(
        [this] {
            ++_outcome.clears;
            if (_outcome.result == RunOutcome::Running) _outcome.result = RunOutcome::Cleared;
        },
        this);
    _core->addEventHandling();
    _core->beforeGameplayStep = [this] { beforeStep(); };
    _core->afterGameplayStep = [this] { afterStep(); };

    _core->characterData().spriteReady = _firstInputStep <= 0;
    _outcome.visited.emplace_back(character().gridX, character().gridY);
    // The keys are the process's: another runner, still alive, may have left fast forward held.
    key(KEY_FAST_FORWARD, false);
}

LevelRunner::~LevelRunner() {
    // The keys are the process's: a script that ends holding fast forward must not hold it for the
    // next runner.
    if (_fastForwardHeld) key(KEY_FAST_FORWARD, false);
    _core.reset();
}

void LevelRunner::pointAt(double px, double py) {
    platform::Stage& stage = *platform::Stage::current();
    if (stage.mouseX() == px && stage.mouseY() == py) return;
    stage.setMousePosition(px, py);
    // The input rules act on the pointer as their latest update saw it: a player's pointer
    // reaches the cell a frame before the press.
    _core->inputSystem().update();
}

void LevelRunner::pointAtCell(int x, int y) {
    const double ratio = qw::QWScreenInfo::access()->scaleRatio;
    pointAt((_gridStartX + (x + 0.5) * game::TileConstants::WIDTH) * ratio,
            (_gridStartY + (y + 0.5) * game::TileConstants::HEIGHT) * ratio);
}

void LevelRunner::mouse(const char* type) {
    platform::Stage& stage = *platform::Stage::current();
    platform::MouseEvent e(type, stage.mouseX(), stage.mouseY());
    stage.dispatchEvent(e);
}

void LevelRunner::key(int code, bool down) {
    platform::KeyboardEvent e(down ? platform::EventType::KEY_DOWN : platform::EventType::KEY_UP, code);
    platform::Stage::current()->dispatchEvent(e);
}

void LevelRunner::apply(const RunnerAction& a) {
    game::LevelData& lvl = level();
    const auto where = " at step " + std::to_string(a.step) + ", cell (" + std::to_string(a.x) + ", " +
                       std::to_string(a.y) + ")";
    // The key is the other hand's: played by frame, it may go down or up before the first input.
    if (a.step < _firstInputStep && !(_byFrame && isKeySwitch(a)))
        throw std::logic_error("script: an action before the first input at step " + std::to_string(_firstInputStep) +
                               where);
    _outcome.actionFrames.push_back(_outcome.frames);
    _outcome.actionSteps.push_back(_outcome.steps);
    switch (a.kind) {
        case RunnerAction::PickUp:
            release();
            if (lvl.carriedTile) throw std::logic_error("script: a piece is already carried" + where);
            pointAtCell(a.x, a.y);
            mouse(platform::EventType::MOUSE_DOWN);
            if (!lvl.carriedTile) throw std::logic_error("script: nothing to pick up" + where);
            break;
        case RunnerAction::PutDown:
            if (!lvl.carriedTile) throw std::logic_error("script: nothing carried to put down" + where);
            _lastPlaceSucceeded = false;
            pointAtCell(a.x, a.y);
            mouse(platform::EventType::MOUSE_UP);
            if (!_lastPlaceSucceeded) throw std::logic_error("script: cannot put down" + where);
            break;
        case RunnerAction::Click:
            release();
            pointAtCell(a.x, a.y);
            mouse(platform::EventType::MOUSE_DOWN);
            // The platform sends the click with the release: the switch flips when the button goes up.
            _releaseFrame = _outcome.frames + (_byFrame ? _holdFrames : 0);
            _releaseClicks = true;
            _answersBefore = _switchesSeen + _tutorialPressesSeen;
            _releaseWhere = where;
            if (_releaseFrame == _outcome.frames) release();
            break;
        case RunnerAction::FastForwardOn:
            key(KEY_FAST_FORWARD, true);
            _fastForwardHeld = true;
            break;
        case RunnerAction::FastForwardOff:
            key(KEY_FAST_FORWARD, false);
            _fastForwardHeld = false;
            break;
    }
}

void LevelRunner::release() {
    if (_releaseFrame < 0) return;
    _releaseFrame = -1;
    mouse(platform::EventType::MOUSE_UP);
    if (!_releaseClicks) return;
    mouse(platform::EventType::CLICK);
    if (_switchesSeen + _tutorialPressesSeen == _answersBefore)
        throw std::logic_error("script: neither a click switch nor a tutorial step answered" + _releaseWhere);
}

void LevelRunner::noteCell() {
    const platform::Point here(character().gridX, character().gridY);
    if (!(_outcome.visited.back() == here)) _outcome.visited.push_back(here);
}

void LevelRunner::firstInputIfWaiting() {
    // By frame, the first input comes on its frame: fast forward held before it runs the level's
    // timers five steps a frame meanwhile, as the game does.
    if (!pause().isPreGamePaused || (_byFrame ? _outcome.frames : _outcome.steps) < _firstInputStep) return;
    // A pointer input of the script on this frame is the first input itself.
    if (_byFrame && _nextAction < _script.size() && _script[_nextAction].step <= _outcome.frames &&
        std::any_of(_script.begin() + static_cast<std::ptrdiff_t>(_nextAction), _script.end(),
                    [&](const RunnerAction& a) { return a.step <= _outcome.frames && !isKeySwitch(a); }))
        return;
    // The player's first input: a press and release in the window's top-left corner, off the grid.
    pointAt(0, 0);
    mouse(platform::EventType::MOUSE_DOWN);
    _releaseFrame = _outcome.frames + (_byFrame ? _holdFrames : 0);
    _releaseClicks = false;
    if (_releaseFrame == _outcome.frames) release();
}

void LevelRunner::beforeStep() {
    firstInputIfWaiting();
    if (_byFrame) return;
    // Only inside a fast-forwarded frame: the frame's first step took its actions before it began.
    while (_nextAction < _script.size() && _script[_nextAction].step <= _outcome.steps) {
        if (_outcome.insideFrameStep < 0) _outcome.insideFrameStep = _script[_nextAction].step;
        apply(_script[_nextAction++]);
    }
}

void LevelRunner::afterStep() {
    noteCell();
    // The character view's update after the step.
    if (_body) {
        _body->clock.update(_frameStep);
    } else if (_teleportStage == 2) {
        _teleportStage = 0;
        signals().characterTeleportExitComplete.dispatch();
    } else if (_teleportStage == 1) {
        _teleportStage = 2;
        signals().characterExitingTeleport.dispatch();
    }
    noteCell();
    ++_outcome.steps;
    _outcome.moves = static_cast<int>(score().movesTaken);
}

void LevelRunner::step() {
    PlayingAs playing(_previousLevelIndex);
    _core->gameplayUpdate(_frameStep);
}

void LevelRunner::frame() {
    if (pause().isPaused) return;
    PlayingAs playing(_previousLevelIndex);
    if (!_core->inGame()) {
        _core->frame(_frameStep);
        return;
    }
    // Actions due at the frame's first step come before the hub reads the devices, as events
    // that arrive between two frames do.
    firstInputIfWaiting();
    const int now = _byFrame ? _outcome.frames : _outcome.steps;
    if (_byFrame && _releaseFrame >= 0 && _releaseFrame <= now) release();
    while (_nextAction < _script.size() && _script[_nextAction].step <= now) apply(_script[_nextAction++]);
    qw::QWUserInput::instance()->update();
    _core->frame(_frameStep);
    ++_outcome.frames;
    _outcome.time = score().timeTakenSeconds;
}


static_assert(TimingCheck::FRAMES_OFF == PlayerModel::FRAMES_OFF, "the check moves inputs as far as the model lets them be off");

namespace {

// The check's plays of one level on one clock.
class CheckPlayer {
public:
    CheckPlayer(const std::string& levelText, int index, FrameClock clock, const TimingCheck& check)
        : _levelText(levelText), _index(index), _clock(clock), _check(check) {}

    // `actions` from `start` (the first input's step or frame): by steps, or by frames with each
    // click held `hold` frames. An action the game refuses ends it, its message as the death letter.
    RunOutcome play(const std::vector<RunnerAction>& actions, int start, bool byFrame, int hold = 0) const {
        try {
            LevelRunner runner(_levelText, _index, _clock, start);
            return byFrame ? runner.runByFrame(actions, 20000, hold) : runner.run(actions);
        } catch (const std::logic_error& e) {
            RunOutcome refused;
            refused.deathLetter = e.what();
            return refused;
        }
    }

    // "" when `out` cleared with `moves` within the target; otherwise how it did not.
    std::string verdict(const RunOutcome& out, int moves) const {
        const int target = _check.targetSeconds;
        const bool withItsMoves = out.result == RunOutcome::Cleared && out.moves == moves;
        if (withItsMoves && (target < 0 || static_cast<int>(std::floor(out.time)) <= target)) return "";
        if (withItsMoves) return "cleared in " + std::to_string(out.time) + " s, past the time target of " + std::to_string(target) + " s";
        if (out.result == RunOutcome::Cleared) return "cleared with " + std::to_string(out.moves) + " moves, not " + std::to_string(moves);
        return (out.result == RunOutcome::Died ? "died on " : "did not clear ") + out.deathLetter;
    }

private:
    const std::string& _levelText;
    int _index;
    FrameClock _clock;
    const TimingCheck& _check;
};

// The plan as written, played by steps, and the frames its actions came in.
struct PlanInFrames {
    std::string fault;                 // "" when the written plan is one to check
    RunOutcome planned;                // the written plan's outcome
    std::vector<RunnerAction> timed;   // its actions, each at the frame it was made in
};

PlanInFrames planInFrames(const CheckPlayer& player, const std::vector<RunnerAction>& actions, int firstInputStep) {
    PlanInFrames p;
    p.planned = player.play(actions, firstInputStep, false);
    if (p.planned.result != RunOutcome::Cleared) p.fault = "the plan as written does not clear: " + p.planned.deathLetter;
    else if (std::string fault = player.verdict(p.planned, p.planned.moves); !fault.empty()) p.fault = "the plan as written " + fault;
    else if (p.planned.insideFrameStep >= 0)
        p.fault = "the action at step " + std::to_string(p.planned.insideFrameStep) + " falls inside a fast-forwarded frame";
    else if (p.planned.actionFrames.size() != actions.size()) p.fault = "the plan has actions after the level is cleared";
    if (!p.fault.empty()) return p;
    p.timed = actions;
    for (std::size_t i = 0; i < p.timed.size(); ++i) p.timed[i].step = p.planned.actionFrames[i];
    return p;
}

// The game reads no key while the pointer moves, and a hand's pointer takes up to the hand's travel
// to reach a pick's or click's cell from another: a switch of the key there, or as near as either
// may be off, is read when the pointer comes to rest or at once, as the hand goes. Refused; with none
// there the pointer may jump to each cell, as the runner moves it. "" when there is none.
std::string travelFault(const std::vector<RunnerAction>& actions, const std::vector<RunnerAction>& timed, const TimingCheck& check) {
    if (check.hand.travelFrames <= 0) return "";
    std::optional<std::pair<int, int>> pointer;  // the pointer's cell; none: the window's corner
    for (std::size_t i = 0; i < timed.size(); ++i) {
        const RunnerAction& a = timed[i];
        if (isKeySwitch(a)) continue;
        if (a.kind != RunnerAction::PutDown && pointer != std::make_pair(a.x, a.y))
            for (std::size_t j = 0; j < i; ++j)
                if (isKeySwitch(timed[j]) && timed[j].step < a.step && a.step - timed[j].step <= check.hand.travelFrames + check.framesOff)
                    return std::string(timed[j].kind == RunnerAction::FastForwardOn ? "the fast-forward key's press" : "the fast-forward key's release") +
                           " at step " + std::to_string(actions[j].step) + " comes " + std::to_string(a.step - timed[j].step) +
                           " frames before the " + (a.kind == RunnerAction::PickUp ? "pick" : "click") + " at step " +
                           std::to_string(actions[i].step) + " on (" + std::to_string(a.x) + ", " + std::to_string(a.y) +
                           "), while the pointer may still be on its way there";
        pointer = std::make_pair(a.x, a.y);
    }
    return "";
}

// One way a hand may make the plan: an input made early or late, alone or with every later action.
struct Way {
    std::vector<RunnerAction> actions;  // in frames
    int start;                          // the frame the glub wakes in
    int input;                          // the moved input: an index into the plan's actions; -1 the first input on its own
    int sign;                           // -1 early, 1 late
    int by;                             // frames moved
    bool alone;
    bool key;                           // the moved input is a switch of the fast-forward key
};

// Every way of the plan `timed` (in frames, the first input at `startFrame`) with one input made
// `framesOff` early or late, in the order they are played.
std::vector<Way> waysOff(const std::vector<RunnerAction>& timed, int startFrame, int framesOff) {
    // The inputs the hands make: picks, puts, clicks, the first input where no script input makes it,
    // and every press and release of the fast-forward key (the other hand's, early or late on its own).
    std::vector<int> inputs;  // indices into timed; -1 for the first input on its own
    if (std::none_of(timed.begin(), timed.end(), [&](const RunnerAction& a) { return !isKeySwitch(a) && a.step == startFrame; }))
        inputs.push_back(-1);
    for (std::size_t i = 0; i < timed.size(); ++i) inputs.push_back(static_cast<int>(i));
    // A switch of the key moves no further than the switch before or after it: a release comes no
    // sooner than its press, a press no later than its release.
    const auto keyBound = [&](std::size_t i, int direction) {
        for (std::size_t j = i; direction < 0 ? j-- > 0 : ++j < timed.size();)
            if (isKeySwitch(timed[j])) return timed[j].step;
        return timed[i].step + direction * framesOff;
    };
    // The put that ends a drag, for each pick, and the pick that begins it, for each put.
    const auto putAfter = [&](std::size_t pick) {
        for (std::size_t j = pick + 1; j < timed.size(); ++j)
            if (timed[j].kind == RunnerAction::PutDown) return static_cast<int>(j);
        return -1;
    };
    const auto pickBefore = [&](std::size_t put) {
        for (std::size_t j = put; j-- > 0;)
            if (timed[j].kind == RunnerAction::PickUp) return static_cast<int>(j);
        return -1;
    };
    const auto dragNeed = [&](std::size_t pick, std::size_t put) {
        return PlayerModel::dragFrames(std::hypot(timed[put].x - timed[pick].x, timed[put].y - timed[pick].y));
    };

    std::vector<Way> ways;
    for (const int i : inputs) {
        const std::size_t u = static_cast<std::size_t>(i);
        const int at = i < 0 ? startFrame : timed[u].step;
        const bool keySwitch = i >= 0 && isKeySwitch(timed[u]);
        for (const bool alone : {true, false})
            for (const int sign : {-1, 1}) {
                // The first input wakes the glub as it acts: the glub keeps to it, so it moves only with
                // the whole plan, against the level's timers. The key is the other hand's.
                if (alone && at == startFrame && !keySwitch) continue;
                int by = sign * framesOff;
                if (keySwitch) {
                    by = std::max(by, keyBound(u, -1) - at);
                    if (alone) by = std::min(by, keyBound(u, 1) - at);
                }
                // A put comes no sooner than the hand can carry the piece.
                if (i >= 0 && timed[u].kind == RunnerAction::PutDown && by < 0)
                    if (const int pick = pickBefore(u); pick >= 0)
                        by = std::max(by, timed[static_cast<std::size_t>(pick)].step + dragNeed(static_cast<std::size_t>(pick), u) - at);
                if (by == 0) continue;
                std::vector<RunnerAction> moved = timed;
                // With a pick, put or click go the key's switches made with it (alone), or everything
                // from it on; with a switch of the key, nothing (alone) or everything after it.
                const auto shift = [&](int from, int atFrame, int amount, bool everything) {
                    for (std::size_t j = 0; j < moved.size(); ++j) {
                        const bool later = keySwitch ? static_cast<int>(j) > from : timed[j].step >= atFrame;
                        const bool goes = static_cast<int>(j) == from ||
                                          (everything ? later : !keySwitch && timed[j].step == atFrame && isKeySwitch(timed[j]));
                        if (goes) moved[j].step = timed[j].step + amount;
                    }
                };
                shift(i, at, by, !alone);
                // A pick made late alone: its put waits until the hand has carried the piece.
                if (alone && i >= 0 && timed[u].kind == RunnerAction::PickUp && by > 0)
                    if (const int put = putAfter(u); put >= 0) {
                        const std::size_t p = static_cast<std::size_t>(put);
                        const int need = moved[u].step + dragNeed(u, p) - timed[p].step;
                        if (need > 0) shift(put, timed[p].step, need, false);
                    }
                std::stable_sort(moved.begin(), moved.end(), [](const RunnerAction& a, const RunnerAction& b) { return a.step < b.step; });
                // The glub wakes with the first input, made by the pointer's hand: it moves when that
                // input does, never with the key.
                const int start = at == startFrame && !keySwitch ? startFrame + by : startFrame;
                ways.push_back(Way{std::move(moved), start, i, sign, by, alone, keySwitch});
            }
    }
    return ways;
}

std::string describeMove(const RunnerAction& a, int frames, int sign, bool alone) {
    const std::string what = a.kind == RunnerAction::PickUp             ? "the pick"
                              : a.kind == RunnerAction::PutDown          ? "the put"
                              : a.kind == RunnerAction::Click            ? "the click"
                              : a.kind == RunnerAction::FastForwardOn    ? "the fast-forward key's press"
                                                                         : "the fast-forward key's release";
    const std::string where = isKeySwitch(a) ? "" : " on (" + std::to_string(a.x) + ", " + std::to_string(a.y) + ")";
    return what + " at step " + std::to_string(a.step) + where + " " + std::to_string(frames) + " frames " + (sign < 0 ? "early" : "late") +
           (alone ? ", the other inputs at their moments" : ", every later action with it");
}

// What moved in `way`, in the plan's own steps (`actions`, as written).
std::string describeWay(const Way& way, const std::vector<RunnerAction>& actions, int framesOff) {
    if (way.input < 0)
        return "the first input " + std::to_string(framesOff) + " frames " + (way.sign < 0 ? "early" : "late") + ", every later action with it";
    return describeMove(actions[static_cast<std::size_t>(way.input)], std::abs(way.by), way.sign, way.alone);
}

// The whole check on one clock.
TimingFault checkOnClock(FrameClock clock, const std::string& levelText, int index, const std::vector<RunnerAction>& actions,
                         int firstInputStep, const TimingCheck& check) {
    const CheckPlayer player(levelText, index, clock, check);
    const PlanInFrames plan = planInFrames(player, actions, firstInputStep);
    if (!plan.fault.empty()) return TimingFault{plan.fault};
    if (std::string fault = travelFault(actions, plan.timed, check); !fault.empty()) return TimingFault{fault};
    const int startFrame = firstInputStep;  // no frame is fast-forwarded before the first input
    const std::vector<Way> ways = waysOff(plan.timed, startFrame, check.framesOff);
    const std::vector<int> holds = check.hand.holds.empty() ? std::vector<int>{0} : check.hand.holds;
    const auto heldFor = [&](int hold) {
        return holds.size() > 1 ? " (clicks held " + std::to_string(hold) + (hold == 1 ? " frame)" : " frames)") : std::string();
    };
    for (const int hold : holds) {
        if (std::string fault = player.verdict(player.play(plan.timed, startFrame, true, hold), plan.planned.moves); !fault.empty())
            return TimingFault{"the plan played in its frames " + fault + heldFor(hold)};
        for (const Way& way : ways)
            if (std::string fault = player.verdict(player.play(way.actions, way.start, true, hold), plan.planned.moves); !fault.empty()) {
                TimingFault f{describeWay(way, actions, check.framesOff) + ": " + fault + heldFor(hold)};
                f.step = way.input < 0 ? firstInputStep : actions[static_cast<std::size_t>(way.input)].step;
                f.late = way.sign;
                f.key = way.key;
                return f;
            }
    }
    return {};
}

}  // namespace

TimingFault timingFault(const std::string& levelText, int index, const std::string& script, int firstInputStep,
                        const TimingCheck& check) {
    std::vector<RunnerAction> actions = parseScript(script);
    std::stable_sort(actions.begin(), actions.end(), [](const RunnerAction& a, const RunnerAction& b) { return a.step < b.step; });
    // Whether the level has timers: asked of a runner made as the plays make theirs (it throws as they would).
    bool timers = false;
    try {
        timers = !LevelRunner(levelText, index, FrameClock::Even, firstInputStep).level().timerTiles.empty();
    } catch (const std::logic_error&) {
    }
    if (!timers) return checkOnClock(FrameClock::Even, levelText, index, actions, firstInputStep, check);
    // A d-second timer fires after 60 d frames or 60 d + 1, as the game's clock readings fall.
    TimingFault fault = checkOnClock(FrameClock::TimersOnTheSecond, levelText, index, actions, firstInputStep, check);
    if (!fault.none()) {
        fault.what += " (its timers on the beat of 60 d frames a d-second period)";
        return fault;
    }
    fault = checkOnClock(FrameClock::TimersAFrameLate, levelText, index, actions, firstInputStep, check);
    if (!fault.none()) fault.what += " (its timers on the beat of 60 d + 1 frames, a frame later each period)";
    return fault;
}

RunOutcome LevelRunner::run(const std::vector<RunnerAction>& script, int maxSteps) {
    _script = script;
    std::stable_sort(_script.begin(), _script.end(),
                     [](const RunnerAction& a, const RunnerAction& b) { return a.step < b.step; });
    _nextAction = 0;
    while (!pause().isPaused && _outcome.steps < maxSteps) frame();
    return _outcome;
}

RunOutcome LevelRunner::runByFrame(const std::vector<RunnerAction>& script, int maxSteps, int holdFrames) {
    _byFrame = true;
    _holdFrames = holdFrames;
    return run(script, maxSteps);
}

}  // namespace game_test
