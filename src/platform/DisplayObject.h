#pragma once
// Retained display list. Containers hold non-owning pointers to their children: each object
// is owned by whoever made it (a unique_ptr in a game object) and leaves its parent when it is
// destroyed; a destroyed container leaves its children parentless.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/EventDispatcher.h"
#include "platform/Geometry.h"

struct SDL_Renderer;

namespace platform {

class DisplayObjectContainer;
class Stage;
class RenderContext;

class DisplayObject : public EventDispatcher {
public:
    DisplayObject() = default;
    ~DisplayObject() override;

    // Placement in the parent's space: pixels, degrees, multipliers.
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    double rotation = 0;  // degrees, clockwise (y down)
    double alpha = 1;
    bool visible = true;
    bool mouseEnabled = true;
    std::string name;

    DisplayObjectContainer* parent() const { return _parent; }
    Stage* stage() const;  // the stage when this object is on the display list, else null

    Matrix localMatrix() const;
    Matrix concatenatedMatrix() const;  // local space -> stage pixels
    Point globalToLocal(const Point& stagePoint) const;
    Point localToGlobal(const Point& localPoint) const;

    // Runs this object's listeners, then (for bubbling events) those of each parent up to the stage.
    void dispatchEvent(Event& event);

    // Draws this object (and its children) with the given parent transform and alpha.
    virtual void render(RenderContext& ctx, const Matrix& parentMatrix, double parentAlpha);

    // The deepest object under a stage point that takes pointer events, or null.
    virtual DisplayObject* hitTestPointer(const Point& stagePoint);

    // Expires when this object is destroyed: lets a dispatch that outlives a listener's side
    // effects skip objects destroyed along the way.
    std::weak_ptr<const bool> aliveToken() const { return _alive; }

protected:
    friend class DisplayObjectContainer;
    DisplayObjectContainer* _parent = nullptr;

private:
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

class DisplayObjectContainer : public DisplayObject {
public:
    ~DisplayObjectContainer() override;

    // Adding a child that already has a parent moves it: to the top of this container.
    DisplayObject* addChild(DisplayObject* child);
    // Inserts at index 0..numChildren; an index past the top clamps to the top. Throws
    // std::out_of_range for a negative index, and std::invalid_argument for a null child or one
    // that would contain this container.
    DisplayObject* addChildAt(DisplayObject* child, int index);
    // Removing an object that is not a child does nothing and returns null.
    DisplayObject* removeChild(DisplayObject* child);
    DisplayObject* removeChildAt(int index);  // throws std::out_of_range for a bad index
    void removeChildren();
    int getChildIndex(const DisplayObject* child) const;  // -1 when not a child
    void setChildIndex(DisplayObject* child, int index);  // clamps and throws like addChildAt
    DisplayObject* getChildAt(int index) const;           // throws std::out_of_range
    int numChildren() const { return static_cast<int>(_children.size()); }
    bool contains(const DisplayObject* object) const;  // itself or any descendant
    const std::vector<DisplayObject*>& children() const { return _children; }

    void render(RenderContext& ctx, const Matrix& parentMatrix, double parentAlpha) override;
    DisplayObject* hitTestPointer(const Point& stagePoint) override;

protected:
    // Children drawn back to front with this container's own matrix and alpha.
    void renderChildren(RenderContext& ctx, const Matrix& matrix, double alpha);

private:
    std::vector<DisplayObject*> _children;
};

}  // namespace platform
