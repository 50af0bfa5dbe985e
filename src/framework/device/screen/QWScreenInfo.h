#pragma once
// Turns the stage size into the numbers every view draws with: the scale ratio from design
// units to pixels and the visible screen in both. Recomputed on every stage "resize", each time
// followed by one screenResized dispatch.
#include "platform/EventDispatcher.h"
#include "platform/Geometry.h"
#include "platform/Signal.h"

namespace platform {
class Stage;
}

namespace qw {

class QWScreenInfo {
public:
    // Listens to the given stage (the current one by default). Measures nothing until testScreen.
    QWScreenInfo();
    explicit QWScreenInfo(platform::Stage& stage);
    virtual ~QWScreenInfo();
    QWScreenInfo(const QWScreenInfo&) = delete;
    QWScreenInfo& operator=(const QWScreenInfo&) = delete;

    static QWScreenInfo* access() { return _access; }

    platform::Signal0 screenResized;
    double scaleRatio = 1;        // pixels per design unit used for all drawing
    double actualScaleRatio = 1;  // the ratio the scale priority picked
    double actualScaleRatioX = 1;
    double actualScaleRatioY = 1;
    platform::Rectangle localScreenRect;   // the visible screen in design units
    platform::Rectangle actualScreenRect;  // the visible screen in pixels
    double width = 0;   // stage pixels
    double height = 0;  // stage pixels

    // Measures the stage and recomputes everything; dispatches nothing. A stage with no area
    // (a minimised window) keeps the previous metrics. Returns whether it measured.
    virtual bool testScreen();
    virtual void calculateRects();
    virtual void onScreenResize(platform::Event& event);

protected:
    virtual void addEventHandling();

private:
    platform::Stage* _stage;
    platform::ListenerId _resizeListener = 0;
    static QWScreenInfo* _access;
};

}  // namespace qw
