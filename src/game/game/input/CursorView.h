#pragma once
// The grid cursor: it stands on the cursor cell and shows what an action there would do. It
// fades while a tutorial step forbids grid actions and hides once the level is cleared.
#include "game/game/interactives/InteractiveSprite.h"

namespace game {

class CursorData;
class TutorialData;

class CursorView : public InteractiveSprite {
public:
    static constexpr const char* DEFAULT = "cursor_Default_";
    static constexpr const char* HOLDING = "cursor_Holding_";
    static constexpr const char* ERROR = "cursor_Error_";
    static constexpr const char* INTERACT = "cursor_Interact_";
    static constexpr const char* PICK_UP = "cursor_PickUp_";
    static constexpr double NO_MOUSE_ALPHA = 0.25;

    // The tutorial data may be given later; until then the cursor behaves as with no tutorial.
    CursorView(CursorData& cursorData, qw::IDisplayLayer& layer, const qw::TileSheetAnimationLibrary& animationLibrary,
               const TutorialData* tutorialData = nullptr);

    void update(double gridStartX, double gridStartY) override;
    virtual void setTutorialData(const TutorialData& tutorialData) { _tutorialData = &tutorialData; }

private:
    qw::IAnimation* _errorAnimation;
    qw::IAnimation* _interactAnimation;
    CursorData* _cursorData;
    qw::IAnimation* _idleAnimation;
    qw::IAnimation* _holdingAnimation;
    qw::IAnimation* _pickUpAnimation;
    const TutorialData* _tutorialData;
};

}  // namespace game
