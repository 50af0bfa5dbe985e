/*
 * Turns SDL's joystick and game-controller events into signals on one Joystick object per open
 * pad. handleEvent opens a pad on an added event, stores it in a shared map and announces it
 * through onConnect; later input events look the pad up there and dispatch on its signals. The SDL
 * interface a pad was opened with decides which button and axis events it answers to. A removed
 * event takes the pad out, tells its listeners and destroys the object. Listeners of onConnect
 * must be in place before the first events are handled, or they miss the pads already plugged in.
 */
#include "platform/Joystick.h"

#include <SDL.h>

#include <map>
#include <memory>

namespace platform {

namespace {

// SDL axes run from -32768 to 32767, so this divisor makes the positive end exactly 1.
constexpr double AXIS_SCALE = 32767.0;  // SDL axis units per full deflection

// Controller buttons in the numbering the pad maps expect: the named roles on their canonical
// numbers, the rest on free numbers so none of them reads as a named role.
int buttonFromController(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return 0;
        case SDL_CONTROLLER_BUTTON_B: return 1;
        case SDL_CONTROLLER_BUTTON_X: return 2;
        case SDL_CONTROLLER_BUTTON_Y: return 3;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return 4;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return 5;
        case SDL_CONTROLLER_BUTTON_BACK: return 6;
        case SDL_CONTROLLER_BUTTON_START: return 7;
        case SDL_CONTROLLER_BUTTON_GUIDE: return 8;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return 9;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return 10;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return 11;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return 12;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return 13;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return 14;
        // Lands above the fixed numbers 0 to 14: SDL's button 15, for example, becomes 35.
        default: return 20 + button;
    }
}

// The clamp matters at the negative end: -32768 / 32767 is slightly below -1 and would break the
// [-1, 1] range promised to listeners.
double axisValue(int raw) {
    const double v = raw / AXIS_SCALE;
    return v < -1 ? -1 : (v > 1 ? 1 : v);
}

// At most one of the two handles is set, and it must be closed by hand because the struct has no
// destructor for it.
struct OpenPad {
    std::unique_ptr<Joystick> joystick;
    SDL_GameController* controller = nullptr;  // set when SDL knows the pad's layout
    SDL_Joystick* raw = nullptr;               // otherwise the bare joystick
};

// Keyed by instance ID, which stays with a pad while it is connected; a device index can shift as
// others come and go.
std::map<SDL_JoystickID, OpenPad>& pads() {
    static std::map<SDL_JoystickID, OpenPad> open;
    return open;
}

// Takes a device index, which is what added events carry in their which field; the other events
// carry the instance ID.
void connect(int deviceIndex, bool asController) {
    OpenPad pad;
    SDL_Joystick* joy = nullptr;
    if (asController) {
        pad.controller = SDL_GameControllerOpen(deviceIndex);
        if (pad.controller == nullptr) return;
        // This joystick belongs to the controller handle, so it is not stored in raw and not
        // closed separately.
        joy = SDL_GameControllerGetJoystick(pad.controller);
    } else {
        pad.raw = SDL_JoystickOpen(deviceIndex);
        if (pad.raw == nullptr) return;
        joy = pad.raw;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(joy);
    // SDL counts opens per device, so closing here gives back only the extra open and the stored
    // pad keeps working.
    if (pads().count(id) != 0) {  // already open: SDL reports a controller twice at start
        if (pad.controller != nullptr) SDL_GameControllerClose(pad.controller);
        if (pad.raw != nullptr) SDL_JoystickClose(pad.raw);
        return;
    }
    pad.joystick = std::make_unique<Joystick>();
    pad.joystick->id = id;
    const char* name = asController ? SDL_GameControllerName(pad.controller) : SDL_JoystickName(pad.raw);
    pad.joystick->name = name != nullptr ? name : "";
    // Taken before the move empties pad; the object sits on the heap, so its address stays the
    // same inside the map.
    Joystick* joystick = pad.joystick.get();
    pads().emplace(id, std::move(pad));
    Joystick::onConnect().dispatch(joystick);
}

// SDL can report one removal through both interfaces; the second call finds no entry and does
// nothing.
void disconnect(SDL_JoystickID id) {
    auto it = pads().find(id);
    if (it == pads().end()) return;
    // Moved out and erased before the dispatch, so listeners already see the pad gone from the
    // map, yet the Joystick lives until this function returns.
    OpenPad pad = std::move(it->second);
    pads().erase(it);
    pad.joystick->onDisconnect.dispatch();
    if (pad.controller != nullptr) SDL_GameControllerClose(pad.controller);
    if (pad.raw != nullptr) SDL_JoystickClose(pad.raw);
}

// The open pad for an event, when the event comes through the interface it was opened with.
Joystick* find(SDL_JoystickID id, bool fromController) {
    auto it = pads().find(id);
    if (it == pads().end()) return nullptr;
    // A pad opened as a controller also sends plain joystick events; refusing those here keeps one
    // press from being dispatched twice.
    if ((it->second.controller != nullptr) != fromController) return nullptr;
    return it->second.joystick.get();
}

}  // namespace

Signal1<Joystick*>& Joystick::onConnect() {
    static Signal1<Joystick*> s;
    return s;
}

void Joystick::start() {
    // SDL counts subsystem starts, so the check keeps a repeated call from adding another.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
}

bool Joystick::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            connect(event.cdevice.which, true);
            return true;
        case SDL_JOYDEVICEADDED:
            // Pads SDL knows as controllers come through SDL_CONTROLLERDEVICEADDED as well.
            if (!SDL_IsGameController(event.jdevice.which)) connect(event.jdevice.which, false);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            disconnect(event.cdevice.which);
            return true;
        case SDL_JOYDEVICEREMOVED:
            disconnect(event.jdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (Joystick* j = find(event.cbutton.which, true)) {
                const int button = buttonFromController(event.cbutton.button);
                (event.type == SDL_CONTROLLERBUTTONDOWN ? j->onButtonDown : j->onButtonUp).dispatch(button);
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (Joystick* j = find(event.caxis.which, true)) j->onAxisMove.dispatch(event.caxis.axis, axisValue(event.caxis.value));
            return true;
        // Bare joysticks pass SDL's own button index through unchanged, since their layout is
        // unknown.
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            if (Joystick* j = find(event.jbutton.which, false))
                (event.type == SDL_JOYBUTTONDOWN ? j->onButtonDown : j->onButtonUp).dispatch(event.jbutton.button);
            return true;
        case SDL_JOYAXISMOTION:
            if (Joystick* j = find(event.jaxis.which, false)) j->onAxisMove.dispatch(event.jaxis.axis, axisValue(event.jaxis.value));
            return true;
        case SDL_JOYHATMOTION:
            if (Joystick* j = find(event.jhat.which, false)) j->onHatMove.dispatch(event.jhat.hat, event.jhat.value);
            return true;
        case SDL_JOYBALLMOTION:
            // Balls only exist on the joystick interface, whichever interface the pad was opened with.
            if (Joystick* j = find(event.jball.which, true)) j->onTrackballMove.dispatch(event.jball.ball, event.jball.xrel);
            else if (Joystick* k = find(event.jball.which, false)) k->onTrackballMove.dispatch(event.jball.ball, event.jball.xrel);
            return true;
        // Recognised as controller events and reported as handled, but no signal carries them.
        case SDL_CONTROLLERTOUCHPADDOWN:
        case SDL_CONTROLLERTOUCHPADMOTION:
        case SDL_CONTROLLERTOUCHPADUP:
        case SDL_CONTROLLERSENSORUPDATE:
        case SDL_CONTROLLERDEVICEREMAPPED:
            return true;
        default:
            return false;
    }
}

}  // namespace platform
