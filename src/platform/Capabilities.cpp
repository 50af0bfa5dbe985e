/*
 * Asks SDL for the preferred locales, then falls back to the environment, whose first non-empty
 * value is returned as it stands, encoding suffix and all.
 */
#include "platform/Capabilities.h"

#include <cstdlib>

#include <SDL.h>

namespace platform {

std::string Capabilities::language() {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string code;
        if (locales[0].language != nullptr) {
            code = locales[0].language;
            if (locales[0].country != nullptr) code += std::string("-") + locales[0].country;
        }
        // The list belongs to the caller; code already holds its own copy.
        SDL_free(locales);
        if (!code.empty()) return code;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0') return value;
    return {};
}

}  // namespace platform
