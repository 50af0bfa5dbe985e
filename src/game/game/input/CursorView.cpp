/*
 * Picks the cursor's animation from the tile under it and from whether a piece is held, then sets
 * its opacity and its place on the grid. It reads the shared cursor and tutorial data afresh on
 * each update and changes neither.
 */
#include "game/game/input/CursorView.h"

#include "framework/display/animation/TileSheetAnimationLibrary.h"
#include "game/game/input/CursorData.h"
#include "game/game/level/TileInfo.h"
#include "game/game/ui/tutorial/TutorialData.h"

namespace game {

CursorView::CursorView(CursorData& cursorData, qw::IDisplayLayer& layer,
                       const qw::TileSheetAnimationLibrary& animationLibrary, const TutorialData* tutorialData)
    : InteractiveSprite(animationNamed(animationLibrary, DEFAULT), layer, cursorData.gridX, cursorData.gridY),
      _errorAnimation(&animationNamed(animationLibrary, ERROR)),
      _interactAnimation(&animationNamed(animationLibrary, INTERACT)),
      _cursorData(&cursorData),
      _idleAnimation(&animationNamed(animationLibrary, DEFAULT)),
      _holdingAnimation(&animationNamed(animationLibrary, HOLDING)),
      _pickUpAnimation(&animationNamed(animationLibrary, PICK_UP)),
      _tutorialData(tutorialData) {}

void CursorView::update(double gridStartX, double gridStartY) {
    double alpha = 1;
    if (const TileInfo* tile = _cursorData->overTile) {
        const std::string& l = tile->tileName;
        qw::IAnimation* look;
        // While a piece is held, "E" is the cell that can take it and "G" can still be switched;
        // other tiles show the error look. With no tile under the cursor, the previous look stays.
        if (_cursorData->isHoldingTile)
            look = l == "E" ? _holdingAnimation : l == "G" ? _interactAnimation : _errorAnimation;
        else if (l == "U" || l == "D" || l == "L" || l == "R" || l == "S")
            look = _pickUpAnimation;
        else
            look = l == "G" ? _interactAnimation : _idleAnimation;
        changeAnimation(*look);
    }
    if (_tutorialData != nullptr && _tutorialData->inProgress && _tutorialData->currentStep != nullptr &&
        !_tutorialData->currentStep->mouseAllowed)
        alpha *= NO_MOUSE_ALPHA;
    // This overrides the tutorial fade, so a hidden cursor stays hidden during a lesson.
    if (_cursorData->isGameOverHidden) alpha = 0;
    local().alpha = alpha;
    // The centre has to be set before the base update, which runs last.
    _screenX = cellCentre(_cursorData->gridX, _modifierX);
    _screenY = cellCentre(_cursorData->gridY, _modifierY);
    InteractiveSprite::update(gridStartX, gridStartY);
}

}  // namespace game
