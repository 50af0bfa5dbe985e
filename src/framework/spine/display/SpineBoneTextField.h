#pragma once
#include <memory>
#include <optional>
#include <string>

#include "framework/display/RootLayers.h"
#include "platform/Geometry.h"
#include "platform/TextField.h"

namespace platform {
class Sprite;
class Bitmap;
class DisplayObject;
}  // namespace platform

namespace qw {

class Skeleton;
class Bone;

// Text pinned to a skeleton bone. In the bitmap mode (the usual one) the text is laid out at
// screen resolution and drawn once per setText into a bitmap, which then only follows the bone
// (its whole transform, skew included, and alpha) every frame. In the direct mode the text
// field itself is shown. Either stands in a holder on the root display container: the holder
// takes the bone's position, rotation and scales, two objects inside it the bone's skew.
class SpineBoneTextField {
public:
    // A bone name the skeleton lacks gives the root container bone. The text goes on top of
    // the given slot of the root container.
    SpineBoneTextField(const std::string& boneName, Skeleton& skeleton, int backgroundColour = 0,
                       int verticalPaddingRemoval = 0, RootSlot slot = RootSlot::Interface);
    virtual ~SpineBoneTextField();
    SpineBoneTextField(const SpineBoneTextField&) = delete;
    SpineBoneTextField& operator=(const SpineBoneTextField&) = delete;

    virtual void addEventHandling() {}
    virtual void removeEventHandling() {}
    virtual void updatePosition();
    virtual void destroy();
    virtual bool get_visible() const;
    virtual bool set_visible(bool value);
    // Without a format set first, the text field's own format is used.
    virtual void setText(const std::string& text);
    virtual void resizeToScreen();
    // The format at design size (its size in design units).
    virtual void setFormat(const platform::TextFormat& format);
    // The format last set, at design size; the text may be drawn smaller (shrinkToFit).
    const std::optional<platform::TextFormat>& format() const { return _defaultTextFormat; }
    // The box in design units, centred on the bone.
    virtual void setSize(int width, int height);
    // The box's top-left corner relative to the bone, in design units.
    virtual void setCentre(int x, int y);
    virtual void bringToFront();

    bool visible() const { return get_visible(); }
    platform::Bitmap* textBitmap() const { return _textBitmap.get(); }
    // The holder on the root container (null after destroy).
    platform::DisplayObject* onScreenObject() const { return _onScreenObject; }
    const platform::Point& centre() const { return _centre; }

    platform::TextField* textField = nullptr;
    // When set, a text that would not fit its box is set smaller, only as far as it must: one
    // wider than the box inside its margins, or a line taller than the box (a font with a tall
    // line, the Japanese one, would lose the foot of its letters). Worked out again at every
    // setText and resize, from the format's own size.
    bool shrinkToFit = false;
    double scaleX = 1;
    double scaleY = 1;
    std::string boneName;

protected:
    enum class Mode { Bitmap, Direct };
    // For texts that stand on the root container themselves (the direct mode).
    SpineBoneTextField(const std::string& boneName, Skeleton& skeleton, int backgroundColour,
                       int verticalPaddingRemoval, Mode mode, RootSlot slot = RootSlot::Interface);

    virtual void addSprite();
    virtual void addTextField();
    virtual void addTextFieldBitmap();

private:
    void build(Mode mode);
    void fitInBox(const std::string& text);

    // Puts the shown object (bitmap or field) in the holder and the holder on the root.
    void show(platform::DisplayObject& content);

    Bone* _bone = nullptr;
    std::unique_ptr<platform::Sprite> _sprite;
    std::unique_ptr<platform::Sprite> _holder;     // on the root: position, rotation, scales, alpha
    std::unique_ptr<platform::Sprite> _skewOuter;  // in the holder; with _skewInner, the skew
    std::unique_ptr<platform::Sprite> _skewInner;
    Skeleton* _skeleton;
    std::weak_ptr<const bool> _skeletonAlive;
    std::unique_ptr<platform::Bitmap> _textBitmap;
    std::unique_ptr<platform::TextField> _textFieldOwner;
    platform::Point _centre;
    platform::DisplayObject* _onScreenObject = nullptr;
    std::optional<platform::TextFormat> _defaultTextFormat;
    RootSlot _rootSlot;
    int _backgroundColour;
    int _verticalPaddingRemoval;
    int _width = 50;
    int _height = 50;
    bool _destroyed = false;
};

}  // namespace qw
