/*
 * Draws a star badge with a tilted level label, pinned to the content band's right edge. restart()
 * reads the current level index, sets the text and has fitLabel() move or shrink it until it fits;
 * positionToScreen() then places the badge with the label as its child.
 */
#include "game/game/ui/LevelUI.h"

#include <algorithm>
#include <cmath>

#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "framework/text/QWBitmapFont.h"
#include "framework/text/QWBitmapTextField.h"
#include "framework/text/QWCharacterInfo.h"
#include "game/ContentOffset.h"
#include "game/game/level/CurrentLevel.h"
#include "game/game/level/LevelName.h"

namespace game {

LevelUI::LevelUI(qw::DrawTilesLayer& layer, qw::DrawTilesLayer& fontLayer, qw::QWBitmapFont& font)
    : qw::QWSprite("starBlue", layer), _font(&font) {
    _textfield = std::make_unique<qw::QWBitmapTextField>(fontLayer, font, qw::QWBitmapTextField::ALIGN_CENTRE);
    _textfield->local().x = LABEL_X;
    _textfield->local().y = LABEL_Y;
    _textfield->local().rotation = LABEL_ROTATION;
    addChild(*_textfield);
    // The label gets its text and fit before the badge is first placed.
    restart();
    positionToScreen();
}

LevelUI::~LevelUI() { destroy(); }

std::string LevelUI::labelFor(int levelIndex) { return LevelName::label(levelIndex); }

void LevelUI::restart() {
    if (!_textfield) return;
    _textfield->setText(labelFor(CurrentLevel::get_index()));
    fitLabel();
}

// The badge stands half off the screen's corner: a label as wide as "8-10" would run past the
// edge where it sits. A wide label moves left as far as the badge allows, then shrinks.
void LevelUI::fitLabel() {
    // Starting from 0 means an empty text has no reach, which leaves the label at LABEL_X and
    // scale 1.
    double left = 0, right = 0, halfHeight = 0;
    for (const auto& character : _textfield->characters()) {
        const qw::QWCharacterInfo* info = _font->getCharacter(character->name);
        if (info == nullptr) continue;
        // A character's x is taken as the middle of its glyph, so half the width lies on either
        // side.
        left = std::min(left, character->local().x - info->width / 2.0);
        right = std::max(right, character->local().x + info->width / 2.0);
        halfHeight = std::max(halfHeight, info->height / 2.0);
    }
    // Horizontal reach of the turned text's corners, at scale 1.
    const double c = std::cos(LABEL_ROTATION), s = std::sin(LABEL_ROTATION);
    // With right = 100, left = -100 and halfHeight = 30, the reach is about 104 each way.
    const double reachRight = right * c + halfHeight * s, reachLeft = left * c - halfHeight * s;
    // The badge's centre is EDGE_X inside the band's edge, so the limit is 65 - 4 = 61 and the
    // room is 61 + 190 = 251.
    const double limitRight = EDGE_X - LABEL_EDGE_MARGIN;
    const double room = limitRight - LABEL_LEFT_LIMIT;
    const double scale = reachRight > reachLeft ? std::min(1.0, room / (reachRight - reachLeft)) : 1.0;
    qw::PositionInfo& label = _textfield->local();
    label.scaleX = label.scaleY = scale;
    // A reach of 104 each way fits at scale 1 and moves the label to 61 - 104 = -43. A reach of
    // 153 each way shrinks to about 0.82, and its left end lands on -190.
    label.x = std::min(LABEL_X, limitRight - reachRight * scale);
}

void LevelUI::positionToScreen() {
    const ContentOffset* band = ContentOffset::access();
    local().x = (band != nullptr ? band->offsetX + band->contentWidth : 0) - EDGE_X;
    local().y = EDGE_Y;
    updatePosition();
}

void LevelUI::updatePosition() {
    qw::QWSprite::updatePosition();
    if (_textfield) _textfield->updatePosition();
}

void LevelUI::destroy() {
    if (_textfield) _textfield->destroy();
    _textfield.reset();
    qw::QWObject::destroy();
}

}  // namespace game
