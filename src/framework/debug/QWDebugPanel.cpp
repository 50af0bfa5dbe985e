/*
 * Shows a one-line label and rewrites its text on every enterFrame. Both values come from static
 * access points, so the panel works without them: no counter reads as 0 frames and no application
 * info leaves the version blank.
 */
#include "framework/debug/QWDebugPanel.h"

#include <string>

#include "framework/application/QWApplicationInfo.h"
#include "framework/debug/QWFPS.h"

namespace qw {

QWDebugPanel::QWDebugPanel() : _textField(std::make_unique<platform::TextField>()) {
    _textField->backgroundColor = 0x454545;
    _textField->background = true;
    platform::TextFormat format;
    format.size = 10;
    format.color = 0xFFFFFF;
    _textField->setDefaultTextFormat(format);
    _textField->selectable = false;
    _textField->setWidth(120);
    _textField->setHeight(16);
    addChild(_textField.get());
    _listener = addEventListener(platform::EventType::ENTER_FRAME, [this](platform::Event& e) { onEnterFrame(e); });
}

// The listener captures this panel, so it is removed before the text field it writes to is freed.
QWDebugPanel::~QWDebugPanel() { removeEventListener(platform::EventType::ENTER_FRAME, _listener); }

void QWDebugPanel::onEnterFrame(platform::Event&) {
    const QWApplicationInfo* info = QWApplicationInfo::access();
    _textField->setText("FPS: " + std::to_string(QWFPS::count()) +
                        " | Ver: " + (info != nullptr ? info->applicationVersion : std::string()));
}

}  // namespace qw
