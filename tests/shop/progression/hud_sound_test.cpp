// The HUD's sound helpers and the settings panel: customer footsteps and click sounds follow the effects
// switch; a toggle clicks only when switched on; the settings panel shows the switches, pauses the store
// while open and resumes it on closing and on the way back to the title screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "shop/floor/game_manager.h"
#include "shop/progression/audio_manager.h"
#include "shop/progression/button_click_tools.h"
#include "shop/progression/setting_manager.h"
#include "shop/progression/walk_audio.h"

namespace shop {
namespace {

// Sounds are checked by what the audio system reports as played, not by calls on the manager: a
// test triggers something, then Played() runs a frame and returns the plays as source and clip
// names. SettingsPanel builds on the same audio set-up and adds a store, a panel and two labels,
// with lambdas recording host codes and scene loads. SoundMute and MusicMute flip their switch
// rather than set it, so the state at any line depends on how often they were called before in
// that test. The last test leaves out both services.
class HudSound : public ::testing::Test {
protected:
    HudSound() {
        engine::GameObject& root = world.CreateObject("AudioManager");
        // The object stays inactive until the sources and clips are assigned, so the manager first
        // becomes active with everything in place.
        root.SetActive(false);
        audio = &root.AddComponent<AudioManager>();
        // The child's name is what Played() shows before the colon, so the expected strings depend
        // on it.
        audio->sound = &world.CreateObject("sound", &root.transform()).AddComponent<engine::AudioSource>();
        audio->walk = &world.CreateObject("walk", &root.transform()).AddComponent<engine::AudioSource>();
        audio->music = &world.CreateObject("music", &root.transform()).AddComponent<engine::AudioSource>();
        audio->npcWalkClip = engine::AudioClip::Create("npcStep", 0.3f);
        audio->buttonClickClip = engine::AudioClip::Create("click", 0.1f);
        audio->pcClickClip = engine::AudioClip::Create("pcClick", 0.1f);
        root.SetActive(true);
    }
    // Advances the world by one frame and empties the list of plays, so each call reports only
    // what was played since the one before. A click on the shared source reads "sound:click".
    std::vector<std::string> Played() {
        world.Frames(1);
        std::vector<std::string> out;
        for (const engine::AudioPlay& p : engine::AudioSystem::Of(world).DrainPlayed())
            out.push_back(p.source + ":" + p.clip);
        return out;
    }
    using Sounds = std::vector<std::string>;

    engine::World world;
    AudioManager* audio = nullptr;
};

TEST_F(HudSound, CustomerFootstepsPlayOnTheCustomerUnlessMuted) {
    engine::GameObject& customer = world.CreateObject("customer");
    // Keeps the customer's source from starting on its own, which could add a play that Walk() did
    // not cause.
    customer.AddComponent<engine::AudioSource>().SetPlayOnAwake(false);
    WalkAudio& steps = customer.AddComponent<WalkAudio>();
    world.Frames(1);
    steps.Walk();
    // The clip belongs to the AudioManager but plays from the customer's own source, not from the
    // manager's "walk" source.
    EXPECT_EQ(Played(), (Sounds{"customer:npcStep"}));

    audio->SoundMute();
    steps.Walk();
    EXPECT_EQ(Played(), Sounds{});

    // This second call switches sound back on, so the silence below can come only from the missing
    // clip.
    audio->SoundMute();
    audio->npcWalkClip = nullptr;
    steps.Walk();
    EXPECT_EQ(Played(), Sounds{});
}

// Type 0 plays the pcClick clip, type 1 the click clip, and 7, which stands for a type without a
// sound, plays nothing.
TEST_F(HudSound, ClickSoundsByTypeOnButtonsAndToggles) {
    // The button or toggle is added before ButtonClickTools, and type is set before the first
    // frame, so both are in place when the component starts.
    auto make = [&](const char* name, int type, bool toggle) -> engine::GameObject& {
        engine::GameObject& go = world.CreateObjectWith<engine::RectTransform>(name);
        if (toggle)
            go.AddComponent<engine::Toggle>();
        else
            go.AddComponent<engine::Button>();
        go.AddComponent<ButtonClickTools>().type = type;
        return go;
    };
    engine::GameObject& pcButton = make("pcButton", 0, false);
    engine::GameObject& plainButton = make("plainButton", 1, false);
    engine::GameObject& silentButton = make("silentButton", 7, false);
    engine::GameObject& toggle = make("toggle", 1, true);
    world.Frames(1);

    pcButton.GetComponent<engine::Button>()->onClick().Invoke();
    plainButton.GetComponent<engine::Button>()->onClick().Invoke();
    silentButton.GetComponent<engine::Button>()->onClick().Invoke();
    // All three clicks fall into one drain, so this checks the order as well as the silence of
    // type 7.
    EXPECT_EQ(Played(), (Sounds{"sound:pcClick", "sound:click"}));

    // Switching off is silent whichever state the toggle began in, and it makes the next call a
    // real change to on.
    toggle.GetComponent<engine::Toggle>()->SetIsOn(false);
    EXPECT_EQ(Played(), Sounds{});
    toggle.GetComponent<engine::Toggle>()->SetIsOn(true);
    EXPECT_EQ(Played(), (Sounds{"sound:click"}));

    audio->SoundMute();
    plainButton.GetComponent<engine::Button>()->onClick().Invoke();
    EXPECT_EQ(Played(), Sounds{});
}

// The base constructor runs first, so the AudioManager exists before the SettingManager starts and
// can supply the switch states for the labels.
class SettingsPanel : public HudSound {
protected:
    SettingsPanel() {
        store = &world.CreateObject("GameManager").AddComponent<GameManager>();
        panel = &world.CreateObjectWith<engine::RectTransform>("settingPanel");
        panel->SetActive(false);
        soundText = &world.CreateObjectWith<engine::RectTransform>("soundText").AddComponent<engine::Text>();
        musicText = &world.CreateObjectWith<engine::RectTransform>("musicText").AddComponent<engine::Text>();
        settings = &world.CreateObject("SettingManager").AddComponent<SettingManager>();
        settings->settingPanel = panel;
        settings->soundText = soundText;
        settings->musicText = musicText;
        settings->changeState = [this](int code) { hostCodes.push_back(code); };
        settings->loadScene = [this](const std::string& scene) { loads.push_back(scene); };
        // The labels are filled during this frame; the first test reads them before touching a
        // switch.
        world.Frames(1);
    }
    GameManager* store = nullptr;
    engine::GameObject* panel = nullptr;
    engine::Text* soundText = nullptr;
    engine::Text* musicText = nullptr;
    SettingManager* settings = nullptr;
    std::vector<int> hostCodes;
    std::vector<std::string> loads;
};

TEST_F(SettingsPanel, LabelsFollowTheSwitches) {
    EXPECT_EQ(soundText->text(), "音效：开");
    EXPECT_EQ(musicText->text(), "音乐：开");
    settings->SoundMute();
    EXPECT_EQ(soundText->text(), "音效：关");
    EXPECT_TRUE(audio->soundMute);
    settings->MusicMute();
    EXPECT_EQ(musicText->text(), "音乐：关");
    // The music switch is also written to the prefs, with 1 for muted; -1 would mean that nothing
    // was stored.
    EXPECT_EQ(world.prefs().GetInt("musicMute", -1), 1);
    settings->SoundMute();
    EXPECT_EQ(soundText->text(), "音效：开");

    // A panel that starts with muted switches shows them.
    SettingManager& again = world.CreateObject("again").AddComponent<SettingManager>();
    again.soundText = soundText;
    again.musicText = musicText;
    world.Frames(1);
    EXPECT_EQ(soundText->text(), "音效：开");
    EXPECT_EQ(musicText->text(), "音乐：关");
}

// The store's pause is its time scale (and its day clock, absent here).
TEST_F(SettingsPanel, OpeningPausesTheStoreClosingAndGoingHomeResume) {
    settings->OpenOrCloseSettingPanel(true);
    EXPECT_EQ(world.time().timeScale, 0);
    EXPECT_TRUE(panel->activeSelf());
    // Code 4 goes to the host on opening only; the size check after closing shows that no second
    // code follows.
    EXPECT_EQ(hostCodes, (std::vector<int>{4}));

    settings->OpenOrCloseSettingPanel(false);
    EXPECT_EQ(world.time().timeScale, 1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(hostCodes.size(), 1u);

    // Going home straight from the open panel must restore the time scale itself, since no closing
    // call comes first. Otherwise the title screen would load with time stopped.
    settings->OpenOrCloseSettingPanel(true);
    settings->BackHome();
    EXPECT_EQ(world.time().timeScale, 1);
    EXPECT_EQ(loads, (std::vector<std::string>{"Main"}));
}

// Labels and hooks are unset here too, so opening, muting and closing each have to cope with null
// pointers and empty functions. The panel must still close, and time must run at 1 afterwards.
TEST(SettingsWithoutStore, ThePanelWorksWithoutAStoreOrSoundService) {
    engine::World world;
    engine::GameObject& panel = world.CreateObject("settingPanel");
    SettingManager& settings = world.CreateObject("SettingManager").AddComponent<SettingManager>();
    settings.settingPanel = &panel;
    world.Frames(1);
    settings.OpenOrCloseSettingPanel(true);
    settings.SoundMute();
    settings.OpenOrCloseSettingPanel(false);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(world.time().timeScale, 1);
}

}  // namespace
}  // namespace shop
