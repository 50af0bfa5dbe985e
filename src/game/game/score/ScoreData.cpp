/*
 * Adds up play time and moves for one attempt, clamping on every addition: 98.5 seconds plus 1
 * becomes 99, not 99.5.
 */
#include "game/game/score/ScoreData.h"

#include "framework/maths/MathsUtils.h"

namespace game {

void ScoreData::addToTimeTaken(double seconds) { timeTakenSeconds = qw::MathsUtils::clamp(timeTakenSeconds + seconds, 0, 99); }

void ScoreData::addAMoveTaken() { movesTaken = qw::MathsUtils::clamp(movesTaken + 1, 0, 99); }

void ScoreData::restart() {
    timeTakenSeconds = 0;
    movesTaken = 0;
}

}  // namespace game
