/*
 * Keeps a text at a skeleton bone by splitting the work in two: setText does the costly layout at
 * screen resolution, and updatePosition only moves, turns and scales the finished result. Both
 * modes hang their content in the same chain of holder, outer and inner skew sprite, so placement
 * need not know whether a bitmap or the field itself is shown. setFormat and setSize keep their
 * values in design units, and setText multiplies them by the screen ratio. A format or size
 * changed after setText therefore needs another setText, or resizeToScreen, before the text is
 * properly laid out again.
 */
#include "framework/spine/display/SpineBoneTextField.h"

#include <algorithm>
#include <cmath>

#include "framework/spine/display/BonePlacement.h"
#include "framework/spine/display/SpineRoot.h"
#include "framework/spine/skeleton/Skeleton.h"
#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/Sprite.h"

namespace qw {

SpineBoneTextField::SpineBoneTextField(const std::string& name, Skeleton& skeleton, int backgroundColour,
                                       int verticalPaddingRemoval, RootSlot slot)
    : SpineBoneTextField(name, skeleton, backgroundColour, verticalPaddingRemoval, Mode::Bitmap, slot) {}

SpineBoneTextField::SpineBoneTextField(const std::string& name, Skeleton& skeleton, int backgroundColour,
                                       int verticalPaddingRemoval, Mode mode, RootSlot slot)
    : boneName(name),
      _skeleton(&skeleton),
      _skeletonAlive(skeleton.aliveToken()),
      _rootSlot(slot),
      _backgroundColour(backgroundColour),
      _verticalPaddingRemoval(verticalPaddingRemoval) {
    build(mode);
}

// Runs inside the constructor, so the virtual calls below reach this class's own versions and not
// a subclass's overrides. Placement comes last because it needs both the bone and the holder.
void SpineBoneTextField::build(Mode mode) {
    _bone = _skeleton->getBoneByName(boneName);
    addSprite();
    if (mode == Mode::Bitmap) {
        addTextFieldBitmap();
    } else {
        addTextField();
    }
    addEventHandling();
    updatePosition();
}

SpineBoneTextField::~SpineBoneTextField() { destroy(); }

// In bitmap mode this sprite never goes on the root: it only parents the text field so that
// setText can draw it. In direct mode it stays empty.
void SpineBoneTextField::addSprite() { _sprite = std::make_unique<platform::Sprite>(); }

void SpineBoneTextField::addTextFieldBitmap() {
    _textFieldOwner = std::make_unique<platform::TextField>();
    textField = _textFieldOwner.get();
    textField->background = false;
    textField->selectable = false;
    _sprite->addChild(textField);
    // One pixel holds the place until the first setText swaps in the real picture.
    auto data = std::make_shared<platform::BitmapData>(1, 1, true, static_cast<std::uint32_t>(_backgroundColour));
    _textBitmap = std::make_unique<platform::Bitmap>(data, true);
    show(*_textBitmap);
}

void SpineBoneTextField::addTextField() {
    _textFieldOwner = std::make_unique<platform::TextField>();
    textField = _textFieldOwner.get();
    textField->background = false;
    textField->selectable = false;
    show(*textField);
}

void SpineBoneTextField::show(platform::DisplayObject& content) {
    _holder = std::make_unique<platform::Sprite>();
    _skewOuter = std::make_unique<platform::Sprite>();
    _skewInner = std::make_unique<platform::Sprite>();
    _holder->addChild(_skewOuter.get());
    _skewOuter->addChild(_skewInner.get());
    _skewInner->addChild(&content);
    SpineRoot::addOnTop(*_holder, _rootSlot);
    _onScreenObject = _holder.get();
}

void SpineBoneTextField::setFormat(const platform::TextFormat& format) {
    if (textField == nullptr) return;
    textField->setDefaultTextFormat(format);
    _defaultTextFormat = textField->defaultTextFormat();
}

// Replaces any centre set earlier, so a custom setCentre must come after this call. A width of 51
// gives a centre x of -25.
void SpineBoneTextField::setSize(int width, int height) {
    _width = width;
    _height = height;
    if (textField != nullptr) {
        textField->setWidth(width);
        textField->setHeight(height);
    }
    // Integer halves, truncated toward zero.
    setCentre(-width / 2, -height / 2);
}

void SpineBoneTextField::setCentre(int x, int y) { _centre = platform::Point(x, y); }

void SpineBoneTextField::setText(const std::string& text) {
    if (textField == nullptr) return;
    const double r = SpineRoot::scaleRatio();
    platform::TextFormat f = textField->defaultTextFormat();
    // Scaled from the stored design size, not from the field's current size, which an earlier call
    // has already scaled. At ratio 2 a size of 20 gives 40 every time instead of 40, then 80.
    if (_defaultTextFormat && _defaultTextFormat->size) f.size = *_defaultTextFormat->size * r;
    textField->setDefaultTextFormat(f);
    textField->setWidth(_width * r);
    textField->setHeight(_height * r);
    textField->setText(text);
    if (shrinkToFit) fitInBox(text);
    if (!_textBitmap) return;

    // Moves the field up so that its top strip falls outside the bitmap, whose height shrinks by
    // the same amount. With a height of 50, a padding of 5 and ratio 2, the field spans -10 to 90
    // and the bitmap 0 to 90.
    textField->y = -_verticalPaddingRemoval * r;
    // A box with no area (or one cut away entirely) still gets a one-pixel image.
    const int w = std::max(1, static_cast<int>(std::ceil(textField->width())));
    const int h = std::max(1, static_cast<int>(std::ceil(textField->height() - _verticalPaddingRemoval * r)));
    // Colour 0 means no background, so it cannot ask for black. Other colours are made opaque:
    // 0xFF0000 becomes 0xFFFF0000.
    const bool transparent = _backgroundColour == 0;
    const std::uint32_t fill = transparent ? 0u : 0xFF000000u | static_cast<std::uint32_t>(_backgroundColour & 0xFFFFFF);
    auto data = std::make_shared<platform::BitmapData>(w, h, transparent, fill);
    data->draw(*_sprite, false);
    _textBitmap->bitmapData = data;
}

// Measures the text as the field now holds it, so setText must have laid it out first. After the
// fourth step the size is kept without another check.
void SpineBoneTextField::fitInBox(const std::string& text) {
    platform::TextFormat smaller = textField->defaultTextFormat();
    // Sizes fall to whole pixels: a step or two may be needed.
    for (int step = 0; step < 4 && smaller.size; ++step) {
        const double width = textField->textWidth(), line = textField->textHeight();
        const double room = textField->width() - 2 * platform::TextField::GUTTER, box = textField->height();
        // The test for zero also covers empty text, which would otherwise divide by zero below.
        if ((width <= room && line <= box) || width <= 0 || line <= 0) return;
        smaller.size = *smaller.size * std::min(room / width, box / line) * 0.98;
        textField->setDefaultTextFormat(smaller);
        textField->setText(text);
    }
}

// To be called when the screen ratio has changed, since a picture already drawn keeps its old
// resolution.
void SpineBoneTextField::resizeToScreen() {
    if (textField != nullptr) setText(textField->text());
}

void SpineBoneTextField::updatePosition() {
    // The bone is only borrowed from the skeleton, so the token has to be tested before _bone is
    // followed.
    if (_destroyed || _onScreenObject == nullptr || _skeletonAlive.expired() || !_bone->global.matrix) return;
    const platform::Matrix& m = *_bone->global.matrix;
    const double r = SpineRoot::scaleRatio();
    platform::DisplayObject& o = *_onScreenObject;
    // The bone's whole transform, as for click areas (see SpineBoneHitArea::updatePosition): a
    // turned bone turns its text about the bone, not the box corner, and a skewed one skews it.
    const BonePlacement p = BonePlacement::of(m, scaleX, scaleY);
    o.rotation = p.rotation;
    // No screen ratio in the scales, because the content is already laid out in screen pixels;
    // only the position needs it.
    o.scaleX = p.scaleX;
    o.scaleY = p.scaleY;
    // The box's corner goes through the bone's matrix. With an unturned bone at x 200, a centre x
    // of -50 and ratio 2, it lands at 300.
    o.x = (m.a * _centre.x + m.c * _centre.y + m.tx) * r;
    o.y = (m.b * _centre.x + m.d * _centre.y + m.ty) * r;
    // Overwrites the holder's alpha at each update, so a fade set on the holder from outside does
    // not last.
    o.alpha = _bone->global.alpha;
    BonePlacement::placeShear(p.shear, *_skewOuter, *_skewInner);
}

bool SpineBoneTextField::get_visible() const { return _onScreenObject != nullptr && _onScreenObject->visible; }

// Returns the state that results, which after destroy is false whatever was asked for.
bool SpineBoneTextField::set_visible(bool value) {
    if (_onScreenObject != nullptr) _onScreenObject->visible = value;
    return get_visible();
}

void SpineBoneTextField::bringToFront() {
    if (_onScreenObject != nullptr) SpineRoot::addOnTop(*_onScreenObject, _rootSlot);
}

void SpineBoneTextField::destroy() {
    if (_destroyed) return;
    // Set first, so the destructor's own call does nothing after an explicit destroy.
    _destroyed = true;
    removeEventHandling();
    if (_onScreenObject != nullptr) SpineRoot::remove(*_onScreenObject);
    // The field's parent is _skewInner in direct mode and _sprite in bitmap mode; asking both
    // saves remembering the mode.
    if (_skewInner && textField != nullptr) _skewInner->removeChild(textField);
    if (_sprite && textField != nullptr) _sprite->removeChild(textField);
    _onScreenObject = nullptr;
    // The owning pointers keep the objects until destruction; clearing this one turns later
    // setText and setFormat calls into no-ops.
    textField = nullptr;
}

}  // namespace qw
