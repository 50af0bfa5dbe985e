/*
 * Gives the headings as shared strings, so they can be compared, stored and used as map keys; y
 * grows downwards, as UP is (0, -1).
 */
#pragma once
#include <string>

namespace game {

// The character's headings, compared exactly.
class Direction {
public:
    Direction() = delete;
    static inline const std::string UP{"UP"};        // (0, -1)
    static inline const std::string DOWN{"DOWN"};    // (0, 1)
    static inline const std::string LEFT{"LEFT"};    // (-1, 0)
    static inline const std::string RIGHT{"RIGHT"};  // (1, 0)
    static inline const std::string NONE{"NONE"};    // (0, 0): standing
};

}  // namespace game
