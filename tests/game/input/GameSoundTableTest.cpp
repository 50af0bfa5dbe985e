#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "framework/sound/SoundFormat.h"
#include "framework/sound/SoundSystem.h"
#include "game/game/SignalBox.h"
#include "game/game/sound/GameSoundSystem.h"
#include "platform/Assets.h"
#include "platform/SoundDevice.h"

class GameSoundTable : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!platform::SoundDevice::open()) GTEST_SKIP() << "no audio driver here";
    }
    void TearDown() override { platform::SoundDevice::close(); }
    qw::SoundFormat _format;
    qw::SoundSystem _sound;
    game::SignalBox _box;
};

TEST_F(GameSoundTable, EveryGameEventButTheTimerPlaysOneEffect) {
    game::GameSoundSystem table(_box);
    const std::pair<const char*, std::function<void()>> events[] = {
        {"pickedUpTile", [&] { _box.pickedUpTile.dispatch({1, 1}, true); }},
        {"placedTile (returned home)", [&] { _box.placedTile.dispatch({1, 1}, game::TilePlacedInfo(false, false)); }},
        {"activatedASwitch", [&] { _box.activatedASwitch.dispatch(1, 1); }},
        {"activatedAFloorSwitch", [&] { _box.activatedAFloorSwitch.dispatch(1, 1); }},
        {"characterEnteringTeleport", [&] { _box.characterEnteringTeleport.dispatch(); }},
        {"characterPowerUpStarted", [&] { _box.characterPowerUpStarted.dispatch(); }},
        {"characterPowerUpFinished", [&] { _box.characterPowerUpFinished.dispatch(); }},
        {"characterDied H", [&] { _box.characterDied.dispatch("H"); }},
        {"characterDied J", [&] { _box.characterDied.dispatch("J"); }},
        {"levelCompleted", [&] { _box.levelCompleted.dispatch(); }},
    };
    for (const auto& [name, fire] : events) {
        _sound.stopContentSounds();
        fire();
        EXPECT_EQ(_sound.contentSoundEffects().size(), 1u) << name;
    }
    _sound.stopContentSounds();
    _box.timerActivated.dispatch(2, 2);
    EXPECT_TRUE(_sound.contentSoundEffects().empty());

    _sound.toggleSoundEffects();
    _box.pickedUpTile.dispatch({1, 1}, false);
    EXPECT_TRUE(_sound.contentSoundEffects().empty());
}

TEST_F(GameSoundTable, AMissingEffectIsRefusedWhenTheLevelIsSetUp) {
    namespace fs = std::filesystem;
    const std::string oldRoot = platform::Assets::root();
    const fs::path root = fs::temp_directory_path() / "murkwiggle-sound-table";
    fs::create_directories(root / "sounds");
    for (const auto& entry : fs::directory_iterator(fs::path(oldRoot) / "sounds"))
        if (entry.path().filename() != "switch.ogg")
            fs::copy_file(entry.path(), root / "sounds" / entry.path().filename(), fs::copy_options::overwrite_existing);
    platform::Assets::setRoot(root.string());
    try {
        game::GameSoundSystem table(_box);
        ADD_FAILURE() << "set up without its switch sound";
    } catch (const platform::AssetError& e) {
        EXPECT_STREQ(e.what(), "sounds/switch.ogg: file not found");
    }
    platform::Assets::setRoot(oldRoot);
    fs::remove_all(root);
    EXPECT_EQ(_box.pickedUpTile.numListeners(), 0u);
}
