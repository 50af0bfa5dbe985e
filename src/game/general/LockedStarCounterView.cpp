/*
 * Builds a badge sprite that owns two text fields and two icons as its children. setText works out
 * the number from StarCounter and records in the badge's alpha whether it is to be seen; update
 * reads that alpha and then refreshes the positions. update doesn't recount, so a changed star
 * count shows only after another setText.
 */
#include "game/general/LockedStarCounterView.h"

#include <string>

#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "framework/text/QWFontLibrary.h"
#include "framework/text/QWTextField.h"
#include "game/Localisation.h"
#include "game/StarCounter.h"

namespace game {

LockedStarCounterView::LockedStarCounterView(qw::DrawTilesLayer& layer, bool showUnlockText)
    : qw::QWSprite("blackLosenge", layer), _displayLayer(&layer) {
    platform::TextFormat format;
    if (qw::QWFontLibrary::access != nullptr) {
        if (auto font = qw::QWFontLibrary::access->getFont(0)) format.font = *font;
    }
    format.size = TEXT_SIZE;
    format.color = 0xFFFFFF;
    format.bold = true;

    _textField = std::make_unique<qw::QWTextField>(format);
    _textField->setSize(200, 75);
    _textField->local().y -= 27;
    addChild(*_textField);

    _textFieldLocked = std::make_unique<qw::QWTextField>(format);
    _textFieldLocked->setSize(575, 75);
    _textFieldLocked->local().y = -27;
    _textFieldLocked->local().x = -325;
    addChild(*_textFieldLocked);

    _starSprite = std::make_unique<qw::QWSprite>("iconStar", layer);
    _starSprite->local().x = -40;
    addChild(*_starSprite);

    _lockSprite = std::make_unique<qw::QWSprite>("iconLock", layer);
    _lockSprite->local().x = 120;
    addChild(*_lockSprite);

    local().scaleX = BADGE_SCALE;
    local().scaleY = BADGE_SCALE;
    if (!showUnlockText) {
        _textFieldLocked->local().alpha = 0;
    } else {
        // The long form makes room for the word: the star moves from -40 to 290 and the lock from
        // 120 to -380, on either side of the unlock field, which starts at -325 and is 575 wide.
        _textField->local().x += 330;
        _starSprite->local().x += 330;
        _lockSprite->local().x -= 500;
    }
    setText();
}

LockedStarCounterView::~LockedStarCounterView() { destroy(); }

void LockedStarCounterView::setText() {
    // If the next group opens at 20 stars and 15 are collected, the badge shows 5. At 20 collected
    // the result is 0 and the badge turns transparent, though its text is still set.
    const int needed = StarCounter::nextGroupUnlockStarCount() - StarCounter::collectedStarCount;
    if (_textField) _textField->setText(std::to_string(needed));
    if (_textFieldLocked) _textFieldLocked->setText(Localisation::generalText("unlock"));
    local().alpha = needed >= 1 ? 1 : 0;
}

void LockedStarCounterView::update() {
    // The exact test works because setText writes only 0 or 1. While the badge is hidden, this
    // overrides whatever y its owner gave it.
    if (local().alpha == 0) local().y = HIDDEN_Y;
    // The badge goes before its children, whose positions are relative to it.
    qw::QWObject::updatePosition();
    if (_textField) _textField->updatePosition();
    if (_textFieldLocked) _textFieldLocked->updatePosition();
    if (_starSprite) _starSprite->updatePosition();
    if (_lockSprite) _lockSprite->updatePosition();
}

void LockedStarCounterView::destroy() {
    // The checks skip children already released when the destructor repeats the call.
    if (_textFieldLocked) _textFieldLocked->destroy();
    if (_textField) _textField->destroy();
    if (_starSprite) _starSprite->destroy();
    if (_lockSprite) _lockSprite->destroy();
    _textFieldLocked.reset();
    _textField.reset();
    _starSprite.reset();
    _lockSprite.reset();
    qw::QWObject::destroy();
}

}  // namespace game
