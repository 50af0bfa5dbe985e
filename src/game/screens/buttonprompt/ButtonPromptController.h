#pragma once
// Keeps the prompt bones of one skeleton in step with the device used last: the key picture
// after keyboard input, the button picture after joypad input, hidden while the mouse is used.
#include <vector>

#include "game/screens/buttonprompt/ButtonPromptInfo.h"

namespace qw {
class Skeleton;
class Bone;
class Attachment;
}  // namespace qw

namespace game {

class ButtonPromptController {
public:
    // Applies the device in use now. Throws std::runtime_error "<skeleton file>: missing prompt
    // bone <name>" when a prompt bone, or the slot and attachment under it, is missing.
    ButtonPromptController(qw::Skeleton& skeleton, std::vector<ButtonPromptInfo> buttonPromptInfos);
    virtual ~ButtonPromptController();
    ButtonPromptController(const ButtonPromptController&) = delete;
    ButtonPromptController& operator=(const ButtonPromptController&) = delete;

    // Stops following the device; the owner calls it before destroying its skeleton.
    virtual void destroy();
    virtual void onLastInputChange(int inputType);

protected:
    virtual void addEventHandling();
    virtual void removeEventHandling();

private:
    struct Prompt {
        ButtonPromptInfo info;
        qw::Bone* bone;
        qw::Attachment* attachment;
    };

    qw::Skeleton* _skeleton;
    std::vector<Prompt> _prompts;
    bool _listening = false;
};

}  // namespace game
