#include "framework/application/QWMain.h"

#include <stdexcept>

#include "framework/debug/QWDebugPanel.h"
#include "framework/display/RootLayers.h"
#include "framework/utils/SafeRelease.h"
#include "platform/Stage.h"

namespace qw {

namespace {
platform::Stage& currentStage() {
    platform::Stage* stage = platform::Stage::current();
    if (stage == nullptr) throw std::logic_error("QWMain: no stage");
    return *stage;
}
}  // namespace

QWMain::QWMain(platform::DisplayObjectContainer* host, const std::string& name, const std::string& version,
               double fps, int baseWidth, int baseHeight, bool scaleToScreen, int scalePriority) {
    if (host != nullptr) host->addChild(this);
    _qwApplicationInit = std::make_unique<QWApplicationInit>(name, version, fps, baseWidth, baseHeight,
                                                             scaleToScreen, scalePriority);
    _qwAppActiveHandler = std::make_unique<QWAppActiveHandler>();
    QWMain::startUpdate();
}

QWMain::~QWMain() {
    // The driver goes first: it may still reach the services below while it is torn down.
    _appBase.reset();
    SafeRelease::drain();
    if (platform::Stage* stage = platform::Stage::current())
        stage->removeEventListener(platform::EventType::ENTER_FRAME, _enterFrameListener);
}

void QWMain::addAppBase() {}

void QWMain::addDebugUtils() {
    _debugPanel = std::make_unique<QWDebugPanel>();
    addChild(_debugPanel.get());
}

void QWMain::startUpdate() {
    platform::Stage& stage = currentStage();
    // Added before the clock's listener, so the game updates before the step is measured.
    _enterFrameListener =
        stage.addEventListener(platform::EventType::ENTER_FRAME, [this](platform::Event& e) {
        onStageEnterFrame(e);
        RootLayers::keepOnTop();
        // Whatever the frame released from inside its own update goes now that the call returned.
        SafeRelease::drain();
    });
    _updateTime = std::make_unique<UpdateTime>();
    _updateTime->start(stage);
}

void QWMain::onStageEnterFrame(platform::Event&) {
    if (_appBase && _qwAppActiveHandler->appIsActive) _appBase->update();
}

}  // namespace qw
