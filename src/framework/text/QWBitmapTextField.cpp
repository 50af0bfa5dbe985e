/*
 * Lays out a string as a row of glyph tiles, one per byte, on a tile layer. setText matches the
 * existing tiles to the new bytes, using addCharacter and removeCharacter for the difference, and
 * then calls positionCharacters, which spaces the tiles by writing their local records. Widths
 * come from the font, looked up by each tile's name, so a tile's image and its name have to change
 * together.
 */
#include "framework/text/QWBitmapTextField.h"

#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "framework/text/QWBitmapFont.h"

namespace qw {

QWBitmapTextField::QWBitmapTextField(DrawTilesLayer& layer, QWBitmapFont& font, int align_)
    : QWContainer(true), align(align_), _qwBitmapFont(&font), _displayLayer(&layer) {}

QWBitmapTextField::~QWBitmapTextField() = default;

void QWBitmapTextField::updatePosition() {
    QWObject::updatePosition();
    for (auto& character : _characters) character->updatePosition();
}

// Clearing the layer pointer is what makes a later setText return at once. Each tile is moved out
// of the list before its own destroy runs, so the list never holds a tile that is being torn down.
void QWBitmapTextField::destroy() {
    _displayLayer = nullptr;
    _qwBitmapFont = nullptr;
    while (!_characters.empty()) {
        std::unique_ptr<QWBitmapCharacter> first = std::move(_characters.front());
        _characters.erase(_characters.begin());
        first->destroy();
    }
    QWObject::destroy();
}

void QWBitmapTextField::addCharacter(const std::string& character) {
    auto tile = std::make_unique<QWBitmapCharacter>(character, *_displayLayer, -1);
    addChild(*tile);
    _characters.push_back(std::move(tile));
}

void QWBitmapTextField::removeCharacter() {
    if (_characters.empty()) return;
    std::unique_ptr<QWBitmapCharacter> last = std::move(_characters.back());
    _characters.pop_back();
    last->destroy();
}

void QWBitmapTextField::setText(const std::string& text) {
    if (_displayLayer == nullptr) return;  // destroyed
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string character(1, text[i]);
        if (i < _characters.size()) {
            _characters[i]->setImageName(character);
            // glyphWidth finds the glyph by this name; a reused tile that kept the old one would
            // be spaced by the previous letter's width.
            _characters[i]->name = character;
        } else {
            addCharacter(character);
        }
    }
    while (_characters.size() > text.size()) removeCharacter();
    positionCharacters();
}

double QWBitmapTextField::glyphWidth(const QWBitmapCharacter& character) const {
    // A character the font lacks takes no width (the layer already reports the unknown image).
    const QWCharacterInfo* info = _qwBitmapFont != nullptr ? _qwBitmapFont->getCharacter(character.name) : nullptr;
    return info != nullptr ? info->width : 0;
}

void QWBitmapTextField::positionCharacters() {
    if (_characters.empty() || _qwBitmapFont == nullptr) return;
    const double kerning = _qwBitmapFont->basicKerning;
    PositionInfo& first = _characters.front()->local();
    double previousWidth = glyphWidth(*_characters.front());
    first.x = previousWidth * 0.5;
    // For widths 10 and 8 with kerning 1, the tiles get x 5 and 5 + 10 + 1 = 16, and total becomes
    // 10 + 8 + 1 = 19. Centred text then moves left by 9.5, to -4.5 and 6.5; right-aligned text
    // moves by 19, to -14 and -3.
    double total = previousWidth;
    for (std::size_t i = 1; i < _characters.size(); ++i) {
        PositionInfo& local = _characters[i]->local();
        local.x = _characters[i - 1]->local().x + previousWidth + kerning;
        local.y = first.y;
        previousWidth = glyphWidth(*_characters[i]);
        total += previousWidth + kerning;
    }
    double shift = 0;
    if (align == ALIGN_CENTRE) shift = total / 2;
    if (align == ALIGN_RIGHT) shift = total;
    if (shift != 0) {
        for (auto& character : _characters) character->local().x -= shift;
    }
}

}  // namespace qw
