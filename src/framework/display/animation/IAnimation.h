#pragma once
#include <string>

namespace qw {

// What a controller needs of an animation: its frames, their duration and whether it loops.
class IAnimation {
public:
    virtual ~IAnimation() = default;
    virtual int get_length() const = 0;
    // The image name of the frame, or null outside 0 .. length - 1.
    virtual const std::string* getFrame(int index) const = 0;
    virtual double timePerFrame() const = 0;  // seconds, always > 0
    virtual bool looping() const = 0;

    int length() const { return get_length(); }
};

}  // namespace qw
