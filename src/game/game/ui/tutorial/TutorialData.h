#pragma once
// The tutorial state of the level being played.
#include "game/game/ui/tutorial/TutorialStepInfo.h"

namespace game {

class TutorialData {
public:
    virtual ~TutorialData() = default;

    bool inProgress = false;
    // The step being shown or awaited; set whenever inProgress is true. Not owned.
    const TutorialStepInfo* currentStep = nullptr;
};

}  // namespace game
