/*
 * Drives a screen change through a chain of virtual steps. changeScreen notes the request and
 * calls startTransition; onTransitionInComplete removes the old screen and starts the load; the
 * library's loadCompleted leads to makeNext, and the new screen's setupCompleted to
 * startTransitionOut. The three hooks startTransition, makeNext and startTransitionOut are empty
 * here, so a subclass keeps the chain going: the first has to lead to onTransitionInComplete, and
 * makeNext has to pass a screen to gotoNext.
 */
#include "framework/content/QWContentSystem.h"

#include <utility>

#include "framework/asset/AbstractAssetLibrary.h"
#include "framework/utils/SafeRelease.h"

namespace qw {

QWContentSystem::QWContentSystem(std::unique_ptr<AbstractAssetLibrary> assetLibrary)
    : _assetLibrary(std::move(assetLibrary)), _currentScreenLoaded(std::make_shared<platform::Signal0>()) {}

// Frees the screen at once instead of through SafeRelease, so the system must not be deleted from
// inside a call of its own screen.
QWContentSystem::~QWContentSystem() {
    if (_currentScreen) {
        _currentScreen->destroy();
        _currentScreen.reset();
    }
    if (_assetLibrary) _assetLibrary->loadCompleted.remove(this);
}

QWContentSystem::State QWContentSystem::state() const {
    if (_updateFunction == &QWContentSystem::updateNone) return State::NONE;
    if (_updateFunction == &QWContentSystem::updateLoad) return State::LOAD;
    if (_updateFunction == &QWContentSystem::updateCurrentScreen) return State::CURRENT_SCREEN;
    return State::UNSET;
}

void QWContentSystem::changeScreen(const std::string& name, const QWContentScreen::Options& options) {
    _nextScreenName = name;
    _nextScreenOptions = options;
    // Set before the transition starts: an immediate switch moves the step on inside
    // startTransition, and setting it afterwards would park the system again.
    _updateFunction = &QWContentSystem::updateNone;
    startTransition();
    // After the transition has started: a switch completed inside it reported on the old signal.
    addEventHandling();
}

void QWContentSystem::addEventHandling() { _currentScreenLoaded = std::make_shared<platform::Signal0>(); }

void QWContentSystem::startTransition() {}

void QWContentSystem::onTransitionInComplete() {
    if (_currentScreen) destroyCurrentScreen();
    _updateFunction = &QWContentSystem::updateLoad;
    // Listens before asking for the assets, so a load that completes inside the request below is
    // still heard.
    _assetLibrary->loadCompleted.addOnce([this] { onCurrentScreenLoaded(); }, this);
    _assetLibrary->loadAssetsForScreen(_nextScreenName);
}

void QWContentSystem::makeNext() {}

void QWContentSystem::gotoNext(std::unique_ptr<QWContentScreen> screen) {
    _currentScreen = std::move(screen);
    QWContentScreen& current = *_currentScreen;
    current.setupCompleted.addOnce([this] { onSetupCompleted(); }, this);
    current.nextScreenChosen.addOnce(
        [this](std::string name, QWContentScreen::Options options) { onNextScreenChosen(name, options); }, this);
    // Updated before makeContent, so code that asks for the current name while the screen is being
    // built gets the new one.
    _currentScreenName = _nextScreenName;
    current.makeContent();
}

void QWContentSystem::onSetupCompleted() { startTransitionOut(); }

void QWContentSystem::onNextScreenChosen(const std::string& name, const QWContentScreen::Options& options) {
    changeScreen(name, options);
}

void QWContentSystem::onCurrentScreenLoaded() {
    // Set before makeNext: a screen that asks for another one while it is being built changes the
    // step itself, and that choice must not be overwritten.
    _updateFunction = &QWContentSystem::updateCurrentScreen;
    makeNext();
    // Held here: a listener may ask for another screen, which replaces the member.
    std::shared_ptr<platform::Signal0> loaded = _currentScreenLoaded;
    loaded->dispatch();
}

void QWContentSystem::startTransitionOut() {}

void QWContentSystem::destroyCurrentScreen() {
    if (!_currentScreen) return;
    _currentScreen->destroy();
    // The screen may be running its own update or dispatch right now: freed after the frame.
    SafeRelease::release(std::move(_currentScreen));
}

void QWContentSystem::update() {
    if (_updateFunction != nullptr) (this->*_updateFunction)();
}

void QWContentSystem::updateNone() {}

void QWContentSystem::updateLoad() { _assetLibrary->update(); }

void QWContentSystem::updateCurrentScreen() {
    if (_currentScreen) _currentScreen->update();
}

}  // namespace qw
