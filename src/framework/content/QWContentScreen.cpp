/*
 * Gives screens empty default steps and a teardown that empties both signals.
 */
#include "framework/content/QWContentScreen.h"

namespace qw {

// Runs this class's version even when a subclass overrides it.
QWContentScreen::QWContentScreen() { addEventHandling(); }

QWContentScreen::~QWContentScreen() = default;

void QWContentScreen::makeContent() {}

void QWContentScreen::addEventHandling() {}

void QWContentScreen::removeEventHandling() {
    setupCompleted.removeAll();
    nextScreenChosen.removeAll();
}

void QWContentScreen::destroy() { removeEventHandling(); }

void QWContentScreen::update() {}

}  // namespace qw
