/*
 * Builds a badge from three owned children, two text fields and a star icon, and fills the texts
 * from the counts held in StarCounter. The counts are read during construction, so a later change
 * shows only when setText runs again. A new position of the badge reaches the children through
 * update, and destroy takes them down before the base object.
 */
#include "game/general/StarCounterView.h"

#include <string>

#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "framework/text/QWFontLibrary.h"
#include "framework/text/QWTextField.h"
#include "game/StarCounter.h"

namespace game {

namespace {

platform::TextFormat counterFormat(double size) {
    platform::TextFormat format;
    if (qw::QWFontLibrary::access != nullptr) {
        if (auto font = qw::QWFontLibrary::access->getFont(0)) format.font = *font;
    }
    format.size = size;
    format.color = 0xFFFFFF;
    format.bold = true;
    return format;
}

}  // namespace

StarCounterView::StarCounterView(qw::DrawTilesLayer& layer) : qw::QWSprite("blackLosenge", layer), _displayLayer(&layer) {
    platform::TextFormat format = counterFormat(COUNT_SIZE);
    format.align = "right";
    _textField = std::make_unique<qw::QWTextField>(format);
    _textField->local().x = -150;
    _textField->local().y = -35;
    _textField->setSize(200, 75);
    addChild(*_textField);

    // The format still carries the right alignment; only the size changes, from 60 to 30.
    format.size = TOTAL_SIZE;
    _textField2 = std::make_unique<qw::QWTextField>(format);
    _textField2->local().x = 20;
    _textField2->local().y = -5;
    addChild(*_textField2);

    _starSprite = std::make_unique<qw::QWSprite>("iconStar", layer);
    _starSprite->local().x = -120;
    addChild(*_starSprite);
    // In a constructor this resolves to this class's setText, even when a derived class overrides
    // it.
    setText();
}

StarCounterView::~StarCounterView() { destroy(); }

void StarCounterView::setText() {
    if (_textField) _textField->setText(std::to_string(StarCounter::collectedStarCount));
    if (_textField2) _textField2->setText("/" + std::to_string(StarCounter::totalAvailableStarCount));
}

void StarCounterView::update() {
    qw::QWObject::updatePosition();
    if (_textField) _textField->updatePosition();
    if (_textField2) _textField2->updatePosition();
    if (_starSprite) _starSprite->updatePosition();
}

void StarCounterView::destroy() {
    // A repeated call, such as the destructor's after an explicit destroy, finds these pointers
    // empty.
    if (_textField) _textField->destroy();
    if (_textField2) _textField2->destroy();
    if (_starSprite) _starSprite->destroy();
    _textField.reset();
    _textField2.reset();
    _starSprite.reset();
    qw::QWObject::destroy();
}

}  // namespace game
