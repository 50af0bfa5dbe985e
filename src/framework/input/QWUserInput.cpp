/*
 * Ties the device layers to the actions the game polls. The constructor registers the hub and
 * creates the layers; mapping a control document then asks those layers for device states and
 * attaches them to each player's actions in document order; from then on update() ages the layers.
 * The static functions forward to the registered hub and return neutral defaults without one.
 * Mapping has to follow the creation of the layers, because bindings for a layer that does not
 * exist are dropped.
 */
#include "framework/input/QWUserInput.h"

#include <cstring>
#include <limits>
#include <optional>
#include <pugixml.hpp>
#include <stdexcept>

#include "framework/input/joypad/QWJoypadInput.h"
#include "framework/input/keyboard/QWKeyboardInput.h"
#include "framework/input/pointer/QWPointerInput.h"
#include "framework/io/AssetXml.h"
#include "framework/utils/NumberText.h"
#include "platform/Assets.h"

namespace qw {

QWUserInput* QWUserInput::_instance = nullptr;

namespace {

// A missing or unreadable float is not-a-number, so every comparison with it fails.
double readFloat(const pugi::xml_attribute& attribute) {
    // As a joypad dead zone, not-a-number keeps a stick direction up; as an auto-fire time it
    // stops a held button from refiring.
    return NumberText::readFloat(attribute.value()).value_or(std::numeric_limits<double>::quiet_NaN());
}

// Decimal, or hexadecimal after "0x"; missing, unreadable or out of range reads as 0.
int readInt(const pugi::xml_attribute& attribute) {
    const std::optional<long long> value = NumberText::readInt(attribute.value());
    // The range is checked before the cast, which could otherwise turn 4294967297 into 1.
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) return 0;
    return static_cast<int>(*value);
}

}  // namespace

QWUserInput::QWUserInput(bool forceStateLists, bool useKeyboard, bool useJoypad, int maxPlayers) {
    if (_instance != nullptr) return;
    _maxPlayers = maxPlayers;
    // Registered before init so that static calls made while the layers start, such as
    // setLastInputType from a device event, reach this hub.
    _instance = this;
    // Called from a constructor, this runs QWUserInput::init even when a derived class overrides
    // it.
    init(forceStateLists, useKeyboard, useJoypad, maxPlayers);
}

QWUserInput::~QWUserInput() {
    // The test keeps an inert second hub from unregistering the live one when it is destroyed.
    if (_instance == this) _instance = nullptr;
}

void QWUserInput::init(bool forceStateLists, bool useKeyboard, bool useJoypad, int maxPlayers) {
    // Without a flag the player lists stay empty, so mapping binds nothing and lookups return
    // null.
    if (!forceStateLists && !useKeyboard && !useJoypad) return;
    // Destroys the actions made so far, so pointers obtained from getInputState do not survive
    // another init.
    _inputStates.clear();
    _inputStates.resize(maxPlayers);
    if (useKeyboard) startKeyboardTracking();
    if (useJoypad) {
        startJoypadTracking();
        startPointerTracking();
    }
}

void QWUserInput::startJoypadTracking() { _joypadInput = std::make_unique<QWJoypadInput>(); }
void QWUserInput::startKeyboardTracking() { _keyboardInput = std::make_unique<QWKeyboardInput>(); }
void QWUserInput::startPointerTracking() { _pointerInput = std::make_unique<QWPointerInput>(); }

void QWUserInput::update() {
    if (_keyboardInput) _keyboardInput->update();
    if (_joypadInput) _joypadInput->update();
    if (_pointerInput) _pointerInput->update();
    ++_frame;
    // Compared once per update, after the layers have aged: a switch from keyboard to joypad and
    // back between two updates sends no signal.
    if (_lastInputType != _oldLastInputType) _lastInputTypeChanged.dispatch(_lastInputType);
    _oldLastInputType = _lastInputType;
}

QWInputState* QWUserInput::_getInputState(int id, int player) {
    if (player < 0 || player >= static_cast<int>(_inputStates.size())) return nullptr;
    auto& list = _inputStates[player];
    if (id < 0 || id >= static_cast<int>(list.size())) return nullptr;
    return list[id].get();
}

void QWUserInput::_mapControls(const pugi::xml_document& document, const std::string& source) {
    const pugi::xml_node root = document.first_child();
    if (root.type() != pugi::node_element) throw std::runtime_error(source + ": no root element");
    const pugi::xml_node general = root.child("general");
    if (!general) throw std::runtime_error(source + ": no general element");
    const double autoFireDelay = readFloat(general.attribute("autoFireDelay"));
    const double autoFireStart = readFloat(general.attribute("autoFireStart"));
    // Has to come before the bindings are made, because a ButtonState takes its auto-fire times
    // when it is created.
    if (_joypadInput) _joypadInput->setupAutoFire(autoFireDelay, autoFireStart);
    if (_keyboardInput) _keyboardInput->setupAutoFire(autoFireDelay, autoFireStart);

    pugi::xml_node player = root.child("player");
    for (int p = 0; p < _maxPlayers && p < static_cast<int>(_inputStates.size()); ++p) {
        // Each tracked player needs an element of its own: with two players and one element,
        // player 0 is mapped and then player 1 throws.
        if (!player) throw std::runtime_error(source + ": no player element for player " + std::to_string(p));
        const double deadZone = readFloat(player.attribute("deadZone"));
        for (pugi::xml_node input : player.children("qwInput")) {
            auto& list = _inputStates[p];
            list.push_back(std::make_unique<QWInputState>());
            QWInputState& state = *list.back();
            const bool useAutoFire = std::strcmp(input.attribute("useAutoFire").value(), "true") == 0;
            // Bindings are numbered from 1 and reading stops at the first gap, so with device1 and
            // device3 present only device1 is used.
            for (int n = 1;; ++n) {
                const pugi::xml_attribute device = input.attribute(("device" + std::to_string(n)).c_str());
                if (!device) break;
                const int code = readInt(input.attribute(("code" + std::to_string(n)).c_str()));
                mapInput(state, device.value(), code, n, deadZone, useAutoFire);
            }
        }
        const int count = static_cast<int>(_inputStates[p].size());
        // Eight actions throw, nine pass, and further ones stay reachable by their position.
        if (count < REQUIRED_ACTIONS)
            throw std::runtime_error(source + ": player " + std::to_string(p) + " defines " + std::to_string(count) +
                                     " actions, " + std::to_string(REQUIRED_ACTIONS) + " required");
        player = player.next_sibling("player");
    }
}

void QWUserInput::mapInput(QWInputState& state, const std::string& device, int code, int bindingIndex,
                           double deadZone, bool useAutoFire) {
    // Stays null for an unknown device name or a layer that is off. The slot is then left empty,
    // and a Joypad binding in device2 still lands in slot 2.
    IDeviceInputState* deviceState = nullptr;
    if (device == "Keyboard" && _keyboardInput)
        deviceState = _keyboardInput->trackKey(code, useAutoFire);
    else if (device == "Joypad" && _joypadInput)
        deviceState = _joypadInput->trackButton(code, deadZone, useAutoFire);
    if (deviceState != nullptr) state.setInputState(deviceState, bindingIndex);
}

void QWUserInput::mapControls(const pugi::xml_document& document, const std::string& source) {
    if (_instance != nullptr) _instance->_mapControls(document, source);
}

void QWUserInput::loadControls(const std::string& relativePath) {
    mapControls(AssetXml::load(relativePath), relativePath);
}

QWInputState* QWUserInput::getInputState(int id, int player) {
    return _instance != nullptr ? _instance->_getInputState(id, player) : nullptr;
}

void QWUserInput::setLastInputType(int type) {
    if (_instance != nullptr) _instance->_lastInputType = type;
}

int QWUserInput::getLastInputType() { return _instance != nullptr ? _instance->_lastInputType : MOUSE; }

platform::Signal1<int>& QWUserInput::getLastInputTypeChangedSignal() {
    // Gives callers a valid reference when there is no hub. A listener added to it is not carried
    // over to a hub made later.
    static platform::Signal1<int> inert;
    return _instance != nullptr ? _instance->_lastInputTypeChanged : inert;
}

long long QWUserInput::frame() { return _instance != nullptr ? _instance->_frame : 0; }

}  // namespace qw
