/*
 * Passes the character on to QWSprite and keeps a copy of it in name.
 */
#include "framework/text/QWBitmapCharacter.h"

#include "framework/display/drawtiles/DrawTilesLayer.h"

namespace qw {

QWBitmapCharacter::QWBitmapCharacter(const std::string& character, DrawTilesLayer& layer, int depth)
    : QWSprite(character, layer, depth), name(character) {}

}  // namespace qw
