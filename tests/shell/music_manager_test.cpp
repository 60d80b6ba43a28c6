// The shell's music switch over the master volume.

#include "shell/music_manager.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"

namespace shell {
namespace {

// Drives the music switch through a real world and reads the result from the audio system's master
// volume and the two icon objects. The stored "music" preference holds the position between runs.
// Calls to setMusic show only after a frame has run, so each check of a new position follows
// Frames(1).
TEST(MusicSwitch, CreatedOnAsOneZeroMutesOnTheNextFrameOtherValuesChangeNothing) {
    engine::World world;
    engine::GameObject& on = world.CreateObject("music_on");
    engine::GameObject& off = world.CreateObject("music_off");
    auto& music = world.CreateObject("music").AddComponent<MusicManager>();
    music.music_on = &on;
    music.music_off = &off;
    // The fallback of -1 tells a missing key from a stored one: reading 1 means that adding the
    // component already wrote the default, before any frame.
    EXPECT_EQ(world.prefs().GetInt("music", -1), 1);
    auto& audio = engine::AudioSystem::Of(world);
    world.Frames(1);
    EXPECT_EQ(audio.masterVolume(), 1);
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());

    music.setMusic(0);
    EXPECT_EQ(audio.masterVolume(), 1) << "the switch shows on the next frame";
    world.Frames(1);
    EXPECT_EQ(audio.masterVolume(), 0);
    EXPECT_FALSE(on.activeSelf());
    EXPECT_TRUE(off.activeSelf());

    // The switch is muted at this point, so 2 and -1 must leave the volume at 0 and the off icon
    // showing.
    for (int other : {2, -1}) {
        music.setMusic(other);
        world.Frames(1);
        EXPECT_EQ(audio.masterVolume(), 0) << other;
        EXPECT_TRUE(off.activeSelf());
    }
    world.prefs().DeleteKey("music");
    world.Frames(1);
    EXPECT_EQ(audio.masterVolume(), 0) << "a wiped key is no switch position";
    music.setMusic(1);
    world.Frames(1);
    EXPECT_EQ(audio.masterVolume(), 1);
}

TEST(MusicSwitch, AStoredChoiceIsKept) {
    engine::World world;
    // The choice has to be stored before the component is added, because adding it to a world
    // without the key stores 1.
    world.prefs().SetInt("music", 0);
    world.CreateObject("music").AddComponent<MusicManager>();
    world.Frames(1);
    EXPECT_EQ(world.prefs().GetInt("music"), 0);
    EXPECT_EQ(engine::AudioSystem::Of(world).masterVolume(), 0);
}

}  // namespace
}  // namespace shell
