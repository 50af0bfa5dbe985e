#include "framework/spine/display/SpineBoneHitArea.h"

#include <cmath>
#include <stdexcept>

#include "framework/spine/display/BonePlacement.h"
#include "framework/spine/display/SpineRoot.h"
#include "framework/spine/skeleton/Skeleton.h"
#include "platform/Sprite.h"

namespace qw {

SpineBoneHitArea::SpineBoneHitArea(const std::string& name, Skeleton& skeleton, RootSlot rootSlot)
    : attachmentName(name), _skeletonAlive(skeleton.aliveToken()), _rootSlot(rootSlot) {
    auto refuse = [&](const std::string& problem) {
        throw std::runtime_error(skeleton.sourceName() + ": hit area '" + name + "': " + problem);
    };
    _attachment = skeleton.findAttachment(name);
    if (_attachment == nullptr || _attachment->type != "boundingbox" || _attachment->points == nullptr) {
        refuse("no bounding box of that name");
    }
    if (_attachment->points->empty()) refuse("the bounding box has no vertices");
    auto* slot = dynamic_cast<Slot*>(_attachment->parent);
    if (slot == nullptr) refuse("no slot of that name holds the bounding box");
    _bone = dynamic_cast<Bone*>(slot->parent);
    if (_bone == nullptr) refuse("the slot hangs from no bone");
    addSprite();
    addEventHandling();
    updatePosition();
}

SpineBoneHitArea::~SpineBoneHitArea() { destroy(); }

void SpineBoneHitArea::addSprite() {
    _sprite = std::make_unique<platform::Sprite>();
    drawArea(0);
    _sprite->useHandCursor = true;
    _sprite->alpha = 0;  // never seen, still takes pointer events
    SpineRoot::addOnTop(*_sprite, _rootSlot);
}

void SpineBoneHitArea::drawArea(double shear) {
    platform::Graphics& g = _sprite->graphics();
    g.clear();
    g.beginFill(0x00FF00);
    const auto& points = *_attachment->points;
    // The file's y points up; the polygon is drawn in the bone's space with y down, sheared
    // there by the part of the bone's transform the sprite cannot hold.
    auto vertex = [&](const platform::Point& p) { return platform::Point(p.x - shear * p.y, -p.y); };
    const platform::Point first = vertex(points.front());
    g.moveTo(first.x, first.y);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const platform::Point v = vertex(points[i]);
        g.lineTo(v.x, v.y);
    }
    g.lineTo(first.x, first.y);
    g.endFill();
    _drawnShear = shear;
}

void SpineBoneHitArea::addEventHandling() {
    _clickListener = _sprite->addEventListener(platform::EventType::CLICK, [this](platform::Event& e) { onClick(e); });
    _overListener =
        _sprite->addEventListener(platform::EventType::MOUSE_OVER, [this](platform::Event& e) { onRolledOver(e); });
    _outListener =
        _sprite->addEventListener(platform::EventType::MOUSE_OUT, [this](platform::Event& e) { onRolledOut(e); });
}

void SpineBoneHitArea::removeEventHandling() {
    if (_sprite) {
        _sprite->removeEventListener(platform::EventType::CLICK, _clickListener);
        _sprite->removeEventListener(platform::EventType::MOUSE_OVER, _overListener);
        _sprite->removeEventListener(platform::EventType::MOUSE_OUT, _outListener);
    }
    clicked.removeAll();
    rolledOver.removeAll();
    rolledOut.removeAll();
}

void SpineBoneHitArea::onClick(platform::Event&) { clicked.dispatch(attachmentName); }

void SpineBoneHitArea::onRolledOver(platform::Event&) {
    if (_mouseOver) return;
    rolledOver.dispatch(attachmentName);
    _mouseOver = true;
}

void SpineBoneHitArea::onRolledOut(platform::Event&) {
    if (!_mouseOver) return;
    rolledOut.dispatch(attachmentName);
    _mouseOver = false;
}

void SpineBoneHitArea::updatePosition() {
    if (_destroyed || !_sprite || _skeletonAlive.expired() || !_bone->global.matrix) return;
    const platform::Matrix& m = *_bone->global.matrix;
    const double r = SpineRoot::scaleRatio();
    // Click areas and bone texts follow the bone's whole transform: position, rotation, both
    // scales, mirroring and skew. 13 of the 28 shipped click areas sit on bones that turn (the
    // settings cog once its panel opens), and a bone turned under an unevenly scaled parent
    // skews: placed by position, rotation and scale alone, its area leaves its picture.
    const BonePlacement p = BonePlacement::of(m);
    _sprite->x = m.tx * r;
    _sprite->y = m.ty * r;
    _sprite->rotation = p.rotation;
    _sprite->scaleX = p.scaleX * r;
    _sprite->scaleY = p.scaleY * r;
    // The sprite cannot skew: the shear goes into the polygon, redrawn only when it changes.
    if (std::abs(p.shear - _drawnShear) > SHEAR_REDRAW_STEP) drawArea(p.shear);
}

bool SpineBoneHitArea::get_visible() const { return !_destroyed && _sprite && _sprite->visible; }

bool SpineBoneHitArea::set_visible(bool value) {
    if (!_destroyed && _sprite) _sprite->visible = value;
    return get_visible();
}

void SpineBoneHitArea::bringToFront() {
    if (!_destroyed && _sprite) SpineRoot::addOnTop(*_sprite, _rootSlot);
}

void SpineBoneHitArea::destroy() {
    if (_destroyed || !_sprite) return;
    _destroyed = true;
    removeEventHandling();
    SpineRoot::remove(*_sprite);
    // The sprite itself lives until this object goes: destroy may run inside the sprite's own
    // click dispatch.
}

}  // namespace qw
