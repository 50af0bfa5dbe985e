#pragma once
// The tutorial rules: when the current step becomes active, what clears it, when it holds the
// character and the level time, and where its bubble stands.
#include <functional>
#include <vector>

#include "game/game/interactives/TilePlacedInfo.h"
#include "platform/Geometry.h"

namespace game {

class TutorialData;
class CharacterData;
class SignalBox;
class PauseData;

class TutorialSystem {
public:
    static constexpr double CELL_SIZE = 150;      // design units per grid cell
    static constexpr double BUBBLE_RAISE = 100;   // design units the anchor stands above the cell

    TutorialSystem(TutorialData& tutorialData, CharacterData& characterData, SignalBox& signalBox,
                   PauseData& pauseData);
    virtual ~TutorialSystem();
    TutorialSystem(const TutorialSystem&) = delete;
    TutorialSystem& operator=(const TutorialSystem&) = delete;

    virtual void addEventHandling();
    virtual void onTimerActivate(int x, int y);
    virtual void onTilePlace(platform::Point cell, TilePlacedInfo result);
    virtual void onTutorialActionPress(int x, int y);
    virtual void clearedStep();
    // One gameplay step; runs after the input and level rules and the character.
    virtual void update();
    virtual void restart(TutorialData& tutorialData);

private:
    void complete();
    bool characterOn(int x, int y) const;

    CharacterData* _characterData;
    TutorialData* _tutorialData;
    PauseData* _pauseData;
    SignalBox* _signalBox;
    std::vector<std::function<void()>> _disconnects;
};

}  // namespace game
