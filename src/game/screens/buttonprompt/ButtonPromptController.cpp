/*
 * Looks up each prompt's bone and attachment once, then shows, hides or re-pictures them through
 * the kept pointers when the device signal fires. The skeleton owns what they point to, so
 * destroy() has to run while it still exists; a later device change would otherwise write through
 * dangling pointers.
 */
#include "game/screens/buttonprompt/ButtonPromptController.h"

#include <stdexcept>

#include "framework/input/QWUserInput.h"
#include "framework/spine/skeleton/Attachment.h"
#include "framework/spine/skeleton/Bone.h"
#include "framework/spine/skeleton/Skeleton.h"

namespace game {

ButtonPromptController::ButtonPromptController(qw::Skeleton& skeleton, std::vector<ButtonPromptInfo> buttonPromptInfos)
    : _skeleton(&skeleton) {
    // Looked up exactly: a misspelt prompt bone must not fall back to the root and hide the whole skeleton.
    for (auto& info : buttonPromptInfos) {
        qw::Bone* bone = skeleton.findBone(info.boneName);
        qw::SkeletonPart* slot = bone != nullptr ? bone->getChild(0) : nullptr;
        auto* attachment = dynamic_cast<qw::Attachment*>(slot != nullptr ? slot->getChild(0) : nullptr);
        if (attachment == nullptr)
            throw std::runtime_error(skeleton.sourceName() + ": missing prompt bone " + info.boneName);
        // The move empties info, so the lookup and the error text read boneName before it.
        _prompts.push_back({std::move(info), bone, attachment});
    }
    // Applied by hand, as the listener added next runs only when the signal fires.
    onLastInputChange(qw::QWUserInput::getLastInputType());
    addEventHandling();
}

ButtonPromptController::~ButtonPromptController() { destroy(); }

void ButtonPromptController::addEventHandling() {
    qw::QWUserInput::getLastInputTypeChangedSignal().add([this](int type) { onLastInputChange(type); }, this);
    _listening = true;
}

void ButtonPromptController::removeEventHandling() {
    // The destructor calls destroy() again after an owner's call; the flag makes that second pass
    // do nothing.
    if (!_listening) return;
    _listening = false;
    qw::QWUserInput::getLastInputTypeChangedSignal().remove(static_cast<const void*>(this));
}

void ButtonPromptController::destroy() {
    removeEventHandling();
    _prompts.clear();
    _skeleton = nullptr;
}

void ButtonPromptController::onLastInputChange(int inputType) {
    for (Prompt& prompt : _prompts) {
        prompt.bone->local.alpha = inputType != qw::QWUserInput::MOUSE ? 1 : 0;
        if (inputType == qw::QWUserInput::MOUSE) continue;
        // An input type other than mouse and joypad gets the key picture.
        prompt.attachment->setImage(inputType == qw::QWUserInput::JOYPAD ? prompt.info.buttonImage : prompt.info.keyImage);
    }
}

}  // namespace game
