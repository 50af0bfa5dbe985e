#pragma once
// The stage: window size, pointer position, display state, and the root display container.
//
// Each frame the "enterFrame" event goes first to the stage's own listeners (in the order they
// were added), then through the display tree from the root container, each container before its
// children, children in display order.
#include <functional>
#include <memory>
#include <string>

#include "platform/Sprite.h"

namespace platform {

class Stage : public DisplayObjectContainer {
public:
    Stage(int width, int height);
    ~Stage() override;

    static Stage* current();  // the one stage, or null before the application made it

    int stageWidth() const { return _width; }
    int stageHeight() const { return _height; }
    double mouseX() const { return _mouseX; }
    double mouseY() const { return _mouseY; }

    double frameRate = 60;
    std::string scaleMode = "noScale";
    std::string align = "topLeft";

    // "normal", "fullScreen" or "fullScreenInteractive".
    const std::string& displayState() const { return _displayState; }
    void setDisplayState(const std::string& state);

    // The root display container every game object is added to (the document's parent).
    Sprite& root() { return *_root; }

    // The object a pointer event at a stage point goes to: the topmost one there that takes
    // pointer events, else the root (empty space belongs to the root, so its listeners hear
    // every pointer event).
    DisplayObject& pointerTarget(const Point& stagePoint);

    // Called by the application (and tests) to feed the stage.
    void setSize(int width, int height);      // dispatches "resize" when the size changed
    void setMousePosition(double x, double y);
    void dispatchEnterFrame();

    // Hooks the application installs to carry display-state changes to the window.
    std::function<void(const std::string&)> onDisplayStateRequest;

private:
    int _width, _height;
    double _mouseX = 0, _mouseY = 0;
    std::string _displayState = "normal";
    std::unique_ptr<Sprite> _root;
};

}  // namespace platform
