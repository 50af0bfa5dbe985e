#include "game/general/CreditsView.h"

#include "framework/device/screen/QWScreenInfo.h"
#include "framework/display/QWSprite.h"
#include "framework/text/QWFontLibrary.h"
#include "framework/text/QWTextField.h"
#include "framework/time/UpdateTime.h"
#include "game/Localisation.h"
#include "platform/TextField.h"

namespace game {

// The same in every language.
const std::array<const char*, CreditsView::LINE_COUNT> CreditsView::LINES = {
    "Designed and built by Quennelworth",
    "Art: every picture drawn as SVG by small Python scripts, made for this game",
    "Programming: C++20 on SDL2, written for this game",
    "Music: synthesised note by note by a Python script, made for this game",
    "Sound effects: synthesised by Python scripts, made for this game",
    "Japanese and Spanish texts: written for this game",
    "Thanks to SDL2, for the window, input and drawing",
    "Thanks to SDL2_image, for reading and writing pictures",
    "Thanks to SDL2_mixer, for the music and sound effects",
    "Thanks to SDL2_ttf, for the text",
    "Thanks to pugixml, for reading and writing XML",
    "Thanks to nlohmann-json, for reading the animations",
    "Thanks to libcurl, for sending usage statistics",
    "Thanks to GoogleTest, for keeping the game honest",
    "Thanks to Johan Aakerlund for the Comfortaa font",
    "Thanks to Coji Morishita and the M+ FONTS Project Authors for the M+ fonts",
};

namespace {
double screenWidth() { return qw::QWScreenInfo::access() ? qw::QWScreenInfo::access()->localScreenRect.width : 2048; }
double screenHeight() { return qw::QWScreenInfo::access() ? qw::QWScreenInfo::access()->localScreenRect.height : 1536; }
}  // namespace

CreditsView::CreditsView(qw::IDisplayLayer& layer) {
    _creditsBG = std::make_unique<qw::QWSprite>("orange", layer);
    platform::TextFormat format;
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
    resizeToScreen();
    _textField->local().y = screenHeight() + START_BAND_Y - TEXT_ABOVE_BAND;
    _creditsBG->local().y = screenHeight() + START_BAND_Y;
    _textField->updatePosition();
    _creditsBG->updatePosition();
}

CreditsView::~CreditsView() { destroy(); }

void CreditsView::resizeToScreen() {
    if (!_textField) return;
    _textField->local().x = 0.5 * screenWidth() - 750;
    _creditsBG->local().x = 0.5 * screenWidth();
    _creditsBG->local().scaleX = 30;
}

void CreditsView::update() {
    if (!_textField) return;
    const double h = screenHeight();
    if (_hidden) {
        if (_creditsBG->local().y > h + RISEN_BAND_Y) {
            _creditsBG->local().y -= STEP;
            _textField->local().y -= STEP;
        }
        if (_timer > -1) _timer += qw::UpdateTime::seconds();
        if (_timer > HOLD_SECONDS) {
            showNext();
        } else if (_timer == -1) {
            fadeOut();
        } else if (_timer == -2) {
            fadeIn();
        }
    } else if (_creditsBG->local().y < h + SUNK_BAND_Y) {
        _creditsBG->local().y += STEP;
        _textField->local().y += STEP;
    }
    _textField->updatePosition();
    _creditsBG->updatePosition();
}

void CreditsView::fadeOut() {
    double& alpha = _textField->local().alpha;
    alpha -= qw::UpdateTime::seconds() * SPEED;
    if (alpha <= 0) {
        _timer = -2;
        _currentCreditsTextIndex = (_currentCreditsTextIndex + 1) % LINE_COUNT;
        _textField->setText(LINES[static_cast<std::size_t>(_currentCreditsTextIndex)]);
    }
}

void CreditsView::fadeIn() {
    double& alpha = _textField->local().alpha;
    alpha += qw::UpdateTime::seconds() * SPEED;
    if (alpha >= 1) {
        alpha = 1;
        _timer = 0;
    }
}

void CreditsView::destroy() {
    if (_creditsBG) _creditsBG->destroy();
    if (_textField) _textField->destroy();
    _creditsBG.reset();
    _textField.reset();
}

double CreditsView::textAlpha() const { return _textField ? _textField->local().alpha : 0; }
double CreditsView::bandY() const { return _creditsBG ? _creditsBG->local().y : 0; }
double CreditsView::textY() const { return _textField ? _textField->local().y : 0; }

}  // namespace game
