#pragma once
// The process's application: the folder's lock, the window and application configuration, the
// event loop, and the document object created before the loop's first frame. The lock, the
// application and the document belong to the run, not to static destruction: close() tears
// them down in order, and a process ended by exit() leaves them alone.
#include <memory>

#include "platform/Application.h"

namespace game {

class DocumentClass;

class ApplicationMain {
public:
    static platform::ApplicationConfig config;

    // Builds the configuration and runs the application; returns the exit status.
    static int main();
    // The configuration record main() runs with.
    static platform::ApplicationConfig makeConfig();
    // Takes the folder's lock, then opens the application and starts the game without running
    // the loop, for a caller that steps the frames itself; close() ends what open() started. A
    // second copy in the folder is refused before any window opens.
    static platform::Application& open();
    static void close();
    // Creates the application and its window, starts the game, runs the event loop.
    static int create();
    // Nothing is preloaded: starts at once.
    static void init();
    // Creates the document object, then announces the window's state to the stage.
    static void start();

    static DocumentClass* document();

private:
    // Ends the run in order: the game, the statistics worker, the window and SDL, then the lock.
    static void teardown();
};

}  // namespace game
