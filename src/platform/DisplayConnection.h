#pragma once
// The connection to the X display, when SDL draws through X11. Xlib ends the process with
// exit() when that connection breaks (the server ends, the session logs out, forwarding
// drops), from inside whichever call noticed. The game ends instead the way every refusal
// ends: "Error : display connection lost" and status -1.
namespace platform {

class DisplayConnection {
public:
    DisplayConnection() = delete;

    static constexpr const char* LOST_MESSAGE = "display connection lost";

    // Makes a write to a closed connection fail instead of ending the process by SIGPIPE, so a
    // lost display always reaches lost(). Process-wide; call it before SDL opens the display.
    static void ignoreBrokenPipes();

    // Takes over Xlib's handling of a lost connection; nothing happens on any other video
    // driver. Call it once the window exists (SDL has opened the display by then).
    static void watch();
    // What happens when the connection is lost: the message, then the process ends at once.
    [[noreturn]] static void lost();
};

}  // namespace platform
