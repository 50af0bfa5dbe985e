/*
 * Wires one level together and drives it frame by frame. The constructor builds the hub and the
 * records first, then the systems that are handed them. Each frame enters through `frame`, passes
 * to `step` once the setup frames are spent, and reaches the rules through `gameplayUpdate`. The
 * pause flags decide how much of that path runs. `restart` swaps the level model under the living
 * systems, and teardown goes in two stages: `destroy` for the systems, then `destroySignals` for
 * the hub.
 */
#include "game/game/LevelCore.h"

#include "game/game/PauseData.h"
#include "game/game/SignalBox.h"
#include "game/game/fastforward/FastForwardData.h"
#include "game/game/input/CursorData.h"
#include "game/game/input/InputSystem.h"
#include "game/game/interactives/character/CharacterData.h"
#include "game/game/interactives/character/CharacterSystem.h"
#include "game/game/level/LevelData.h"
#include "game/game/level/LevelFile.h"
#include "game/game/level/LevelSystem.h"
#include "game/game/level/TileTypeLibrary.h"
#include "game/game/score/ScoreData.h"
#include "game/game/score/ScoreSystem.h"
#include "game/game/sound/GameSoundSystem.h"
#include "game/game/ui/tutorial/TutorialData.h"
#include "game/game/ui/tutorial/TutorialSystem.h"

namespace game {

LevelCore::LevelCore(const pugi::xml_node& levels, int index) : LevelCore(levels, index, Options{}) {}

LevelCore::LevelCore(const pugi::xml_node& levels, int index, Options options) : _options(options) {
    // The members are declared in this same order, so they are released in reverse: the systems go
    // before the records and the hub they were given.
    _tileTypes = std::make_unique<TileTypeLibrary>();
    _signalBox = std::make_unique<SignalBox>();
    _pauseData = std::make_unique<PauseData>();
    _levelData = LevelFile::load(levels, index);

    _characterData = std::make_unique<CharacterData>(*_levelData);
    _cursorData = std::make_unique<CursorData>(*_levelData);
    _fastForwardData = std::make_unique<FastForwardData>();
    _scoreData = std::make_unique<ScoreData>();
    _tutorialData = std::make_unique<TutorialData>(*_levelData);

    _inputSystem = std::make_unique<InputSystem>(*_signalBox, *_levelData, *_cursorData, *_fastForwardData,
                                                 *_pauseData, *_tutorialData, *_characterData);
    _characterSystem = std::make_unique<CharacterSystem>(*_signalBox, *_levelData, *_characterData, *_pauseData);
    _levelSystem = std::make_unique<LevelSystem>(*_levelData, *_signalBox);
    _scoreSystem = std::make_unique<ScoreSystem>(*_scoreData, *_signalBox);
    // Without sound the pointer stays null, which is why `destroy` tests it.
    if (_options.withSound) _soundSystem = std::make_unique<GameSoundSystem>(*_signalBox);
    _tutorialSystem = std::make_unique<TutorialSystem>(*_tutorialData, *_characterData, *_signalBox, *_pauseData);
}

LevelCore::~LevelCore() {
    if (!_destroyed) destroy();
    destroySignals();
}

void LevelCore::addEventHandling() {
    // A second call would register both handlers again and run each twice. The flag survives
    // `restart` because the listeners do.
    if (_listening) return;
    _listening = true;
    _signalBox->characterDied.add([this](const std::string&) { onCharacterDeath(); }, this);
    _signalBox->levelCompleted.add([this] { onLevelComplete(); }, this);
}

void LevelCore::onCharacterDeath() {
    _pauseData->isPaused = true;
    _inputSystem->disablePause();
}

void LevelCore::onLevelComplete() {
    _inputSystem->disablePause();
    _pauseData->isPaused = true;
    _cursorData->isGameOverHidden = true;
}

bool LevelCore::frame(double seconds) {
    if (inGame()) {
        step(seconds);
        return false;
    }
    _retiredLevels.clear();
    // True exactly once: the fourth call raises the count to 4, and from the fifth on `inGame`
    // holds and `step` runs instead.
    return ++_setupFrames == SETUP_FRAMES;
}

void LevelCore::step(double seconds) {
    // A level replaced during the previous frame is no longer referenced by anyone.
    _retiredLevels.clear();
    if (_destroyed) return;
    ++_frameCount;
    // While paused neither step counter nor the level time moves, but the input rules must still
    // run so that the player can leave the pause.
    if (_pauseData->isPaused) {
        _inputSystem->update();
        return;
    }
    gameplayUpdate(seconds);
    // A hook or a listener may have destroyed the core during the step, so the flag is tested
    // again.
    if (_destroyed) return;
    // Read after the step: the first input of this frame starts the clock at once.
    if (_characterData->spriteReady && !_pauseData->isPreGamePaused && !_pauseData->isTutorialPaused)
        _scoreData->addToTimeTaken(seconds);
    if (_fastForwardData->isActive) {
        // Starts at 1 because one step has already run. A 0.02 s frame then moves the game 0.1 s
        // in five steps, while the level time grew by only 0.02 s. A pause raised inside this loop
        // takes hold from the next frame.
        for (int i = 1; i < FAST_FORWARD_STEPS; ++i) {
            if (_destroyed) return;
            gameplayUpdate(seconds);
        }
    }
}

void LevelCore::gameplayUpdate(double seconds) {
    if (_destroyed) return;
    ++_stepCount;
    ++_levelStepCount;
    if (beforeGameplayStep) beforeGameplayStep();
    if (_destroyed) return;
    _inputSystem->update();
    _levelSystem->update(seconds);
    _characterSystem->update(seconds);
    _tutorialSystem->update();
    if (!_destroyed && afterGameplayStep) afterGameplayStep();
}

void LevelCore::restart(const pugi::xml_node& levels, int index) {
    _pauseData->restart();
    _levelStepCount = 0;
    // Loaded before the old model is given up: if this throws, `_levelData` still holds a valid
    // level, though the pause flags and the step count are already reset.
    std::unique_ptr<LevelData> level = LevelFile::load(levels, index);
    _retiredLevels.push_back(std::move(_levelData));
    _levelData = std::move(level);

    _fastForwardData->restart();
    // Everything that works on the level must be handed the new model here, since a reference left
    // on the old one would dangle after the next frame.
    _cursorData->restart(*_levelData);
    _characterData->restart(*_levelData);
    _scoreData->restart();
    _tutorialData->restart(*_levelData);

    _inputSystem->restart(*_levelData);
    _characterSystem->restart(*_levelData);
    _levelSystem->restart(*_levelData);
    _tutorialSystem->restart(*_tutorialData);
    // Undoes the lock that a death or a clear put on the pause toggle.
    _inputSystem->enablePause();
}

void LevelCore::destroy() {
    if (_destroyed) return;
    // Set before the systems end, so a nested call returns at once and later frames run no rules.
    _destroyed = true;
    _inputSystem->destroy();
    _characterSystem->destroy();
    if (_soundSystem) _soundSystem->destroy();
}

void LevelCore::destroySignals() {
    if (_signalBox) _signalBox->destroy();
}

}  // namespace game
