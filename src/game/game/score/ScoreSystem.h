/*
 * Declares a listener that passes moves from the signal box to the score data; it keeps no count
 * of its own, so resetting the score data is enough for a new attempt.
 */
#pragma once
#include "game/game/interactives/TilePlacedInfo.h"
#include "platform/Geometry.h"

namespace game {

class ScoreData;
class SignalBox;

// Counts the player's moves: picking up a piece and clicking a switch.
class ScoreSystem {
public:
    ScoreSystem(ScoreData& scoreData, SignalBox& signalBox);
    virtual ~ScoreSystem() = default;
    ScoreSystem(const ScoreSystem&) = delete;
    ScoreSystem& operator=(const ScoreSystem&) = delete;

    virtual void addEventHandling();
    virtual void onSwitch(int x, int y);
    virtual void onPlace(platform::Point cell, TilePlacedInfo result);
    virtual void onMove(platform::Point cell, bool byMouse);
    virtual void update();
    virtual void destroy();

private:
    // Borrowed, not owned; null after destroy().
    ScoreData* _scoreData;
    SignalBox* _signalBox;
};

}  // namespace game
