/*
 * Builds a tutorial step from its full set of values, moving the strings in and working out the
 * starting state of the step itself.
 */
#include "game/game/ui/tutorial/TutorialStepInfo.h"

#include <utility>

namespace game {

// A new step is never completed, and it starts active only when its trigger is "DEFAULT". The test
// reads the member, not the moved-from parameter, so trigger must stay declared before active in
// the struct. An absent trigger compares unequal, which leaves the step inactive.
TutorialStepInfo::TutorialStepInfo(std::string text_, std::optional<std::string> trigger_, int triggerX_,
                                   int triggerY_, std::optional<std::string> completeAction_, int completeX_,
                                   int completeY_, int bubbleX_, int bubbleY_, bool targetPlayer_,
                                   bool mouseAllowed_, bool pausePlayer_, bool useActionBubble_,
                                   std::optional<std::string> altKeyboard_, std::optional<std::string> altJoypad_,
                                   std::optional<std::string> altDesktop_)
    : text(std::move(text_)),
      trigger(std::move(trigger_)),
      triggerX(triggerX_),
      triggerY(triggerY_),
      completeAction(std::move(completeAction_)),
      completeX(completeX_),
      completeY(completeY_),
      bubbleX(bubbleX_),
      bubbleY(bubbleY_),
      targetPlayer(targetPlayer_),
      active(trigger == "DEFAULT"),
      completed(false),
      mouseAllowed(mouseAllowed_),
      pausePlayer(pausePlayer_),
      useActionBubble(useActionBubble_),
      altKeyboard(std::move(altKeyboard_)),
      altJoypad(std::move(altJoypad_)),
      altDesktop(std::move(altDesktop_)) {}

}  // namespace game
