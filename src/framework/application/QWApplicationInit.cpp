/*
 * Configures the current stage, then creates the frame counter, the application info and the
 * screen metrics in that order. A stage must already exist, or construction throws before anything
 * is changed.
 */
#include "framework/application/QWApplicationInit.h"

#include <stdexcept>

#include "platform/Stage.h"

namespace qw {

QWApplicationInit::QWApplicationInit(const std::string& name, const std::string& version, double fps,
                                     int baseWidth, int baseHeight, bool scaleToScreen, int scalePriority) {
    platform::Stage* stage = platform::Stage::current();
    if (stage == nullptr) throw std::logic_error("QWApplicationInit: no stage");
    stage->scaleMode = "noScale";
    stage->align = "topLeft";
    stage->frameRate = fps;
    _fps = std::make_unique<QWFPS>();
    setApplicationInfo(name, version, fps, baseWidth, baseHeight, scaleToScreen, scalePriority);
    testScreen();
}

QWApplicationInit::~QWApplicationInit() = default;

void QWApplicationInit::setApplicationInfo(const std::string& name, const std::string& version, double fps,
                                           int baseWidth, int baseHeight, bool scaleToScreen, int scalePriority) {
    // The new info is built before the old one is destroyed, so on a repeated call access() moves
    // straight to the new object.
    _applicationInfo = std::make_unique<QWApplicationInfo>(name, version, fps, baseWidth, baseHeight,
                                                           scaleToScreen, scalePriority);
}

void QWApplicationInit::testScreen() {
    // A repeated call measures again with the same object, so handlers connected to its
    // screenResized signal are kept.
    if (!_screenInfo) _screenInfo = std::make_unique<QWScreenInfo>();
    _screenInfo->testScreen();
}

}  // namespace qw
