#pragma once
// The screen state machine: keeps the current screen, and on a request takes it down (behind a
// curtain when the specialisation wants one), loads the next screen's assets and builds it.
//
// Its step is one of three: none (waiting for the curtain to cover), load (stepping the asset
// library) and current screen (updating the screen). Calls nest: a screen's update may ask for
// the next screen, and an immediate switch destroys it and builds the next one before that
// update returns; the old screen is therefore handed to SafeRelease and freed after the frame.
#include <memory>
#include <string>
#include <vector>

#include "framework/content/QWContentScreen.h"
#include "platform/Signal.h"

namespace qw {

class AbstractAssetLibrary;

class QWContentSystem {
public:
    explicit QWContentSystem(std::unique_ptr<AbstractAssetLibrary> assetLibrary);
    virtual ~QWContentSystem();
    QWContentSystem(const QWContentSystem&) = delete;
    QWContentSystem& operator=(const QWContentSystem&) = delete;

    virtual void changeScreen(const std::string& name, const QWContentScreen::Options& options = {});
    virtual void addEventHandling();
    virtual void startTransition();
    virtual void onTransitionInComplete();
    virtual void makeNext();
    virtual void gotoNext(std::unique_ptr<QWContentScreen> screen);
    virtual void onSetupCompleted();
    virtual void onNextScreenChosen(const std::string& name, const QWContentScreen::Options& options);
    virtual void onCurrentScreenLoaded();
    virtual void startTransitionOut();
    virtual void destroyCurrentScreen();
    virtual void update();
    virtual void updateNone();
    virtual void updateLoad();
    virtual void updateCurrentScreen();

    // A requested screen has been built and its makeContent has run. Every changeScreen makes a
    // new signal, so listeners added before a request never hear of a later one.
    platform::Signal0& currentScreenLoaded() { return *_currentScreenLoaded; }

    const std::string& currentScreenName() const { return _currentScreenName; }
    const std::string& nextScreenName() const { return _nextScreenName; }
    QWContentScreen* currentScreen() const { return _currentScreen.get(); }
    AbstractAssetLibrary& assetLibrary() const { return *_assetLibrary; }

    enum class State { UNSET, NONE, LOAD, CURRENT_SCREEN };
    State state() const;

protected:
    std::string _nextScreenName;
    QWContentScreen::Options _nextScreenOptions;
    std::string _currentScreenName;  // empty until the first screen is built
    std::unique_ptr<QWContentScreen> _currentScreen;
    std::unique_ptr<AbstractAssetLibrary> _assetLibrary;
    void (QWContentSystem::*_updateFunction)() = nullptr;
    std::shared_ptr<platform::Signal0> _currentScreenLoaded;
};

}  // namespace qw
