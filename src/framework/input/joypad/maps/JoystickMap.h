#pragma once
// The raw button number of each role on one kind of controller.
namespace qw {

class JoystickMap {
public:
    virtual ~JoystickMap() = default;

    // The canonical number of the role whose raw number this is; other numbers pass unchanged.
    virtual int normaliseButton(int raw) const;

    int a = -1, b = -1, x = -1, y = -1, start = -1, back = -1;
    int dPad_up = -1, dPad_down = -1, dPad_left = -1, dPad_right = -1;
};

}  // namespace qw
