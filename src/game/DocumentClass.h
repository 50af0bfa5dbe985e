#pragma once
#include "game/Gloamwhiskerfern.h"

namespace game {

// The document object: the main class placed on the root display container.
class DocumentClass : public Gloamwhiskerfern {
public:
    DocumentClass();
};

}  // namespace game
