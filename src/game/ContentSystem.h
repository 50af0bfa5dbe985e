#pragma once
// The game's screen system: the asset library, the loading curtain and when to use it, the
// screens by name, and the menu backdrop kept across the home and level-select screens.
#include <functional>
#include <memory>
#include <string>

#include "framework/content/QWContentSystem.h"

namespace game {

class AssetLibrary;
class MenuBG;
class Transition;

class ContentSystem : public qw::QWContentSystem {
public:
    // Needs the stage, the screen metrics and the software pointer.
    ContentSystem();
    ~ContentSystem() override;

    // The curtain covers a switch from home into play, and every switch that neither starts
    // nor ends on the home screen (the first screen included).
    static bool usesCurtain(const std::string& current, const std::string& next);

    void update() override;
    void startTransition() override;
    void onTransitionInComplete() override;
    void makeNext() override;
    void startTransitionOut() override;
    virtual void makeMenuBG();
    virtual void removeMenuBG();

    AssetLibrary& library() const;
    Transition& transition() const { return *_transition; }
    MenuBG* menuBG() const { return _menuBG.get(); }

protected:
    std::unique_ptr<MenuBG> _menuBG;
    std::unique_ptr<Transition> _transition;
};

}  // namespace game
