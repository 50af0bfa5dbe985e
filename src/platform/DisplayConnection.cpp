#include "platform/DisplayConnection.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {
// Xlib's handler type, without Xlib's headers: the game does not link Xlib, SDL loads it.
using IOErrorHandler = int (*)(void* display);
using SetIOErrorHandler = IOErrorHandler (*)(IOErrorHandler);

int onIOError(void*) { DisplayConnection::lost(); }
}  // namespace

void DisplayConnection::watch() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
    // Only a library already in the process is taken; its handler setting is process-wide.
    void* xlib = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (xlib == nullptr) return;
    if (auto set = reinterpret_cast<SetIOErrorHandler>(::dlsym(xlib, "XSetIOErrorHandler"))) set(&onIOError);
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
