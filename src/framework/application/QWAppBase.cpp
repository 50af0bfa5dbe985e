/*
 * Starts and holds the services of the application, each made by its own start call and absent
 * until then. The per-frame update and the destructor therefore test for what exists. Signal
 * connections are keyed by this object, which lets the destructor drop the resize handler.
 */
#include "framework/application/QWAppBase.h"

#include "framework/content/QWContentSystem.h"
#include "framework/device/screen/QWScreenInfo.h"
#include "framework/input/QWUserInput.h"
#include "framework/sound/SoundFormat.h"
#include "framework/sound/SoundSystem.h"
#include "framework/user/QWUserData.h"

namespace qw {

namespace {
// The sound format keeps itself in a static accessor; the application base keeps it alive.
std::unique_ptr<SoundFormat>& soundFormat() {
    static std::unique_ptr<SoundFormat> format;
    return format;
}
}  // namespace

QWAppBase::QWAppBase() = default;

QWAppBase::~QWAppBase() {
    // The screen info is reached through a static accessor and may already be gone, or may outlive
    // this object and would then call a dead handler.
    if (QWScreenInfo* screen = QWScreenInfo::access()) screen->screenResized.remove(this);
    _contentSystem.reset();
    // The sound system goes before the format it was started with. A format that was registered
    // elsewhere is not in the holder, so the reset leaves it alone.
    if (_soundSystem) {
        _soundSystem.reset();
        soundFormat().reset();
    }
}

void QWAppBase::update() {
    if (_userInput) _userInput->update();
    if (_contentSystem) _contentSystem->update();
}

void QWAppBase::loadUserData(const std::string& saveName, const std::string& savePath,
                             const pugi::xml_document& templateDocument, bool reset) {
    _userData = std::make_unique<QWUserData>();
    _userData->load(saveName, savePath);
    _userData->checkData(templateDocument, reset);
}

void QWAppBase::loadConfig() {}

void QWAppBase::startInputTracking(bool forceStateLists, bool useKeyboard, bool useJoypad, int maxPlayers) {
    _userInput = std::make_unique<QWUserInput>(forceStateLists, useKeyboard, useJoypad, maxPlayers);
}

void QWAppBase::startSoundSystem() {
    // An already registered format is reused, so a second start does not replace it.
    if (SoundFormat::access() == nullptr) soundFormat() = std::make_unique<SoundFormat>();
    _soundSystem = std::make_unique<SoundSystem>();
}

void QWAppBase::startContentSystem(std::unique_ptr<QWContentSystem> contentSystem, const std::string& firstScreenName) {
    _contentSystem = std::move(contentSystem);
    _contentSystem->changeScreen(firstScreenName, {});
    // After changeScreen, which makes a new signal for this request.
    _contentSystem->currentScreenLoaded().addOnce([this] { onFirstScreenLoad(); }, this);
}

void QWAppBase::listenForScreenResize() {
    // Without screen info nothing is connected and no error is raised, so the metrics must exist
    // before this call.
    if (QWScreenInfo* screen = QWScreenInfo::access()) screen->screenResized.add([this] { onScreenResize(); }, this);
}

void QWAppBase::onFirstScreenLoad() {}

void QWAppBase::onScreenResize() {}

}  // namespace qw
