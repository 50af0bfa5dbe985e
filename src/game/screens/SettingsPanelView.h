#pragma once
// The settings panel of the menu screens: a cog that is always on screen and a panel that
// slides in with four entries (music, sound effects, language, full screen). Every change acts
// at once and is saved at once. Worked by mouse (cog, hover, click) or by keys (menu key,
// up/down, action key) forwarded by the owning view.
#include <memory>
#include <string>

#include "platform/Signal.h"

namespace platform {
class Sprite;
}
namespace qw {
class QWTilesheet;
class DrawTilesLayer;
class SkeletonData;
class Skeleton;
class SpineAnimationController;
class SpineBoneHitArea;
class SpineBoneTextField;
class ISpineAttachmentView;
}  // namespace qw

namespace game {

class ButtonPromptController;

class SettingsPanelView {
public:
    static constexpr int ENTRY_COUNT = 4;  // 0 music, 1 sound effects, 2 language, 3 full screen

    // True while the panel is slid in; the menu input systems then send their keys to it.
    static bool isPanelOpen;

    explicit SettingsPanelView(qw::QWTilesheet& tileSheet);
    virtual ~SettingsPanelView();
    SettingsPanelView(const SettingsPanelView&) = delete;
    SettingsPanelView& operator=(const SettingsPanelView&) = delete;

    // Opens a closed panel, closes an open one; the menu key (not the cog) also selects music.
    virtual void togglePanel(bool fromCogClick = false);
    // Moves the key selection, clamped to the four entries.
    virtual void moveSelection(int direction);
    // Uses the entry selected with the keys.
    virtual void onActionButtonPress();
    virtual void update();
    virtual void resizeToScreen();
    virtual void destroy();

    virtual void onMusicClick(const std::string& name);
    virtual void onSfxClick(const std::string& name);
    virtual void onLanguageClick(const std::string& name);
    virtual void onFSClick(const std::string& name);
    virtual void onCogClick(const std::string& name);

    // The owners rebuild their texts on it.
    platform::Signal0 languageChanged;

    int selectedIndex() const { return _selectedIndex; }
    qw::Skeleton& skeleton() const { return *_skeleton; }
    std::string labelText(int entry) const;
    // The label of entry 0 to 3, null for another index.
    qw::SpineBoneTextField* label(int entry) const;
    qw::SpineBoneHitArea* hitArea(const std::string& name) const;
    std::string rolloverAnimation() const;
    std::string mainAnimation() const;
    platform::Sprite* renderSprite() const { return _renderSprite.get(); }

protected:
    virtual void setupDisplay();
    virtual void setupSkeleton();
    virtual void addSpineBoneText();
    virtual void setupHitAreas();
    virtual void addEventHandling();
    virtual void onButtonRollOver(const std::string& name);
    virtual void onButtonOut(const std::string& name);
    virtual void refreshMusicButton();
    virtual void refreshSoundButton();
    virtual void render(double posScale, double sizeScale);
    std::unique_ptr<qw::ISpineAttachmentView> getSpineView(const std::string& imageName);

private:
    void highlight(int entry);
    void destroyLabels();
    void saveOption(const char* element, bool on);

    qw::QWTilesheet* _tileSheet;
    std::unique_ptr<platform::Sprite> _renderSprite;
    std::unique_ptr<qw::DrawTilesLayer> _displayLayer;
    std::unique_ptr<qw::SkeletonData> _skeletonData;
    std::unique_ptr<qw::Skeleton> _skeleton;
    std::unique_ptr<qw::SpineAnimationController> _mainAnimationController;
    std::unique_ptr<qw::SpineAnimationController> _rolloverAnimationController;
    std::unique_ptr<qw::SpineBoneHitArea> _cogHitArea, _fsHitArea, _sfxHitArea, _musicHitArea, _languageHitArea;
    std::unique_ptr<qw::SpineBoneTextField> _sfxTextfield, _musicTextfield, _languageTextfield, _fullscreenTextfield;
    std::unique_ptr<ButtonPromptController> _buttonPromptController;
    int _selectedIndex = 0;
};

}  // namespace game
