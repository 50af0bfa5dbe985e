#include "platform/DisplayConnection.h"

#include <SDL.h>
#include <dlfcn.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Only for Xlib's types: the game does not link Xlib, SDL loads it. Last, for its macros.
#include <X11/Xlib.h>

namespace platform {

namespace {
int onIOError(Display*) { DisplayConnection::lost(); }
}  // namespace

void DisplayConnection::ignoreBrokenPipes() {
    // A write to a display socket whose server has gone raises SIGPIPE in whichever thread
    // wrote, before Xlib sees the error and calls our handler; by default that ends the process
    // silently. Ignored, the write fails with EPIPE and Xlib reports the loss through onIOError.
    // Nothing the game writes to has a reader whose going away should end it, and the
    // statistics client asks curl to leave signals alone, so curl relies on this too.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, nullptr);
}

void DisplayConnection::watch() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
    // Only a library already in the process is taken; its handler setting is process-wide.
    void* xlib = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (xlib == nullptr) return;
    using SetIOErrorHandler = decltype(&XSetIOErrorHandler);
    if (auto set = reinterpret_cast<SetIOErrorHandler>(::dlsym(xlib, "XSetIOErrorHandler"))) {
        const XIOErrorHandler handler = &onIOError;
        set(handler);
    }
    ::dlclose(xlib);  // drops only the reference NOLOAD took
}

void DisplayConnection::lost() {
    // Nothing more can be drawn or closed on a dead connection, and unwinding to the frame loop
    // would leave Xlib's locks held. So the process ends here, without teardown: the save is
    // whole (it is only ever replaced by a rename, and a save runs from start to end between
    // two calls into the display), and the statistics worker never holds up an exit.
    std::printf("Error : %s\n", LOST_MESSAGE);
    std::fflush(stdout);
    std::_Exit(-1);
}

}  // namespace platform
