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

LevelRunner::LevelRunner(const std::string& levelText, int index, double frameStep, int firstInputStep)
    : _frameStep(frameStep), _steadyClock(frameStep == STEADY_CLOCK_STEP), _firstInputStep(firstInputStep) {
    if (_steadyClock) _frameStep = steadyClockStep();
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

// The step of the next frame on the game's clock at a steady 60 frames a second: frame n begins at
// n * 1000 / 60 ms, read in whole milliseconds and taken in seconds as the game takes it (the
// difference of two readings, each divided by 1000).
double LevelRunner::steadyClockStep() {
    const long long n = _clockFrames++;
    return static_cast<double>((n + 1) * 1000 / 60) / 1000.0 - static_cast<double>(n * 1000 / 60) / 1000.0;
}

void LevelRunner::frame() {
    if (pause().isPaused) return;
    if (_steadyClock) _frameStep = steadyClockStep();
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

namespace {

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
}  // namespace

namespace {
std::string timingFaultAt(double frameStep, const std::string& levelText, int index, const std::string& script, int firstInputStep,
                          int targetSeconds, int frames, int* step, int* late, bool* key, const Hand& hand) {
    std::vector<RunnerAction> actions = parseScript(script);
    std::stable_sort(actions.begin(), actions.end(), [](const RunnerAction& a, const RunnerAction& b) { return a.step < b.step; });
    int hold = 0;  // the frames each click is held in the way played
    const auto play = [&](const std::vector<RunnerAction>& a, int start, bool byFrame) {
        try {
            LevelRunner runner(levelText, index, frameStep, start);
            return byFrame ? runner.runByFrame(a, 20000, hold) : runner.run(a);
        } catch (const std::logic_error& e) {
            RunOutcome refused;
            refused.deathLetter = e.what();
            return refused;
        }
    };
    const auto verdict = [&](const RunOutcome& out, int moves) -> std::string {
        if (out.result == RunOutcome::Cleared && out.moves == moves &&
            (targetSeconds < 0 || static_cast<int>(std::floor(out.time)) <= targetSeconds))
            return "";
        if (out.result == RunOutcome::Cleared && out.moves == moves)
            return "cleared in " + std::to_string(out.time) + " s, past the time target of " + std::to_string(targetSeconds) + " s";
        if (out.result == RunOutcome::Cleared) return "cleared with " + std::to_string(out.moves) + " moves, not " + std::to_string(moves);
        return (out.result == RunOutcome::Died ? "died on " : "did not clear ") + out.deathLetter;
    };
    const RunOutcome planned = play(actions, firstInputStep, false);
    if (planned.result != RunOutcome::Cleared) return "the plan as written does not clear: " + planned.deathLetter;
    if (std::string fault = verdict(planned, planned.moves); !fault.empty()) return "the plan as written " + fault;
    if (planned.insideFrameStep >= 0)
        return "the action at step " + std::to_string(planned.insideFrameStep) + " falls inside a fast-forwarded frame";
    if (planned.actionFrames.size() != actions.size()) return "the plan has actions after the level is cleared";

    // The plan in real frames, the key played as a key: the frames the written plan made its actions in.
    std::vector<RunnerAction> timed = actions;
    for (std::size_t i = 0; i < timed.size(); ++i) timed[i].step = planned.actionFrames[i];
    const int startFrame = firstInputStep;  // no frame is fast-forwarded before the first input
    // The game reads no key while the pointer moves, and a hand's pointer takes up to travelFrames to
    // reach a pick's or click's cell from another: a switch of the key there, or as near as either may
    // be off, is read when the pointer comes to rest or at once, as the hand goes. Refused; with none
    // there the pointer may jump to each cell, as the runner moves it.
    if (hand.travelFrames > 0) {
        std::optional<std::pair<int, int>> pointer;  // the pointer's cell; none: the window's corner
        for (std::size_t i = 0; i < timed.size(); ++i) {
            const RunnerAction& a = timed[i];
            if (isKeySwitch(a)) continue;
            if (a.kind != RunnerAction::PutDown && pointer != std::make_pair(a.x, a.y))
                for (std::size_t j = 0; j < i; ++j)
                    if (isKeySwitch(timed[j]) && timed[j].step < a.step && a.step - timed[j].step <= hand.travelFrames + frames)
                        return std::string(timed[j].kind == RunnerAction::FastForwardOn ? "the fast-forward key's press" : "the fast-forward key's release") +
                               " at step " + std::to_string(actions[j].step) + " comes " + std::to_string(a.step - timed[j].step) +
                               " frames before the " + (a.kind == RunnerAction::PickUp ? "pick" : "click") + " at step " +
                               std::to_string(actions[i].step) + " on (" + std::to_string(a.x) + ", " + std::to_string(a.y) +
                               "), while the pointer may still be on its way there";
            pointer = std::make_pair(a.x, a.y);
        }
    }
    // Every way, once for each hold of a click.
    const auto held = [&]() -> std::string {
        if (std::string fault = verdict(play(timed, startFrame, true), planned.moves); !fault.empty())
            return "the plan played in its frames " + fault;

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
            return timed[i].step + direction * frames;
        };
        // The put that ends a drag, for each pick.
        const auto putAfter = [&](std::size_t pick) {
            for (std::size_t j = pick + 1; j < timed.size(); ++j)
                if (timed[j].kind == RunnerAction::PutDown) return static_cast<int>(j);
            return -1;
        };
        const auto dragNeed = [&](std::size_t pick, std::size_t put) {
            return PlayerModel::dragFrames(std::hypot(timed[put].x - timed[pick].x, timed[put].y - timed[pick].y));
        };
        const auto pickBefore = [&](std::size_t put) {
            for (std::size_t j = put; j-- > 0;)
                if (timed[j].kind == RunnerAction::PickUp) return static_cast<int>(j);
            return -1;
        };

        for (const int i : inputs) {
            const int at = i < 0 ? startFrame : timed[static_cast<std::size_t>(i)].step;
            const bool keySwitch = i >= 0 && isKeySwitch(timed[static_cast<std::size_t>(i)]);
            for (const bool alone : {true, false})
                for (const int sign : {-1, 1}) {
                    // The first input wakes the glub as it acts: the glub keeps to it, so it moves only with
                    // the whole plan, against the level's timers. The key is the other hand's.
                    if (alone && at == startFrame && !keySwitch) continue;
                    int by = sign * frames;
                    if (keySwitch) {
                        by = std::max(by, keyBound(static_cast<std::size_t>(i), -1) - at);
                        if (alone) by = std::min(by, keyBound(static_cast<std::size_t>(i), 1) - at);
                    }
                    // A put comes no sooner than the hand can carry the piece.
                    if (i >= 0 && timed[static_cast<std::size_t>(i)].kind == RunnerAction::PutDown && by < 0)
                        if (const int pick = pickBefore(static_cast<std::size_t>(i)); pick >= 0)
                            by = std::max(by, timed[static_cast<std::size_t>(pick)].step +
                                                  dragNeed(static_cast<std::size_t>(pick), static_cast<std::size_t>(i)) - at);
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
                    // The glub wakes with the first input, made by the pointer's hand: it moves when that
                    // input does, never with the key.
                    const int start = at == startFrame && !keySwitch ? startFrame + by : startFrame;
                    // A pick made late alone: its put waits until the hand has carried the piece.
                    if (alone && i >= 0 && timed[static_cast<std::size_t>(i)].kind == RunnerAction::PickUp && by > 0)
                        if (const int put = putAfter(static_cast<std::size_t>(i)); put >= 0) {
                            const std::size_t p = static_cast<std::size_t>(put);
                            const int need = moved[static_cast<std::size_t>(i)].step + dragNeed(static_cast<std::size_t>(i), p) - timed[p].step;
                            if (need > 0) shift(put, timed[p].step, need, false);
                        }
                    std::stable_sort(moved.begin(), moved.end(), [](const RunnerAction& a, const RunnerAction& b) { return a.step < b.step; });
                    const RunOutcome out = play(moved, start, true);
                    if (std::string fault = verdict(out, planned.moves); !fault.empty()) {
                        const RunnerAction first{firstInputStep, RunnerAction::Click};
                        const RunnerAction& a = i < 0 ? first : actions[static_cast<std::size_t>(i)];
                        if (step) *step = a.step;
                        if (late) *late = sign;
                        if (key) *key = keySwitch;
                        const std::string how =
                            i < 0 ? "the first input " + std::to_string(frames) + " frames " + (sign < 0 ? "early" : "late") +
                                        ", every later action with it"
                                  : describeMove(a, std::abs(by), sign, alone);
                        return how + ": " + fault;
                    }
                }
        }
        return "";
    };
    for (const int h : hand.holds.empty() ? std::vector<int>{0} : hand.holds) {
        hold = h;
        if (std::string fault = held(); !fault.empty())
            return hand.holds.size() > 1 ? fault + " (clicks held " + std::to_string(h) + (h == 1 ? " frame)" : " frames)") : fault;
    }
    return "";
}
}  // namespace

std::string timingFault(const std::string& levelText, int index, const std::string& script, int firstInputStep,
                        int targetSeconds, int frames, int* step, int* late, bool* key, const Hand& hand) {
    std::string fault =
        timingFaultAt(FRAME_STEP, levelText, index, script, firstInputStep, targetSeconds, frames, step, late, key, hand);
    if (!fault.empty()) return fault;
    // A level's timers fire a frame later each period on the game's clock at a steady 60 frames a
    // second. The plan played, the level is one the runner takes.
    if (LevelRunner(levelText, index, FRAME_STEP, firstInputStep).level().timerTiles.empty()) return "";
    fault = timingFaultAt(STEADY_CLOCK_STEP, levelText, index, script, firstInputStep, targetSeconds, frames, step, late, key, hand);
    return fault.empty() ? "" : fault + " (its timers on the steady clock's beat, a frame later each period)";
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
