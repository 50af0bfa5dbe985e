#pragma once

namespace game {

class LevelData;
class ScoreData;

// Records a clear of the current level: best time and moves, the stars newly earned and the
// all-levels marks, then saves once. Building it does all the work; it keeps nothing.
class LevelCompleteSystem {
public:
    // Throws std::runtime_error, before changing anything, when the save document has no
    // entry for the current level.
    LevelCompleteSystem(ScoreData& scoreData, LevelData& levelData);
    virtual ~LevelCompleteSystem() = default;

    // Sets allCleared, and allPerfect when every target was beaten too, once every level is
    // cleared; never clears either mark.
    virtual void checkAllCleared();
};

}  // namespace game
