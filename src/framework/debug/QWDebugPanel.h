#pragma once
// A small label with the frame count and the version, for looking at a running build.
#include <memory>

#include "platform/Sprite.h"
#include "platform/TextField.h"

namespace qw {

class QWDebugPanel : public platform::Sprite {
public:
    QWDebugPanel();
    ~QWDebugPanel() override;

    virtual void onEnterFrame(platform::Event& event);
    const platform::TextField& textField() const { return *_textField; }

private:
    std::unique_ptr<platform::TextField> _textField;
    int _viewType = 0;
    platform::ListenerId _listener = 0;
};

}  // namespace qw
