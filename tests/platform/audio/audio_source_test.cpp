// Headless audio: what played, how long it plays, silence of switched-off
// sources, the master volume, and clip assets.

#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <vector>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_system.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/resources/resources.h"

namespace engine {
namespace {

// Plays clips on one source in a world without real sound output and checks two things: the list
// of plays the audio system recorded, and how many frames the source reports that it is playing. A
// play is recorded when it starts, with its final loudness, while isPlaying changes as frames
// advance. The fixture builds the world, the source and a half-second clip, in that order, since
// each needs the one before. Tests read the list with played, which leaves it in place, or
// DrainPlayed, which empties it.
const std::filesystem::path kFixtureRoot = std::filesystem::path(DUOPACK_SOURCE_DIR) / "tests/data/assets";

using Plays = std::vector<AudioPlay>;

class AudioPlayback : public ::testing::Test {
protected:
    AudioPlayback() {
        world.SetResources(std::make_unique<Resources>(kFixtureRoot, world.log()));
        // At 16 frames a second the 0.5 s clip takes exactly 8 frames, with no rounding to push
        // its end into a ninth.
        world.SetFrameLength(1.0f / 16);  // exact in binary, so lengths end on whole frames
        // Keeps the source from starting by itself, so the record holds just the plays a test asks
        // for.
        source.SetPlayOnAwake(false);
        coin = audio().LoadClip("audio/Coin");  // 0.5 s
    }
    // Frames until the source falls silent (capped).
    int FramesUntilSilent() {
        // The cap of 1000 turns a sound that never ends into a wrong count rather than a hang.
        int frames = 0;
        while (source.isPlaying() && frames < 1000) world.Frames(1), ++frames;
        return frames;
    }
    AudioSystem& audio() { return AudioSystem::Of(world); }

    World world;
    // Built from world, so world has to be declared above it: members are initialised in order of
    // declaration.
    AudioSource& source = world.CreateObject("speaker").AddComponent<AudioSource>();
    AudioClipRef coin;
};

TEST_F(AudioPlayback, PlaysAreRecordedWithTheirLoudness) {
    ASSERT_NE(coin, nullptr);
    source.SetVolume(0.8f);
    source.PlayOneShot(coin, 0.5f);
    source.SetClip(AudioClip::Create("Music", 30));
    source.Play();
    // The fields are object name, clip name, one-shot flag and loudness. A one-shot multiplies its
    // own scale into the source volume, 0.8 * 0.5 = 0.4, while Play uses the 0.8 alone.
    EXPECT_EQ(audio().played(), (Plays{{"speaker", "Coin", true, 0.4f}, {"speaker", "Music", false, 0.8f}}));
    EXPECT_EQ(audio().DrainPlayed().size(), 2u);
    EXPECT_TRUE(audio().played().empty()) << "drained";
}

struct Timing {
    bool oneShot;
    float pitch;
    int frames;  // 1/16 s each; the clip lasts 0.5 s
    // Lets the test framework print a readable case when one fails.
    friend std::ostream& operator<<(std::ostream& out, const Timing& t) {
        return out << (t.oneShot ? "one-shot" : "clip") << " at pitch " << t.pitch;
    }
};

class AudioPlaybackTiming : public AudioPlayback, public ::testing::WithParamInterface<Timing> {};

TEST_P(AudioPlaybackTiming, EndsAtTheClipLengthOverPitch) {
    source.SetPitch(GetParam().pitch);
    if (GetParam().oneShot) {
        source.PlayOneShot(coin);
    } else {
        source.SetClip(coin);
        source.Play();
    }
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(FramesUntilSilent(), GetParam().frames);
}

// Frames are 0.5 s / pitch * 16, so pitch 2 gives 4 and pitch 0.5 gives 16. One-shots follow the
// source's pitch as well.
INSTANTIATE_TEST_SUITE_P(AudioPitches, AudioPlaybackTiming,
                         ::testing::Values(Timing{false, 1, 8}, Timing{false, 2, 4}, Timing{false, 0.5f, 16},
                                           Timing{true, 1, 8}, Timing{true, 2, 4}));

// Plays a one-shot in the early phase ahead of the audio system, as an
// interface click handler does.
class EarlyClicker : public WorldSystem {
public:
    explicit EarlyClicker(World& world) : WorldSystem(world, system_order::kInterface) {}
    void OnEarlyUpdate() override {
        if (source) source->PlayOneShot(clip);
        // Cleared after the first early update so that later frames do not start the sound again.
        source = nullptr;
    }
    AudioSource* source = nullptr;
    AudioClipRef clip;
};

TEST_F(AudioPlayback, SoundStartedEarlyInAFrameStillLastsItsWholeLength) {
    auto& clicker = world.GetSystem<EarlyClicker>();
    clicker.source = &source;
    clicker.clip = coin;
    world.Frames(1);
    ASSERT_TRUE(source.isPlaying());
    // The frame that started the sound must not use up any of its length; if it did, only 7 frames
    // would be left here.
    EXPECT_EQ(FramesUntilSilent(), 8);
}

TEST_F(AudioPlayback, LoopingClipPlaysOnUntilStopped) {
    source.SetClip(coin);
    source.SetLoop(true);
    source.Play();
    world.Frames(20);  // 1.25 s: two and a half passes
    EXPECT_TRUE(source.isPlaying());
    // 1.25 s less two whole passes of 0.5 s leaves 0.25 s, so the time wraps at the clip length.
    EXPECT_FLOAT_EQ(source.time(), 0.25f);
    source.PlayOneShot(coin);
    source.Stop();
    EXPECT_FALSE(source.isPlaying()) << "Stop ends one-shots too";
}

TEST_F(AudioPlayback, SwitchedOffSourcesAreSilent) {
    source.SetClip(coin);
    auto tryBoth = [&] {
        source.Play();
        source.PlayOneShot(coin);
    };

    // The two ways to be off are tried in turn: first the component disabled, then its object
    // inactive. Neither may play or leave a record.
    source.SetEnabled(false);
    tryBoth();
    EXPECT_FALSE(source.isPlaying());
    source.SetEnabled(true);
    source.gameObject().SetActive(false);
    tryBoth();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(audio().played().empty());

    // Switching off stops what plays; switching on replays a play-on-awake clip.
    source.gameObject().SetActive(true);
    source.SetLoop(true);
    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    source.SetPlayOnAwake(true);
    source.SetEnabled(true);
    EXPECT_TRUE(source.isPlaying());
    // The two records are the looping Play and the start caused by re-enabling with play-on-awake
    // set. The earlier re-enabling came while that flag was off and added nothing.
    EXPECT_EQ(audio().played(), (Plays{{"speaker", "Coin", false, 1}, {"speaker", "Coin", false, 1}}));
}

TEST_F(AudioPlayback, MasterVolumeAndMuteSilenceWhatPlaysAndTheVolumeOutlivesScenes) {
    world.sceneRegistry().Register("next", [](World&) {});
    AudioListener::SetVolume(world, 0);
    source.PlayOneShot(coin);
    AudioListener::SetVolume(world, 2);
    EXPECT_EQ(AudioListener::volume(world), 1) << "clamped";
    source.SetMute(true);
    source.PlayOneShot(coin);
    EXPECT_TRUE(source.isPlaying()) << "a muted source still plays";
    // Both plays are recorded at loudness 0, the first from the master volume and the second from
    // the mute, so silence does not mean a missing record.
    EXPECT_EQ(audio().played(), (Plays{{"speaker", "Coin", true, 0}, {"speaker", "Coin", true, 0}}));

    AudioListener::SetVolume(world, 0);
    ASSERT_TRUE(world.LoadSceneNow("next"));
    EXPECT_EQ(AudioListener::volume(world), 0);
}

TEST_F(AudioPlayback, ClipAssetsLoadOnceAndBadOnesAreReported) {
    EXPECT_EQ(audio().LoadClip("audio/Coin"), coin) << "one shared clip per path";
    // The clip is named after the last part of its path.
    EXPECT_EQ(coin->name, "Coin");
    EXPECT_FLOAT_EQ(coin->length, 0.5f);

    EXPECT_EQ(audio().LoadClip("audio/NoLength"), nullptr);
    EXPECT_TRUE(world.log().Contains("audio clip \"audio/NoLength\" needs \"length\""));
    EXPECT_EQ(audio().LoadClip("audio/Missing"), nullptr);
    EXPECT_TRUE(world.log().Contains("no audio clip \"audio/Missing\""));

    // The clip field is written by resource path.
    FieldList fields = FieldsOf(source);
    std::string error;
    ASSERT_TRUE(fields.Set("clip", "audio/Coin", world, error)) << error;
    EXPECT_EQ(source.clip(), coin);
    EXPECT_FALSE(fields.Set("clip", "audio/Missing", world, error));
    Json value;
    // The failed write above must leave the old clip in place. The field reads back as the full
    // path, not as the clip's short name.
    ASSERT_TRUE(fields.Get("clip", value));
    EXPECT_EQ(value, "audio/Coin");
}

}  // namespace
}  // namespace engine
