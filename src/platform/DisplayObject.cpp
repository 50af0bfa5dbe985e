/*
 * Keeps the display tree and walks it for placement, events, drawing and hit tests. A link is held
 * twice, in the container's list and in the child's parent pointer, and edits to the tree change
 * both. Drawing passes matrix and alpha down from parent to child, while coordinate conversion and
 * event dispatch climb the parent pointers. Children are stored back to front, so drawing runs up
 * the list and hit testing runs down it.
 */
#include "platform/DisplayObject.h"

#include <algorithm>
#include <numbers>
#include <stdexcept>
#include <utility>

#include "platform/Stage.h"

namespace platform {

// ---- DisplayObject ----

DisplayObject::~DisplayObject() {
    // Drops the parent's raw pointer to this object, which would otherwise dangle.
    if (_parent != nullptr) _parent->removeChild(this);
}

Stage* DisplayObject::stage() const {
    const DisplayObject* top = this;
    while (top->_parent != nullptr) top = top->_parent;
    // A detached tree has some other object at its root, so the cast gives null.
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(top));
}

Matrix DisplayObject::localMatrix() const {
    Matrix m;
    // The order matters: with scaleX 2, rotation 90 and x 10, the local point (3, 0) becomes (6,
    // 0), then (0, 6), then (10, 6).
    m.scale(scaleX, scaleY);
    if (rotation != 0) m.rotate(rotation * std::numbers::pi / 180.0);
    m.translate(x, y);
    return m;
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = localMatrix();
    // Nearest parent first, so each step leads one space further out.
    for (const DisplayObject* p = _parent; p != nullptr; p = p->_parent) m.concat(p->localMatrix());
    return m;
}

Point DisplayObject::globalToLocal(const Point& stagePoint) const {
    Matrix m = concatenatedMatrix();
    m.invert();
    return m.transformPoint(stagePoint);
}

Point DisplayObject::localToGlobal(const Point& localPoint) const {
    return concatenatedMatrix().transformPoint(localPoint);
}

void DisplayObject::dispatchEvent(Event& event) {
    event.target = this;
    // The propagation path is fixed before any listener runs; objects destroyed by a listener
    // on the way are skipped.
    std::vector<std::pair<DisplayObject*, std::weak_ptr<const bool>>> path;
    path.emplace_back(this, aliveToken());
    if (event.bubbles)
        for (DisplayObject* p = _parent; p != nullptr; p = p->_parent) path.emplace_back(p, p->aliveToken());

    auto* mouse = dynamic_cast<MouseEvent*>(&event);
    for (auto& [object, token] : path) {
        // The token must be checked before the raw pointer is used; being weak, it does not keep
        // the object alive.
        if (token.expired()) continue;
        event.currentTarget = object;
        // Worked out just before each object's listeners run, so it follows any move made by
        // earlier ones.
        if (mouse != nullptr) {
            const Point local = object->globalToLocal(Point(mouse->stageX, mouse->stageY));
            mouse->localX = local.x;
            mouse->localY = local.y;
        }
        object->dispatchEventHere(event);
    }
}

void DisplayObject::render(RenderContext&, const Matrix&, double) {}

DisplayObject* DisplayObject::hitTestPointer(const Point&) { return nullptr; }

// ---- DisplayObjectContainer ----

DisplayObjectContainer::~DisplayObjectContainer() {
    // A child destroyed later would otherwise call removeChild on a container that is gone.
    for (DisplayObject* child : _children) child->_parent = nullptr;
    _children.clear();
}

DisplayObject* DisplayObjectContainer::addChild(DisplayObject* child) {
    if (child != nullptr && child->_parent == this) return addChildAt(child, numChildren() - 1);
    return addChildAt(child, numChildren());
}

DisplayObject* DisplayObjectContainer::addChildAt(DisplayObject* child, int index) {
    if (child == nullptr) throw std::invalid_argument("addChildAt: null child");
    if (child == this) throw std::invalid_argument("addChildAt: an object cannot contain itself");
    if (auto* asContainer = dynamic_cast<DisplayObjectContainer*>(child); asContainer && asContainer->contains(this))
        throw std::invalid_argument("addChildAt: an object cannot contain its own ancestor");
    // Re-adding an existing child counts it once: its own slot is free again.
    // An index past the top clamps to the top: callers count indexes that may not all be filled yet.
    const int limit = child->_parent == this ? numChildren() - 1 : numChildren();
    if (index < 0) throw std::out_of_range("addChildAt: index " + std::to_string(index) + " out of range");
    // With children A, B, C, adding A again at 3 clamps to 2 and gives B, C, A.
    index = std::min(index, limit);

    // The checks that throw come before this, so a refused call leaves both parents unchanged.
    if (child->_parent != nullptr) child->_parent->removeChild(child);
    _children.insert(_children.begin() + index, child);
    child->_parent = this;
    return child;
}

DisplayObject* DisplayObjectContainer::removeChild(DisplayObject* child) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return nullptr;
    _children.erase(it);
    child->_parent = nullptr;
    return child;
}

DisplayObject* DisplayObjectContainer::removeChildAt(int index) {
    return removeChild(getChildAt(index));
}

void DisplayObjectContainer::removeChildren() {
    std::vector<DisplayObject*> old;
    old.swap(_children);
    for (DisplayObject* child : old) child->_parent = nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    auto it = std::find(_children.begin(), _children.end(), child);
    return it == _children.end() ? -1 : static_cast<int>(it - _children.begin());
}

// The index is the child's final position: moving A to 1 in A, B, C gives B, A, C.
void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
    if (child == nullptr || child->_parent != this) throw std::invalid_argument("setChildIndex: not a child");
    addChildAt(child, index);
}

DisplayObject* DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren())
        throw std::out_of_range("getChildAt: index " + std::to_string(index) + " out of range");
    return _children[static_cast<std::size_t>(index)];
}

// Climbs from the object instead of searching downwards, so the cost depends on depth, not on the
// number of children; null gives false.
bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (const DisplayObject* o = object; o != nullptr; o = o->_parent)
        if (o == this) return true;
    return false;
}

void DisplayObjectContainer::render(RenderContext& ctx, const Matrix& parentMatrix, double parentAlpha) {
    // Alphas multiply down the tree: 0.5 inside 0.5 draws at 0.25. At zero the whole subtree is
    // skipped.
    const double a = parentAlpha * alpha;
    if (!visible || a <= 0) return;
    Matrix m = localMatrix();
    m.concat(parentMatrix);
    renderChildren(ctx, m, a);
}

// Both arguments already include this container's own placement and alpha; applying them again
// here would count them twice.
void DisplayObjectContainer::renderChildren(RenderContext& ctx, const Matrix& matrix, double alpha) {
    // Index loop: drawing never changes the list, but stays in bounds if it did.
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->render(ctx, matrix, alpha);
}

// The last child is drawn in front, so it is asked first. The container never returns itself, and
// alpha is not consulted: children of a fully faded container can still be hit.
DisplayObject* DisplayObjectContainer::hitTestPointer(const Point& stagePoint) {
    if (!visible) return nullptr;
    for (auto it = _children.rbegin(); it != _children.rend(); ++it)
        if (DisplayObject* hit = (*it)->hitTestPointer(stagePoint)) return hit;
    return nullptr;
}

}  // namespace platform
