#include "framework/sound/SoundFormat.h"

#include <stdexcept>

namespace qw {

SoundFormat* SoundFormat::_access = nullptr;

SoundFormat::SoundFormat() {
    if (_access != nullptr) throw std::logic_error("SoundFormat singleton already exists");
    _access = this;
    // A virtual call from a constructor reaches only this class's init; subclasses that want
    // another extension set it in their own constructor.
    SoundFormat::init();
}

SoundFormat::~SoundFormat() {
    if (_access == this) _access = nullptr;
}

void SoundFormat::init() { soundExtension = ".ogg"; }

}  // namespace qw
