/*
 * Shows one line of credits over an orange band and moves the two together in fixed steps. update
 * drives everything: _hidden chooses between rising and sinking, and while it is set _timer picks
 * the phase of the text cycle. A count from zero upwards holds the line, -1 fades it out and -2
 * fades the next one in. Once destroy has released the text field, update and resizeToScreen
 * return at once.
 */
#include "game/general/CreditsView.h"

#include "framework/device/screen/QWScreenInfo.h"
#include "framework/display/QWSprite.h"
#include "framework/text/QWFontLibrary.h"
#include "framework/text/QWTextField.h"
#include "framework/time/UpdateTime.h"
#include "game/Localisation.h"
#include "platform/TextField.h"

namespace game {

// The same in every language. The art, code, music, sounds and Japanese texts were made for
// this game by its own developers; the thanks go to the people and groups behind the libraries
// and fonts it is built on.
const std::array<const char*, CreditsView::LINE_COUNT> CreditsView::LINES = {
    "Designed and built by Quennelworth",
    "Art by Quennelworth, every picture drawn as SVG by its own scripts",
    "Programming by Quennelworth, in C++ on SDL2",
    "Music by Quennelworth, synthesised note by note by its own script",
    "Sound effects by Quennelworth, synthesised by its own scripts",
    "Japanese translation by Quennelworth",
    "Thanks to Sam Lantinga for SDL2 and its image, sound and text libraries",
    "Thanks to Arseny Kapoulkine for pugixml",
    "Thanks to Niels Lohmann for JSON for Modern C++",
    "Thanks to Daniel Stenberg for curl",
    "Thanks to David Turner for FreeType",
    "Thanks to Christopher Montgomery for Ogg Vorbis",
    "Thanks to Johan Aakerlund for the Comfortaa font",
    "Thanks to Coji Morishita for the M+ fonts",
    "Thanks to everyone on the GoogleTest team at Google",
    "Thanks to everyone at Debian, whose packages the game is built from",
};

namespace {
// Without screen metrics the strip is laid out for a screen of 2048 by 1536.
double screenWidth() { return qw::QWScreenInfo::access() ? qw::QWScreenInfo::access()->localScreenRect.width : 2048; }
double screenHeight() { return qw::QWScreenInfo::access() ? qw::QWScreenInfo::access()->localScreenRect.height : 1536; }
}  // namespace

CreditsView::CreditsView(qw::IDisplayLayer& layer) {
    _creditsBG = std::make_unique<qw::QWSprite>("orange", layer);
    platform::TextFormat format;
    // With no font library, or no font at index 0, the format keeps its default font.
    if (qw::QWFontLibrary::access != nullptr) {
        if (auto font = qw::QWFontLibrary::access->getFont(0)) format.font = *font;
    }
    format.size = TEXT_SIZE * Localisation::fontScale;
    format.color = TEXT_COLOUR;
    format.bold = true;
    format.align = "center";
    _textField = std::make_unique<qw::QWTextField>(format);
    _textField->setSize(1500, 50);
    _textField->setText(LINES[0]);
    // This sets only x and the band's width, so the starting heights follow separately and a later
    // resize leaves y alone. On a screen 1536 high the band starts at 2016 and the text at 1571.
    resizeToScreen();
    _textField->local().y = screenHeight() + START_BAND_Y - TEXT_ABOVE_BAND;
    _creditsBG->local().y = screenHeight() + START_BAND_Y;
    _textField->updatePosition();
    _creditsBG->updatePosition();
}

CreditsView::~CreditsView() { destroy(); }

void CreditsView::resizeToScreen() {
    if (!_textField) return;
    // 750 is half the field width of 1500 set in the constructor, so the two must change together;
    // on a screen 2048 wide x becomes 274.
    _textField->local().x = 0.5 * screenWidth() - 750;
    _creditsBG->local().x = 0.5 * screenWidth();
    _creditsBG->local().scaleX = 30;
}

void CreditsView::update() {
    if (!_textField) return;
    const double h = screenHeight();
    if (_hidden) {
        // Only the band is tested, and the text takes the same steps, which keeps the two 445
        // apart. On a screen 1536 high the band goes from 2016 to 1916 in ten frames, whatever the
        // frame rate.
        if (_creditsBG->local().y > h + RISEN_BAND_Y) {
            _creditsBG->local().y -= STEP;
            _textField->local().y -= STEP;
        }
        // Time is added only during a hold. The markers -1 and -2 are left exact, which the
        // equality tests below depend on.
        if (_timer > -1) _timer += qw::UpdateTime::seconds();
        if (_timer > HOLD_SECONDS) {
            // This only sets the marker; the fade itself starts on the next update.
            showNext();
        } else if (_timer == -1) {
            fadeOut();
        } else if (_timer == -2) {
            fadeIn();
        }
    } else if (_creditsBG->local().y < h + SUNK_BAND_Y) {
        // Sinking leaves _timer and the text's alpha as they are, so a half-faded line goes on
        // from the same point when the strip rises again.
        _creditsBG->local().y += STEP;
        _textField->local().y += STEP;
    }
    _textField->updatePosition();
    _creditsBG->updatePosition();
}

void CreditsView::fadeOut() {
    double& alpha = _textField->local().alpha;
    // At a SPEED of 2 a full fade takes half a second.
    alpha -= qw::UpdateTime::seconds() * SPEED;
    if (alpha <= 0) {
        _timer = -2;
        // The line is swapped only when it can no longer be seen, and the remainder leads from
        // index 15 back to 0. Alpha may be a little below zero here; fadeIn counts up from there.
        _currentCreditsTextIndex = (_currentCreditsTextIndex + 1) % LINE_COUNT;
        _textField->setText(LINES[static_cast<std::size_t>(_currentCreditsTextIndex)]);
    }
}

void CreditsView::fadeIn() {
    double& alpha = _textField->local().alpha;
    alpha += qw::UpdateTime::seconds() * SPEED;
    if (alpha >= 1) {
        // The last step can overshoot 1, so alpha is clamped before the new hold starts from zero.
        alpha = 1;
        _timer = 0;
    }
}

void CreditsView::destroy() {
    if (_creditsBG) _creditsBG->destroy();
    if (_textField) _textField->destroy();
    // The reset pointers let the destructor call this again, and make the getters below return 0.
    _creditsBG.reset();
    _textField.reset();
}

double CreditsView::textAlpha() const { return _textField ? _textField->local().alpha : 0; }
double CreditsView::bandY() const { return _creditsBG ? _creditsBG->local().y : 0; }
double CreditsView::textY() const { return _textField ? _textField->local().y : 0; }

}  // namespace game
