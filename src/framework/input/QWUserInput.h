#pragma once
// The input hub: per-player actions bound to keys and joypad buttons by the control map, aged
// once per frame, and the last kind of device used with a signal when it changes.
#include <memory>
#include <string>
#include <vector>

#include "framework/input/QWInputState.h"
#include "platform/Signal.h"

namespace pugi {
class xml_document;
}

namespace qw {

class QWKeyboardInput;
class QWJoypadInput;
class QWPointerInput;

class QWUserInput {
public:
    static constexpr int MOUSE = 0;
    static constexpr int KEYBOARD = 1;
    static constexpr int JOYPAD = 2;
    static constexpr int REQUIRED_ACTIONS = 9;  // ids 0 to 8 are polled by the game

    // A second hub made while one lives stays inert.
    QWUserInput(bool forceStateLists, bool useKeyboard, bool useJoypad, int maxPlayers = 1);
    virtual ~QWUserInput();
    QWUserInput(const QWUserInput&) = delete;
    QWUserInput& operator=(const QWUserInput&) = delete;

    virtual void init(bool forceStateLists, bool useKeyboard, bool useJoypad, int maxPlayers);
    virtual void update();
    virtual void startJoypadTracking();
    virtual void startKeyboardTracking();
    virtual void startPointerTracking();
    virtual QWInputState* _getInputState(int id, int player);
    // Throws std::runtime_error "<source>: <what>" for a map the game cannot run with.
    virtual void _mapControls(const pugi::xml_document& document, const std::string& source);
    virtual void mapInput(QWInputState& state, const std::string& device, int code, int bindingIndex,
                          double deadZone, bool useAutoFire);

    static void mapControls(const pugi::xml_document& document, const std::string& source = "control map");
    // Reads, parses and maps the control-map asset; errors name the file.
    static void loadControls(const std::string& relativePath);
    // Null for an id the player lacks, or without a hub.
    static QWInputState* getInputState(int id, int player = 0);
    static void setLastInputType(int type);
    static int getLastInputType();
    static platform::Signal1<int>& getLastInputTypeChangedSignal();
    // Updates run so far: lets a poller that runs several times a frame act on an edge once.
    static long long frame();
    static QWUserInput* instance() { return _instance; }

    QWKeyboardInput* keyboardInput() const { return _keyboardInput.get(); }
    QWJoypadInput* joypadInput() const { return _joypadInput.get(); }
    QWPointerInput* pointerInput() const { return _pointerInput.get(); }

private:
    static QWUserInput* _instance;

    platform::Signal1<int> _lastInputTypeChanged;
    int _lastInputType = MOUSE;
    int _oldLastInputType = MOUSE;
    std::vector<std::vector<std::unique_ptr<QWInputState>>> _inputStates;
    std::unique_ptr<QWKeyboardInput> _keyboardInput;
    int _maxPlayers = 1;
    std::unique_ptr<QWJoypadInput> _joypadInput;
    std::unique_ptr<QWPointerInput> _pointerInput;
    long long _frame = 0;
};

}  // namespace qw
