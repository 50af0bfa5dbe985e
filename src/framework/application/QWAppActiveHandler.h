#pragma once
// Whether the window is active; only the game's frame listener consults it.
#include "platform/EventDispatcher.h"

namespace platform {
class Stage;
}

namespace qw {

class QWAppActiveHandler {
public:
    QWAppActiveHandler();  // listens to the current stage
    explicit QWAppActiveHandler(platform::Stage& stage);
    virtual ~QWAppActiveHandler();
    QWAppActiveHandler(const QWAppActiveHandler&) = delete;
    QWAppActiveHandler& operator=(const QWAppActiveHandler&) = delete;

    bool appIsActive = true;

    virtual void addEventHandling();
    virtual void onActivate(platform::Event& event);
    virtual void onDeactivate(platform::Event& event);

private:
    platform::Stage* _stage;
    platform::ListenerId _deactivateListener = 0;
    platform::ListenerId _activateListener = 0;
};

}  // namespace qw
