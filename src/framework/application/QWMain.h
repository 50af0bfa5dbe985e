#pragma once
// The framework root: stage set-up, the activity flag, the frame clock and the one frame
// listener that drives the whole application.
#include <memory>
#include <string>

#include "framework/application/QWAppActiveHandler.h"
#include "framework/application/QWAppBase.h"
#include "framework/application/QWApplicationInit.h"
#include "framework/time/UpdateTime.h"
#include "platform/Sprite.h"

namespace qw {

class QWDebugPanel;

class QWMain : public platform::Sprite {
public:
    // host: the container this object joins before anything else is set up (the root display
    // container for the document object), so that later children of that container come after it.
    // A virtual call from here cannot reach a subclass, so the subclass runs addAppBase() itself
    // at the end of its own constructor.
    QWMain(platform::DisplayObjectContainer* host, const std::string& name, const std::string& version, double fps,
           int baseWidth, int baseHeight, bool scaleToScreen, int scalePriority);
    ~QWMain() override;

    virtual void addAppBase();
    virtual void addDebugUtils();
    virtual void startUpdate();
    virtual void onStageEnterFrame(platform::Event& event);

    QWAppBase* appBase() const { return _appBase.get(); }
    QWAppActiveHandler& appActiveHandler() { return *_qwAppActiveHandler; }

protected:
    std::unique_ptr<QWApplicationInit> _qwApplicationInit;
    std::unique_ptr<QWAppBase> _appBase;
    std::unique_ptr<UpdateTime> _updateTime;
    std::unique_ptr<QWAppActiveHandler> _qwAppActiveHandler;

private:
    std::unique_ptr<QWDebugPanel> _debugPanel;
    platform::ListenerId _enterFrameListener = 0;
};

}  // namespace qw
