/*
 * Shows a skeleton attachment as a tile that reads its placement from a record owned by someone
 * else. Hiding leaves that shared record alone: the tile is pointed at a private, invisible record
 * instead, and back again when shown.
 */
#include "framework/spine/display/SpineQWSprite.h"

#include "framework/display/IDisplayable.h"

namespace qw {

SpineQWSprite::SpineQWSprite(const std::string& imageName, IDisplayLayer& layer, int depth)
    : QWSprite(imageName, layer, depth), _hiddenGlobal(true) {
    _hiddenGlobal.visible = false;
}

PositionInfo& SpineQWSprite::getGlobal() { return _sharedGlobal != nullptr ? *_sharedGlobal : QWSprite::getGlobal(); }

void SpineQWSprite::updatePosition() {
    if (parent() != nullptr) getGlobal().calculateGlobal(parent()->getGlobal());
}

// Only the address is kept, so the record must outlive its use here.
void SpineQWSprite::setGlobal(PositionInfo& global) {
    _sharedGlobal = &global;
    pointTile();
}

void SpineQWSprite::setImage(const std::string& imageName) { setImageName(imageName); }

void SpineQWSprite::setHidden(bool hidden) {
    if (hidden == _hidden) return;
    _hidden = hidden;
    pointTile();
}

// Has to follow each change of _sharedGlobal or _hidden, or the tile goes on using the previous
// record.
void SpineQWSprite::pointTile() {
    IDisplayable* tile = getDisplayable();
    if (tile == nullptr) return;
    tile->setGlobal(_hidden ? &_hiddenGlobal : &getGlobal());
}

// The tile leaves its layer through the object base, which knows whether the layer still exists.
void SpineQWSprite::destroy() { QWSprite::destroy(); }

}  // namespace qw
