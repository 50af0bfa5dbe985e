#include "game/support/LevelRunner.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "game/game/interactives/TilePlacedInfo.h"
#include "game/game/level/LevelFile.h"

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

LevelRunner::LevelRunner(const std::string& levelText, int index, double frameStep) : _frameStep(frameStep) {
    _library = std::make_unique<game::TileTypeLibrary>();
    _signalBox = std::make_unique<game::SignalBox>();
    _pauseData = std::make_unique<game::PauseData>();

    _document = game::LevelFile::parse(levelText);
    if (!_document->child("data")) {
        // A lone <level> element: wrap it as a one-level file.
        auto wrapped = std::make_unique<pugi::xml_document>();
        wrapped->append_child("data").append_copy(_document->child("level"));
        _document = std::move(wrapped);
        index = 0;
    }
    _levelData = game::LevelFile::load(*_document, index);

    _characterData = std::make_unique<game::CharacterData>(*_levelData);
    _fastForwardData = std::make_unique<game::FastForwardData>();
    _scoreData = std::make_unique<game::ScoreData>();
    _characterSystem = std::make_unique<game::CharacterSystem>(*_signalBox, *_levelData, *_characterData, *_pauseData);
    _levelSystem = std::make_unique<game::LevelSystem>(*_levelData, *_signalBox);
    _scoreSystem = std::make_unique<game::ScoreSystem>(*_scoreData, *_signalBox);

    // Stand-ins for the character view and the play loop, added last as the play loop is.
    _signalBox->characterEnteringTeleport.add([this] { _teleportStage = 1; });
    _signalBox->characterDied.add([this](std::string letter) {
        ++_outcome.deaths;
        if (_outcome.result == RunOutcome::Running) {
            _outcome.result = RunOutcome::Died;
            _outcome.deathLetter = letter;
        }
        _pauseData->isPaused = true;
    });
    _signalBox->levelCompleted.add([this] {
        ++_outcome.clears;
        if (_outcome.result == RunOutcome::Running) _outcome.result = RunOutcome::Cleared;
        _pauseData->isPaused = true;
    });

    _characterData->spriteReady = true;
    _outcome.visited.emplace_back(_characterData->gridX, _characterData->gridY);
}

LevelRunner::~LevelRunner() {
    _characterSystem->destroy();
    _signalBox->destroy();
}

void LevelRunner::apply(const RunnerAction& a) {
    game::LevelData& level = *_levelData;
    const auto where = " at (" + std::to_string(a.x) + ", " + std::to_string(a.y) + ")";
    switch (a.kind) {
        case RunnerAction::PickUp: {
            const TileInfo* t = level.getTile(a.x, a.y);
            const std::string l = t ? t->tileName : "";
            if (level.carriedTile || !(l == "U" || l == "D" || l == "R" || l == "L" || l == "S"))
                throw std::logic_error("script: nothing to pick up" + where);
            level.pickUpTile(a.x, a.y);
            _signalBox->pickedUpTile.dispatch(platform::Point(a.x, a.y), false);
            break;
        }
        case RunnerAction::PutDown: {
            const TileInfo* t = level.getTile(a.x, a.y);
            if (!level.carriedTile || t == nullptr || t->tileName != "E")
                throw std::logic_error("script: cannot put down" + where);
            const std::string l = level.carriedTile->tileName;
            const int dx = l == "R" ? 1 : l == "L" ? -1 : 0;
            const int dy = l == "D" ? 1 : l == "U" ? -1 : 0;
            const TileInfo* pointed = level.getTile(a.x + dx, a.y + dy);
            const bool blocked = (dx || dy) && !(pointed && pointed->tileType->isPassable);
            level.placeTile(a.x, a.y);
            _signalBox->placedTile.dispatch(platform::Point(a.x, a.y), game::TilePlacedInfo(true, blocked));
            break;
        }
        case RunnerAction::Click: {
            const TileInfo* t = level.getTile(a.x, a.y);
            if (t == nullptr || t->tileName != "G") throw std::logic_error("script: no click switch" + where);
            _signalBox->activatedASwitch.dispatch(a.x, a.y);
            break;
        }
        case RunnerAction::FastForwardOn: _fastForwardData->isActive = true; break;
        case RunnerAction::FastForwardOff: _fastForwardData->isActive = false; break;
    }
}

void LevelRunner::noteCell() {
    const platform::Point here(_characterData->gridX, _characterData->gridY);
    if (!(_outcome.visited.back() == here)) _outcome.visited.push_back(here);
}

void LevelRunner::step() {
    // Input first, as in the game's gameplay step.
    if (_pauseData->isPreGamePaused) {
        _signalBox->startedGame.dispatch();
        _pauseData->isPreGamePaused = false;
    }
    while (_nextAction < _script.size() && _script[_nextAction].step <= _outcome.steps) apply(_script[_nextAction++]);

    _levelSystem->update(_frameStep);
    _characterSystem->update(_frameStep);
    noteCell();

    // The character view's teleport animations, finished at this step's view update.
    if (_teleportStage == 2) {
        _teleportStage = 0;
        _signalBox->characterTeleportExitComplete.dispatch();
    } else if (_teleportStage == 1) {
        _teleportStage = 2;
        _signalBox->characterExitingTeleport.dispatch();
    }

    noteCell();
    ++_outcome.steps;
    _outcome.moves = static_cast<int>(_scoreData->movesTaken);
}

void LevelRunner::frame() {
    if (_pauseData->isPaused) return;
    step();
    if (_characterData->spriteReady && !_pauseData->isPreGamePaused && !_pauseData->isTutorialPaused)
        _scoreData->addToTimeTaken(_frameStep);
    if (_fastForwardData->isActive)
        for (int i = 0; i < 4; ++i) step();
    ++_outcome.frames;
    _outcome.time = _scoreData->timeTakenSeconds;
}

RunOutcome LevelRunner::run(const std::vector<RunnerAction>& script, int maxSteps) {
    _script = script;
    std::stable_sort(_script.begin(), _script.end(),
                     [](const RunnerAction& a, const RunnerAction& b) { return a.step < b.step; });
    _nextAction = 0;
    while (!_pauseData->isPaused && _outcome.steps < maxSteps) frame();
    return _outcome;
}

}  // namespace game_test
