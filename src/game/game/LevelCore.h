#pragma once
// One level in play without anything drawn: the tile-kind table, the signal hub, the shared
// records, the rule systems and the real in-level input. The game's play loop owns one and adds
// the views; tests, level solutions and the scripted player drive the same object.
//
// The play loop's frames from construction on (`frame`): SETUP_FRAMES frames that run nothing
// while the owner lays the level out, then in-game frames (`step`): one gameplay step, or five
// under fast forward, each with the frame step passed in; a paused frame runs the input rules
// only. Gameplay steps run from the first in-game frame whatever the player does, so a level's
// timers run from then on, before the first input and during the character's entrance; the
// character waits for both. The level time grows once per frame once the character has started.
#include <functional>
#include <memory>
#include <vector>

#include <pugixml.hpp>

namespace game {

class TileTypeLibrary;
class SignalBox;
class PauseData;
class LevelData;
class CharacterData;
class CursorData;
class FastForwardData;
class ScoreData;
class TutorialData;
class InputSystem;
class CharacterSystem;
class LevelSystem;
class ScoreSystem;
class GameSoundSystem;
class TutorialSystem;

class LevelCore {
public:
    static constexpr int FAST_FORWARD_STEPS = 5;  // gameplay steps per frame under fast forward
    static constexpr int SETUP_FRAMES = 4;        // the level is laid out on the fourth frame

    struct Options {
        bool withSound = true;  // the sound table; a silent core loads no effects
    };

    // Builds level `index` of the parsed level file. A faulty level throws LevelFileError
    // before anything listens to the hub.
    LevelCore(const pugi::xml_node& levels, int index);
    LevelCore(const pugi::xml_node& levels, int index, Options options);
    ~LevelCore();
    LevelCore(const LevelCore&) = delete;
    LevelCore& operator=(const LevelCore&) = delete;

    // The core's own end-of-level listeners: a death or a clear pauses the level and locks the
    // pause toggle; a clear also hides the grid cursor. The owner adds them once its views have
    // added theirs, so they run before the views (newest first).
    void addEventHandling();

    // One frame of the play loop of `seconds`: a setup frame until SETUP_FRAMES have gone by,
    // then an in-game frame. True on the setup frame that ends the setup, when the owner lays
    // the level out. A restart has no setup.
    bool frame(double seconds);
    bool inGame() const { return _setupFrames >= SETUP_FRAMES; }

    // One in-game frame of `seconds`.
    void step(double seconds);
    // One gameplay step: input, switches and timers, the character, the tutorial rules, then
    // `afterGameplayStep` unless the core was destroyed meanwhile.
    void gameplayUpdate(double seconds);

    // Reads level `index` of the parsed file into a new level model and resets the records and
    // systems for it; the hub and its listeners stay. The old model is released at the start
    // of the next frame, so a caller inside this frame never holds a freed level.
    void restart(const pugi::xml_node& levels, int index);

    // Ends the input, the character rules and the sound table. The hub keeps its listeners
    // until `destroySignals`, which the owner calls last, after its views are gone.
    void destroy();
    void destroySignals();
    bool isDestroyed() const { return _destroyed; }

    // Hooks for the owner, run inside every gameplay step.
    std::function<void()> beforeGameplayStep;  // ahead of the input rules
    std::function<void()> afterGameplayStep;   // after the rules: the views follow them here

    SignalBox& signalBox() { return *_signalBox; }
    PauseData& pauseData() { return *_pauseData; }
    LevelData& levelData() { return *_levelData; }
    CharacterData& characterData() { return *_characterData; }
    CursorData& cursorData() { return *_cursorData; }
    FastForwardData& fastForwardData() { return *_fastForwardData; }
    ScoreData& scoreData() { return *_scoreData; }
    TutorialData& tutorialData() { return *_tutorialData; }
    InputSystem& inputSystem() { return *_inputSystem; }
    CharacterSystem& characterSystem() { return *_characterSystem; }
    LevelSystem& levelSystem() { return *_levelSystem; }
    ScoreSystem& scoreSystem() { return *_scoreSystem; }
    TutorialSystem& tutorialSystem() { return *_tutorialSystem; }

    // Number of gameplay steps and in-game frames run since construction (restarts included).
    long long stepCount() const { return _stepCount; }
    long long frameCount() const { return _frameCount; }
    // Gameplay steps of the level as built or last restarted: the clock its timers run on from
    // its first in-game frame, and the one the level solutions count their actions by.
    long long levelStepCount() const { return _levelStepCount; }

private:
    void onCharacterDeath();
    void onLevelComplete();

    Options _options;
    std::unique_ptr<TileTypeLibrary> _tileTypes;
    std::unique_ptr<SignalBox> _signalBox;
    std::unique_ptr<PauseData> _pauseData;
    std::unique_ptr<LevelData> _levelData;
    std::unique_ptr<CharacterData> _characterData;
    std::unique_ptr<CursorData> _cursorData;
    std::unique_ptr<FastForwardData> _fastForwardData;
    std::unique_ptr<ScoreData> _scoreData;
    std::unique_ptr<TutorialData> _tutorialData;
    std::unique_ptr<InputSystem> _inputSystem;
    std::unique_ptr<CharacterSystem> _characterSystem;
    std::unique_ptr<LevelSystem> _levelSystem;
    std::unique_ptr<ScoreSystem> _scoreSystem;
    std::unique_ptr<GameSoundSystem> _soundSystem;
    std::unique_ptr<TutorialSystem> _tutorialSystem;

    std::vector<std::unique_ptr<LevelData>> _retiredLevels;  // replaced during the current frame
    bool _destroyed = false;
    bool _listening = false;
    long long _stepCount = 0;
    long long _frameCount = 0;
    long long _levelStepCount = 0;
    int _setupFrames = 0;
};

}  // namespace game
