#pragma once
#include <memory>
#include <string>

#include "framework/display/RootLayers.h"
#include "platform/Event.h"
#include "platform/Signal.h"

namespace platform {
class Sprite;
}

namespace qw {

class Skeleton;
class Bone;
class Attachment;

// An invisible clickable polygon on the root display container, shaped by a bounding box of a
// skeleton and following that box's bone: its whole transform, skew included. The signals carry
// the name given at construction, so one handler can serve several areas.
class SpineBoneHitArea {
public:
    // The name is the bounding box's slot name. A name with no bounding box, or a bounding box
    // whose slot the skeleton lacks, is refused: std::runtime_error
    // "<file>: hit area '<name>': <what is wrong>". The area goes on top of the given slot of
    // the root container.
    SpineBoneHitArea(const std::string& attachmentName, Skeleton& skeleton, RootSlot slot = RootSlot::Interface);
    virtual ~SpineBoneHitArea();
    SpineBoneHitArea(const SpineBoneHitArea&) = delete;
    SpineBoneHitArea& operator=(const SpineBoneHitArea&) = delete;

    // Null after destroy.
    virtual platform::Sprite* getSprite() const { return _destroyed ? nullptr : _sprite.get(); }
    // Places the polygon on the bone's global transform times the screen scale. Call it every
    // frame after the skeleton's updatePosition.
    virtual void updatePosition();
    virtual void destroy();
    virtual bool get_visible() const;
    virtual bool set_visible(bool value);
    virtual void bringToFront();

    bool visible() const { return get_visible(); }

    platform::Signal<const std::string&> clicked;
    platform::Signal<const std::string&> rolledOver;
    platform::Signal<const std::string&> rolledOut;
    std::string attachmentName;

protected:
    virtual void addEventHandling();
    virtual void removeEventHandling();
    virtual void onRolledOut(platform::Event& event);
    virtual void onRolledOver(platform::Event& event);
    virtual void onClick(platform::Event& event);
    virtual void addSprite();

private:
    // Shear changes smaller than this keep the polygon as drawn (no visible difference).
    static constexpr double SHEAR_REDRAW_STEP = 1e-9;

    // The bounding box in the sprite's space, sheared.
    void drawArea(double shear);

    Bone* _bone = nullptr;
    std::unique_ptr<platform::Sprite> _sprite;
    std::weak_ptr<const bool> _skeletonAlive;
    Attachment* _attachment = nullptr;
    RootSlot _rootSlot;
    double _drawnShear = 0;
    bool _mouseOver = false;
    bool _destroyed = false;
    platform::ListenerId _clickListener = 0;
    platform::ListenerId _overListener = 0;
    platform::ListenerId _outListener = 0;
};

}  // namespace qw
