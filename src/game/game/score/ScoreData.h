#pragma once

namespace game {

// Time and moves of the current attempt, each kept within 0 to 99.
class ScoreData {
public:
    ScoreData() = default;
    virtual ~ScoreData() = default;

    virtual void addToTimeTaken(double seconds);
    virtual void addAMoveTaken();
    virtual void restart();

    double timeTakenSeconds = 0;
    double movesTaken = 0;
};

}  // namespace game
