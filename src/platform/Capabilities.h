#pragma once
// Facts about the system the game runs on.
#include <string>

namespace platform {

class Capabilities {
public:
    // The user's preferred language as a code such as "en-US" or "ja": SDL's first preferred
    // locale, else LC_ALL, LC_MESSAGES or LANG; empty when the system names none.
    static std::string language();
};

}  // namespace platform
