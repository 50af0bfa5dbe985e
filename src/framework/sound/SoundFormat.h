#pragma once
// The extension of every sound asset id, in one place.
#include <string>

namespace qw {

class SoundFormat {
public:
    // Throws std::logic_error "SoundFormat singleton already exists" when one is alive.
    SoundFormat();
    virtual ~SoundFormat();
    SoundFormat(const SoundFormat&) = delete;
    SoundFormat& operator=(const SoundFormat&) = delete;

    static SoundFormat* access() { return _access; }

    std::string soundExtension;

protected:
    virtual void init();

private:
    static SoundFormat* _access;
};

}  // namespace qw
