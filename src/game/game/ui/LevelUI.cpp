#include "game/game/ui/LevelUI.h"

#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "framework/text/QWBitmapFont.h"
#include "framework/text/QWBitmapTextField.h"
#include "game/ContentOffset.h"
#include "game/game/level/CurrentLevel.h"
#include "game/game/level/LevelName.h"

namespace game {

LevelUI::LevelUI(qw::DrawTilesLayer& layer, qw::DrawTilesLayer& fontLayer, qw::QWBitmapFont& font)
    : qw::QWSprite("starBlue", layer) {
    _textfield = std::make_unique<qw::QWBitmapTextField>(fontLayer, font, qw::QWBitmapTextField::ALIGN_CENTRE);
    _textfield->local().x = -35;
    _textfield->local().y = 20;
    _textfield->local().rotation = 0.2;
    addChild(*_textfield);
    restart();
    positionToScreen();
}

LevelUI::~LevelUI() { destroy(); }

std::string LevelUI::labelFor(int levelIndex) { return LevelName::label(levelIndex); }

void LevelUI::restart() {
    if (_textfield) _textfield->setText(labelFor(CurrentLevel::get_index()));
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
