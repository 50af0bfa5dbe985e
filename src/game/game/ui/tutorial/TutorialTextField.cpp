/*
 * Keeps a multiline text field just large enough for its text and centred on a chosen point.
 * setPosition() and setText() only change the inputs; updatePosition() must run afterwards to
 * centre the field again.
 */
#include "game/game/ui/tutorial/TutorialTextField.h"

#include <cmath>

namespace game {

TutorialTextField::TutorialTextField(const platform::TextFormat& format, int depth) : qw::QWTextField(format, depth) {
    setSize(10, 10);
    if (platform::TextField* field = textField()) {
        field->multiline = true;
        field->setWidth(500);
        field->setHeight(500);
    }
    updatePosition();
}

void TutorialTextField::setPosition(double x, double y) {
    _localX = x;
    _localY = y;
}

void TutorialTextField::setText(const std::string& text) {
    platform::TextField* field = textField();
    if (field == nullptr) return;
    // Sized to the text, as an automatically sized field is, so the bubble can fit around it.
    field->setWidth(MEASURE_WIDTH);
    field->setHeight(MEASURE_HEIGHT);
    field->setText(text);
    // Rounding up and adding 4 leaves a little room around the measured text: a width of 310.2
    // gives 315.
    field->setWidth(std::ceil(field->textWidth()) + 4);
    field->setHeight(std::ceil(field->textHeight()) + 4);
}

double TutorialTextField::getWidth() const { return textField() != nullptr ? textField()->width() : 0; }
double TutorialTextField::getHeight() const { return textField() != nullptr ? textField()->height() : 0; }

void TutorialTextField::updatePosition() {
    // The stored point is the centre while local() holds the top-left corner, so a field 400 wide
    // centred on 150 starts at -50.
    local().x = _localX - getWidth() * 0.5;
    local().y = _localY - getHeight() * 0.5;
    qw::QWTextField::updatePosition();
}

void TutorialTextField::hide() {
    if (textField() != nullptr) textField()->visible = false;
}

void TutorialTextField::show() {
    if (textField() != nullptr) textField()->visible = true;
}

}  // namespace game
