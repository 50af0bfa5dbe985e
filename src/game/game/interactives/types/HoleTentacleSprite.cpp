/*
 * Runs a two-state sprite on a single extend animation, played forwards to go out and backwards to
 * go in. switchState flips _isOut, starts the movement and queues the resting animation behind it;
 * restart returns to the state given at construction.
 */
#include "game/game/interactives/types/HoleTentacleSprite.h"

#include "framework/display/animation/TileSheetAnimationLibrary.h"

namespace game {

HoleTentacleSprite::HoleTentacleSprite(qw::TileSheetAnimationLibrary& library, qw::IDisplayLayer& layer, int x,
                                       int y, bool isOut)
    : InteractiveSprite(animationNamed(library, isOut ? OUT : IN), layer, x, y, 0, -10, -1),
      _inAnimation(&animationNamed(library, IN)),
      _outAnimation(&animationNamed(library, OUT)),
      _transitionOutAnimation(&animationNamed(library, EXTEND)),
      _transitionInAnimation(_transitionOutAnimation),
      _isOut(isOut),
      _startIsOut(isOut) {}

// No restart: a switch during the extend turns it round at the frame it has reached.
void HoleTentacleSprite::switchState() {
    if (_isOut) {
        // Set before the movement plays, so isOut reports the new state from its first frame.
        _isOut = false;
        changeAnimation(*_transitionInAnimation, false, true);
        setNextAnimation(*_inAnimation);
    } else {
        _isOut = true;
        changeAnimation(*_transitionOutAnimation, false, false);
        setNextAnimation(*_outAnimation);
    }
}

void HoleTentacleSprite::restart() {
    InteractiveSprite::restart();
    // The flag belongs to this class, so the base restart cannot reset it.
    _isOut = _startIsOut;
}

}  // namespace game
