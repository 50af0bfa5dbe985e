/*
 * Reads the live game through the driver to tell a test what is on screen, and sends menu keys and
 * clicks on top of those readings. The screen and curtain queries fetch the content system afresh
 * and take a missing one as nothing shown, so they can be asked during start-up. They combine into
 * one readiness test, on which the waiting and menu-walking methods rest. Clicks are hit-tested on
 * the stage at their window point before the mouse is used.
 */
#include "e2e/support/GameLook.h"

#include <gtest/gtest.h>

#include "game/AppBase.h"
#include "game/ApplicationMain.h"
#include "game/ContentSystem.h"
#include "game/DocumentClass.h"
#include "game/game/level/CurrentLevel.h"
#include "game/general/Transition.h"
#include "platform/DisplayObject.h"
#include "platform/Stage.h"

namespace e2e {

std::string GameLook::screenName() const {
    game::ContentSystem* content = _driver.contentSystem();
    return content != nullptr ? content->currentScreenName() : std::string();
}

qw::QWContentScreen* GameLook::screen() const {
    game::ContentSystem* content = _driver.contentSystem();
    return content != nullptr ? content->currentScreen() : nullptr;
}

bool GameLook::curtainShown() const {
    game::ContentSystem* content = _driver.contentSystem();
    return content != nullptr && content->transition().isShown();
}

bool GameLook::splashShown() const {
    auto* document = game::ApplicationMain::document();
    // The document and its app base are checked first, so before either exists this answers false
    // without reaching the driver's accessor.
    return document != nullptr && document->appBase() != nullptr && _driver.appBase().splash() != nullptr;
}

bool GameLook::screenReady() const {
    game::ContentSystem* content = _driver.contentSystem();
    if (content == nullptr || content->state() != qw::QWContentSystem::State::CURRENT_SCREEN) return false;
    qw::QWContentScreen* current = content->currentScreen();
    // The content system listens once, keyed by itself: gone means the screen said it is ready.
    return current != nullptr && !current->setupCompleted.has(content) && !curtainShown() && !splashShown();
}

int GameLook::levelIndex() const { return game::CurrentLevel::get_index(); }

bool GameLook::waitForScreen(const std::string& name, int maxFrames) {
    // Name and readiness are tested together, since the name can already match while a curtain
    // still covers the screen.
    return _driver.waitFor(
        "screen \"" + name + "\" ready",
        [&] { return screenName() == name && screenReady(); }, maxFrames);
}

bool GameLook::enterPlay(bool byPad) {
    // At most six presses: from a menu two screens before the level, passes one and two press and
    // pass three returns true.
    for (int i = 0; i < 6; ++i) {
        if (!_driver.waitFor("a screen ready", [&] { return screenReady(); }, 1800)) return false;
        if (screenName() == "game") return true;
        if (byPad) _driver.pressPad(SDL_CONTROLLER_BUTTON_A);
        else _driver.pressKey(SDLK_SPACE);  // the menus' play key
        _driver.step(10);
    }
    return waitForScreen("game");
}

platform::Point GameLook::toWindow(const platform::DisplayObject& object, platform::Point local) const {
    return _driver.toWindow(object.localToGlobal(local));
}

bool GameLook::pointerReaches(const platform::DisplayObject& object, platform::Point window) const {
    platform::Stage& stage = _driver.application().stage();
    const platform::Point p = _driver.toStage(window);
    // The walk from the hit object up through its parents lets a child count as the object, while
    // something unrelated drawn on top does not.
    for (const platform::DisplayObject* hit = stage.hitTestPointer(p); hit != nullptr; hit = hit->parent())
        if (hit == &object) return true;
    return false;
}

bool GameLook::clickButton(const std::string& name, const platform::DisplayObject& button, platform::Point local) {
    return clickButtonAt(name, button, toWindow(button, local));
}

bool GameLook::clickButtonAt(const std::string& name, const platform::DisplayObject& button, platform::Point window) {
    if (!pointerReaches(button, window)) {
        // The failure is recorded without ending the test, and no click is sent, so callers must
        // heed the false.
        ADD_FAILURE() << "button \"" << name << "\" is not under the pointer at its own hit area (" << window.x << ", "
                      << window.y << ") on screen \"" << screenName() << "\"";
        return false;
    }
    _driver.click(window);
    return true;
}

}  // namespace e2e
