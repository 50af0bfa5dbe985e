/*
 * Wraps a platform text field that hangs directly on the stage root, not on the platform object of
 * any parent. Nothing is therefore inherited on the platform side, and updatePosition has to copy
 * position, scale and alpha from the global record. The wrapper owns the field and takes it off
 * its parent before freeing it, in destroy or in the destructor. After destroy the pointer is
 * null, and the other methods test for that.
 */
#include "framework/text/QWTextField.h"

#include <algorithm>
#include <stdexcept>

#include "framework/device/screen/QWScreenInfo.h"
#include "platform/Stage.h"

namespace qw {
namespace {
platform::Sprite& rootContainer() {
    platform::Stage* stage = platform::Stage::current();
    if (stage == nullptr) throw std::logic_error("QWTextField: there is no stage to show text on");
    return stage->root();
}
}  // namespace

QWTextField::QWTextField(const platform::TextFormat& format, int depth)
    : QWObject(false), _textfield(std::make_unique<platform::TextField>()) {
    _textfield->background = false;
    _textfield->selectable = false;
    _textfield->setDefaultTextFormat(format);
    _textfield->setText("TextField");
    _textfield->setWidth(100);
    _textfield->setHeight(50);
    _textFieldHeight = static_cast<int>(_textfield->height() + 1);

    platform::Sprite& root = rootContainer();
    // Only -1 means on top; any other negative depth is clamped to 0, the bottom. With 3 children
    // on the root, a depth of 7 becomes 3, which is behind the last index and so on top.
    if (depth == -1) root.addChild(_textfield.get());
    else root.addChildAt(_textfield.get(), std::clamp(depth, 0, root.numChildren()));
}

QWTextField::~QWTextField() {
    if (_textfield && _textfield->parent() != nullptr) _textfield->parent()->removeChild(_textfield.get());
}

void QWTextField::setSize(int width, int height) {
    if (!_textfield) return;
    _textFieldHeight = height;
    _textfield->setWidth(width);
    _textfield->setHeight(height + 1);
}

double QWTextField::getHeight() const { return _textfield ? _textfield->height() : 0; }

double QWTextField::getWidth() const { return _textfield ? _textfield->width() : 0; }

void QWTextField::setText(const std::string& text) {
    if (!_textfield) return;
    // The stored height is put back before the text is set, so the extra unit added below does not
    // pile up when the text changes again and again.
    _textfield->setHeight(_textFieldHeight);
    _textfield->setText(text);
    _textfield->setHeight(_textfield->height() + 1);
}

void QWTextField::showBackground() {
    if (_textfield) _textfield->background = true;
}

void QWTextField::updatePosition() {
    QWObject::updatePosition();
    if (!_textfield) return;
    // Without screen information the ratio is 1, so design units count as pixels. At a ratio of
    // 1.5, a global x of 100 puts the field at 150.
    const double ratio = QWScreenInfo::access() != nullptr ? QWScreenInfo::access()->scaleRatio : 1.0;
    const PositionInfo& global = getGlobal();
    _textfield->scaleX = global.scaleX * ratio;
    _textfield->scaleY = global.scaleY * ratio;
    _textfield->x = global.x * ratio;
    _textfield->y = global.y * ratio;
    _textfield->alpha = global.alpha;
}

void QWTextField::destroy() {
    if (_textfield) {
        if (_textfield->parent() != nullptr) _textfield->parent()->removeChild(_textfield.get());
        _textfield.reset();
    }
    QWObject::destroy();
}

}  // namespace qw
