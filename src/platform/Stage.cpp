#include "platform/Stage.h"

#include <stdexcept>
#include <utility>

namespace platform {

namespace {
Stage* gCurrent = nullptr;

const std::string kEnterFrame = EventType::ENTER_FRAME;

// Pre-order walk: each container before its children, children in display order. Only objects
// listening for enterFrame are kept.
void collectTree(DisplayObject* object, std::vector<std::pair<DisplayObject*, std::weak_ptr<const bool>>>& out) {
    if (object->hasEventListener(kEnterFrame)) out.emplace_back(object, object->aliveToken());
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(object))
        for (DisplayObject* child : container->children()) collectTree(child, out);
}
}  // namespace

Stage::Stage(int width, int height) : _width(width), _height(height), _root(std::make_unique<Sprite>()) {
    _root->name = "root";
    addChild(_root.get());
    gCurrent = this;
}

Stage::~Stage() {
    if (gCurrent == this) gCurrent = nullptr;
    // The root leaves first so that it never points back at a half-destroyed stage.
    removeChild(_root.get());
}

Stage* Stage::current() { return gCurrent; }

void Stage::setDisplayState(const std::string& state) {
    if (state != "normal" && state != "fullScreen" && state != "fullScreenInteractive")
        throw std::invalid_argument("unknown display state \"" + state + "\"");
    _displayState = state;
    if (onDisplayStateRequest) onDisplayStateRequest(state);
}

void Stage::setSize(int width, int height) {
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    Event event(EventType::RESIZE);
    dispatchEvent(event);
}

void Stage::setMousePosition(double x, double y) {
    _mouseX = x;
    _mouseY = y;
}

DisplayObject& Stage::pointerTarget(const Point& stagePoint) {
    DisplayObject* hit = hitTestPointer(stagePoint);
    return hit != nullptr ? *hit : root();
}

void Stage::dispatchEnterFrame() {
    Event event(EventType::ENTER_FRAME);
    event.target = this;
    event.currentTarget = this;
    dispatchEventHere(event);

    // The tree is fixed before any listener runs; objects destroyed or taken off the stage by a
    // listener on the way do not hear this frame's event.
    std::vector<std::pair<DisplayObject*, std::weak_ptr<const bool>>> order;
    for (DisplayObject* child : children()) collectTree(child, order);
    for (auto& [object, token] : order) {
        if (token.expired() || object->stage() != this) continue;
        event.target = object;
        event.currentTarget = object;
        object->dispatchEventHere(event);
    }
}

}  // namespace platform
