#pragma once
// One tracked device input (a key, a joypad button, a stick direction), aged once per frame.
namespace qw {

class IDeviceInputState {
public:
    virtual ~IDeviceInputState() = default;
    virtual bool isDown() const = 0;
    // Setting the value it already has changes nothing (so key repeats are harmless).
    virtual bool set_isDown(bool down) = 0;
    virtual int currentStateDurationFrames() const = 0;  // updates since the last change
    virtual double upTimeSeconds() const = 0;
    virtual double downTimeSeconds() const = 0;
    virtual void update() = 0;
};

}  // namespace qw
