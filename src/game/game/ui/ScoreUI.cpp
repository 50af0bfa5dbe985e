/*
 * Draws a star badge carrying a time row and a moves row, each a text field with an icon beside
 * it. The owner passes in finished strings through setText(); nothing here reads the score. Texts
 * go to the font layer and icons to the badge's layer, but all four are children of the badge and
 * follow it when positionToScreen() moves it.
 */
#include "game/game/ui/ScoreUI.h"

#include "framework/device/screen/QWScreenInfo.h"
#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "framework/text/QWBitmapFont.h"
#include "framework/text/QWBitmapTextField.h"
#include "game/ContentOffset.h"

namespace game {

ScoreUI::ScoreUI(qw::DrawTilesLayer& layer, qw::DrawTilesLayer& fontLayer, qw::QWBitmapFont& font)
    : qw::QWSprite("starBlue", layer) {
    // Left alignment keeps the start of the number in place beside its icon when it grows from one
    // digit to two.
    _timeTextfield = std::make_unique<qw::QWBitmapTextField>(fontLayer, font, qw::QWBitmapTextField::ALIGN_LEFT);
    _timeTextfield->local().x = 5;
    _timeTextfield->local().y = 10;
    _timeTextfield->local().rotation = -0.2;
    _timeTextfield->local().scaleX = _timeTextfield->local().scaleY = 0.9;
    addChild(*_timeTextfield);

    _movesTextfield = std::make_unique<qw::QWBitmapTextField>(fontLayer, font, qw::QWBitmapTextField::ALIGN_LEFT);
    _movesTextfield->local().x = 15;
    _movesTextfield->local().y = 80;
    _movesTextfield->local().rotation = -0.2;
    _movesTextfield->local().scaleX = _movesTextfield->local().scaleY = 0.75;
    addChild(*_movesTextfield);

    _timeIcon = std::make_unique<qw::QWSprite>("UI_ingame_timer_icon", layer);
    _timeIcon->local().x = -30;
    _timeIcon->local().y = 10;
    addChild(*_timeIcon);

    _movesIcon = std::make_unique<qw::QWSprite>("UI_ingame_moves_icon", layer);
    _movesIcon->local().x = -15;
    _movesIcon->local().y = 85;
    addChild(*_movesIcon);
    // Comes last, so that the first update already reaches all four children.
    positionToScreen();
}

ScoreUI::~ScoreUI() { destroy(); }

void ScoreUI::setText(const std::string& timeText, const std::string& movesText) {
    if (_timeTextfield) _timeTextfield->setText(timeText);
    if (_movesTextfield) _movesTextfield->setText(movesText);
}

void ScoreUI::positionToScreen() {
    const ContentOffset* band = ContentOffset::access();
    // A band starting at x = 100 puts the badge at 160; without a band it stands at 60.
    local().x = (band != nullptr ? band->offsetX : 0) + EDGE_X;
    local().y = EDGE_Y;
    updatePosition();
}

void ScoreUI::updatePosition() {
    qw::QWSprite::updatePosition();
    // Each child is updated after the badge, and the null checks let this run after destroy() too.
    if (_timeTextfield) _timeTextfield->updatePosition();
    if (_movesTextfield) _movesTextfield->updatePosition();
    if (_timeIcon) _timeIcon->updatePosition();
    if (_movesIcon) _movesIcon->updatePosition();
}

void ScoreUI::destroy() {
    // The children go before the badge itself. Resetting the pointers makes a second call, such as
    // the one from the destructor, skip them.
    if (_timeTextfield) _timeTextfield->destroy();
    if (_movesTextfield) _movesTextfield->destroy();
    if (_timeIcon) _timeIcon->destroy();
    if (_movesIcon) _movesIcon->destroy();
    _timeTextfield.reset();
    _movesTextfield.reset();
    _timeIcon.reset();
    _movesIcon.reset();
    qw::QWObject::destroy();
}

}  // namespace game
