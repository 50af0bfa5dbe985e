#pragma once
// The base of every screen and its contract with the content system: the screen builds its
// display in makeContent, runs in update, reports setupCompleted when it may be uncovered and
// asks for the next screen with nextScreenChosen. It must do nothing after asking: on an
// immediate switch it has already been destroyed (though not yet freed) when the dispatch returns.
#include <string>
#include <vector>

#include "platform/Signal.h"

namespace qw {

class QWContentScreen {
public:
    using Options = std::vector<int>;

    QWContentScreen();
    virtual ~QWContentScreen();
    QWContentScreen(const QWContentScreen&) = delete;
    QWContentScreen& operator=(const QWContentScreen&) = delete;

    platform::Signal0 setupCompleted;
    platform::Signal2<std::string, Options> nextScreenChosen;

    virtual void makeContent();
    virtual void addEventHandling();
    virtual void removeEventHandling();
    // A screen's own destroy releases its views and systems, then calls this one last.
    virtual void destroy();
    virtual void update();
};

}  // namespace qw
