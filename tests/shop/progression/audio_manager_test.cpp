// AudioManager: the two mute switches (players switched off, keys stored, read back on the next start),
// effects and footsteps through their players, the background-music rotation, and the one-instance rule.

#include "shop/progression/audio_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"

namespace shop {
namespace {

// Runs AudioManager with three audio players and judges it by the plays the audio system recorded,
// the players' enabled flags and the stored preferences. A mute switch writes its preference at
// once, and a service reads the stored values when it wakes. That makes the order of setup matter:
// Make puts the service together on an inactive root and activates it last. Tests that need other
// wiring or a fresh start build a second world by the same steps.
class SoundService : public ::testing::Test {
protected:
    // The service with its three players; `build` runs before it wakes (scene values, stored flags).
    AudioManager& Make(const std::function<void(AudioManager&)>& build = nullptr) {
        engine::GameObject& root = world.CreateObject("AudioManager");
        // Inactive while it is put together. On an active root the service would wake as soon as
        // it was added, before its players, clips and music list were set.
        root.SetActive(false);
        auto player = [&](const char* name) {
            return &world.CreateObject(name, &root.transform()).AddComponent<engine::AudioSource>();
        };
        AudioManager& service = root.AddComponent<AudioManager>();
        service.sound = player("sound");
        service.music = player("music");
        service.walk = player("walk");
        // Otherwise activating the root could start the players by themselves and add plays that
        // no test asked for.
        for (engine::AudioSource* s : {service.sound.get(), service.music.get(), service.walk.get()})
            s->SetPlayOnAwake(false);
        service.buttonClickClip = engine::AudioClip::Create("click", 0.2f);
        service.playerWalk = engine::AudioClip::Create("step", 0.3f);
        if (build) build(service);
        root.SetActive(true);
        return service;
    }
    // Drains the record as it reads, so a second call reports just what started since the first.
    // Entries read player:clip, as in sound:click.
    std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (const engine::AudioPlay& p : engine::AudioSystem::Of(world).DrainPlayed())
            out.push_back(p.source + ":" + p.clip);
        return out;
    }
    engine::World world;
};

TEST_F(SoundService, MuteSwitchesSilenceTheirPlayersAndAreStored) {
    AudioManager& audio = Make();
    EXPECT_FALSE(audio.soundMute);
    EXPECT_FALSE(audio.musicMute);

    audio.SoundMute();
    EXPECT_TRUE(audio.soundMute);
    EXPECT_FALSE(audio.sound->enabled());
    EXPECT_FALSE(audio.walk->enabled());
    EXPECT_TRUE(audio.music->enabled());
    // The fallback of -1 differs from both stored values, so a missing key cannot pass for a 0 or
    // a 1.
    EXPECT_EQ(world.prefs().GetInt("soundMute", -1), 1);
    // Flipping one switch must leave the other's key alone, so musicMute is absent until MusicMute
    // is called.
    EXPECT_FALSE(world.prefs().HasKey("musicMute"));
    audio.PlayOneShot(audio.buttonClickClip);
    audio.Walk(audio.playerWalk);
    world.Frames(1);
    EXPECT_TRUE(Played().empty());

    audio.MusicMute();
    EXPECT_FALSE(audio.music->enabled());
    EXPECT_EQ(world.prefs().GetInt("musicMute", -1), 1);

    audio.SoundMute();
    audio.MusicMute();
    EXPECT_TRUE(audio.sound->enabled() && audio.walk->enabled() && audio.music->enabled());
    EXPECT_EQ(world.prefs().GetInt("soundMute", -1), 0);
    EXPECT_EQ(world.prefs().GetInt("musicMute", -1), 0);
    audio.PlayOneShot(audio.buttonClickClip);
    audio.Walk(audio.playerWalk);
    audio.PlayOneShot(nullptr);  // a missing clip is nothing
    world.Frames(1);
    // An exact list: the calls made while muted were dropped rather than held back for later, and
    // the null clip left no entry.
    EXPECT_EQ(Played(), (std::vector<std::string>{"sound:click", "walk:step"}));
}

TEST_F(SoundService, StoredFlagsApplyWhenTheServiceWakes) {
    struct Case {
        int sound, music;
    };
    for (Case c : {Case{1, 0}, Case{0, 1}, Case{1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.sound << c.music);
        // A world of its own gives each case its own preferences. They are written before the
        // service exists, because it reads them on waking. Footsteps follow the sound flag.
        engine::World w;
        w.prefs().SetInt("soundMute", c.sound);
        w.prefs().SetInt("musicMute", c.music);
        engine::GameObject& root = w.CreateObject("AudioManager");
        root.SetActive(false);
        AudioManager& audio = root.AddComponent<AudioManager>();
        audio.sound = &w.CreateObject("sound", &root.transform()).AddComponent<engine::AudioSource>();
        audio.music = &w.CreateObject("music", &root.transform()).AddComponent<engine::AudioSource>();
        audio.walk = &w.CreateObject("walk", &root.transform()).AddComponent<engine::AudioSource>();
        root.SetActive(true);
        EXPECT_EQ(audio.soundMute, c.sound == 1);
        EXPECT_EQ(audio.musicMute, c.music == 1);
        EXPECT_EQ(audio.sound->enabled(), c.sound == 0);
        EXPECT_EQ(audio.walk->enabled(), c.sound == 0);
        EXPECT_EQ(audio.music->enabled(), c.music == 0);
    }
}

TEST_F(SoundService, MusicRotatesAfterEachClipsLength) {
    AudioManager& audio = Make([](AudioManager& a) {
        // The lengths differ, so a change timed by the wrong clip's length would miss the expected
        // moment by a whole second.
        a.bgms = {engine::AudioClip::Create("bgm0", 2), engine::AudioClip::Create("bgm1", 3)};
    });
    ASSERT_TRUE(audio.music->isPlaying());
    const std::string first = audio.music->clip()->name;
    std::vector<std::string> picks{first};
    // Each pick lasts its clip's length; run long enough for several and check every change came when
    // the clip before it ended.
    double changedAt = 0;
    float length = audio.music->clip()->length;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        const auto* before = audio.music->clip().get();
        const double beforeTime = audio.music->time();
        world.Step(1.0f / 60);
        // The same clip can be picked twice running, which leaves the pointer unchanged, so a
        // playback time that jumps back also counts as a new pick.
        if (audio.music->clip().get() != before || audio.music->time() < beforeTime) {
            const double now = world.time().time;
            // 0.05 seconds is three frames, room for a change that lands on a frame boundary.
            EXPECT_NEAR(now - changedAt, length, 0.05);
            changedAt = now;
            length = audio.music->clip()->length;
            picks.push_back(audio.music->clip()->name);
        }
    }
    // Even if the three-second clip came up every time, 20 seconds hold changes near 3, 6, 9, 12,
    // 15 and 18. With the first pick that makes seven, so six leaves some slack.
    EXPECT_GE(picks.size(), 6u);
    EXPECT_NE(std::find(picks.begin(), picks.end(), "bgm0"), picks.end());
    EXPECT_NE(std::find(picks.begin(), picks.end(), "bgm1"), picks.end());
}

TEST_F(SoundService, MutedMusicKeepsRotatingSilently) {
    world.prefs().SetInt("musicMute", 1);
    AudioManager& audio = Make([](AudioManager& a) { a.bgms = {engine::AudioClip::Create("bgm0", 1)}; });
    // The rotation runs on the service's own timer and not on the player, which is disabled here,
    // so picks go on falling due each second without a play being recorded.
    world.RunFor(3.5f);
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(audio.IsInvoking("PlayRandomBgm"));
    audio.MusicMute();
    // Picks fall due on whole seconds. Unmuting at 3.5 and running to 4.7 takes in the one at 4
    // and stops short of the one at 5, hence a single play.
    world.RunFor(1.2f);
    EXPECT_EQ(Played(), (std::vector<std::string>{"music:bgm0"}));
}

TEST_F(SoundService, NoMusicOrBrokenClipsAreSafe) {
    AudioManager& none = Make();
    world.RunFor(2);
    EXPECT_FALSE(none.music->isPlaying());
    // With an empty music list no timer is started at all.
    EXPECT_FALSE(none.IsInvoking("PlayRandomBgm"));

    engine::World w;
    engine::GameObject& root = w.CreateObject("AudioManager");
    root.SetActive(false);
    AudioManager& broken = root.AddComponent<AudioManager>();
    broken.music = &w.CreateObject("music", &root.transform()).AddComponent<engine::AudioSource>();
    // Neither entry can be played: one is null, and the other has no length, so waiting for its
    // end would mean no wait. The service logs under its own name and keeps its timer going
    // instead of giving up.
    broken.bgms = {nullptr, engine::AudioClip::Create("silence", 0)};
    root.SetActive(true);
    w.RunFor(5);
    EXPECT_FALSE(broken.music->isPlaying());
    EXPECT_TRUE(w.log().Contains("AudioManager"));
    EXPECT_TRUE(broken.IsInvoking("PlayRandomBgm"));
}

TEST_F(SoundService, OneServiceSurvivesSceneChangesAndASecondRemovesItself) {
    AudioManager& first = Make();
    // The next scene brings its own AudioManager, so the first one must both outlive the load and
    // win against the newcomer.
    world.sceneRegistry().Register("next", [](engine::World& w) {
        engine::GameObject& again = w.CreateObject("AudioManager2");
        again.AddComponent<AudioManager>();
    });
    ASSERT_TRUE(world.LoadSceneNow("next"));
    // Gives the duplicate's removal a frame to finish, as destruction may be put off until the end
    // of a frame.
    world.Frames(1);
    // The duplicate must not have put itself in instance before going, or callers would be left
    // with a dead service.
    EXPECT_EQ(AudioManager::instance.get(), &first);
    EXPECT_EQ(world.Find("AudioManager2"), nullptr);
    EXPECT_NE(world.Find("AudioManager"), nullptr);
}

}  // namespace
}  // namespace shop
