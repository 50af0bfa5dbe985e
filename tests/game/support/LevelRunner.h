#pragma once
// Plays one level in logic alone through the real rule systems, for tests and benchmarks.
//
// The runner stands in for the parts of a level that are not rules:
// - the in-level input: script actions change the level model and dispatch the hub's
//   signals exactly as the input rules do (pickedUpTile, placedTile, activatedASwitch),
//   and the first gameplay step counts as the player's first input (startedGame, then
//   the pre-game hold ends);
// - the character's view: its entrance animation is taken as finished at once
//   (spriteReady from the start), and its two teleport animations last no time: the view
//   update at the end of the step that entered a teleport dispatches
//   characterExitingTeleport, the view update of the next step characterTeleportExitComplete;
// - the play loop: one gameplay step per frame, five under fast forward, the level time
//   added once per frame after the first step, and the level paused when the character
//   dies or clears it (the rest of that frame's steps still run, as in the game).
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "game/game/PauseData.h"
#include "game/game/SignalBox.h"
#include "game/game/fastforward/FastForwardData.h"
#include "game/game/interactives/character/CharacterData.h"
#include "game/game/interactives/character/CharacterSystem.h"
#include "game/game/level/LevelData.h"
#include "game/game/level/LevelSystem.h"
#include "game/game/level/TileTypeLibrary.h"
#include "game/game/score/ScoreData.h"
#include "game/game/score/ScoreSystem.h"

namespace game_test {

struct RunnerAction {
    enum Kind { PickUp, PutDown, Click, FastForwardOn, FastForwardOff };
    int step;  // gameplay step (from 0) at whose start the action happens
    Kind kind;
    int x = 0;
    int y = 0;
};

// Script text: one action per line or ";"-separated: "<step> pick|put|click <x> <y>" or
// "<step> ff on|off". Throws std::invalid_argument on a malformed action.
std::vector<RunnerAction> parseScript(const std::string& text);

struct RunOutcome {
    enum Result { Cleared, Died, Running };
    Result result = Running;
    std::string deathLetter;  // "H", "J" or "K" when died
    int moves = 0;
    double time = 0;
    int steps = 0;
    int frames = 0;
    int clears = 0;  // levelCompleted dispatches seen
    int deaths = 0;  // characterDied dispatches seen
    std::vector<platform::Point> visited;  // cells the character stood on, in order
};

class LevelRunner {
public:
    // `levelText` is a whole level file text (level `index` is played) or one <level> element.
    // The level must pass the level checks; a malformed script action throws std::logic_error.
    explicit LevelRunner(const std::string& levelText, int index = 0, double frameStep = 0.1);
    ~LevelRunner();

    // Plays frames until the level is cleared or lost, or `maxSteps` gameplay steps have run.
    RunOutcome run(const std::vector<RunnerAction>& script, int maxSteps = 20000);
    RunOutcome run(const std::string& script, int maxSteps = 20000) { return run(parseScript(script), maxSteps); }

    // One frame of the play loop; does nothing once the level is paused.
    void frame();
    // One gameplay step.
    void step();

    const RunOutcome& outcome() const { return _outcome; }
    game::SignalBox& signals() { return *_signalBox; }
    game::LevelData& level() { return *_levelData; }
    game::CharacterData& character() { return *_characterData; }
    game::ScoreData& score() { return *_scoreData; }
    game::PauseData& pause() { return *_pauseData; }
    game::FastForwardData& fastForward() { return *_fastForwardData; }
    game::LevelSystem& levelSystem() { return *_levelSystem; }
    game::CharacterSystem& characterSystem() { return *_characterSystem; }

private:
    void apply(const RunnerAction& action);
    void noteCell();

    double _frameStep;
    std::unique_ptr<game::TileTypeLibrary> _library;
    std::unique_ptr<game::SignalBox> _signalBox;
    std::unique_ptr<game::PauseData> _pauseData;
    std::unique_ptr<pugi::xml_document> _document;
    std::unique_ptr<game::LevelData> _levelData;
    std::unique_ptr<game::CharacterData> _characterData;
    std::unique_ptr<game::FastForwardData> _fastForwardData;
    std::unique_ptr<game::ScoreData> _scoreData;
    std::unique_ptr<game::CharacterSystem> _characterSystem;
    std::unique_ptr<game::LevelSystem> _levelSystem;
    std::unique_ptr<game::ScoreSystem> _scoreSystem;

    std::vector<RunnerAction> _script;
    std::size_t _nextAction = 0;
    int _teleportStage = 0;  // 1: teleport-in playing, 2: teleport-out playing
    RunOutcome _outcome;
};

}  // namespace game_test
