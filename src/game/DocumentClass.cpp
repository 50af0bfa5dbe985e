/*
 * Places the main class on the current stage's root container, then sends itself ADDED_TO_STAGE
 * once the base is fully built; with no stage, construction throws std::logic_error.
 */
#include "game/DocumentClass.h"

#include <stdexcept>

#include "platform/Stage.h"

namespace game {

namespace {
platform::DisplayObjectContainer* rootContainer() {
    platform::Stage* stage = platform::Stage::current();
    if (stage == nullptr) throw std::logic_error("DocumentClass: no stage");
    return &stage->root();
}
}  // namespace

DocumentClass::DocumentClass() : Gloamwhiskerfern(rootContainer()) {
    platform::Event added(platform::EventType::ADDED_TO_STAGE);
    dispatchEvent(added);
}

}  // namespace game
