#pragma once
// A platform text field placed like any display object: it follows its global record, scaled
// from design units to pixels, and sits on the root display container.
#include <memory>
#include <string>

#include "framework/display/QWObject.h"
#include "platform/TextField.h"

namespace qw {

class QWTextField : public QWObject {
public:
    // Adds the field to the root display container: on top for depth -1, else at that child
    // index (an index past the last child puts it on top). Needs the stage.
    explicit QWTextField(const platform::TextFormat& format, int depth = -1);
    ~QWTextField() override;

    void updatePosition() override;
    void destroy() override;

    // The height is kept; the field is one unit taller so descenders are not cut.
    virtual void setSize(int width, int height);
    virtual double getHeight() const;
    virtual double getWidth() const;
    virtual void setText(const std::string& text);
    virtual void showBackground();

    // The platform field, null after destroy.
    platform::TextField* textField() const { return _textfield.get(); }

private:
    std::unique_ptr<platform::TextField> _textfield;
    int _textFieldHeight = 0;
};

}  // namespace qw
