// The shared options: the board colour table, the effect sounds behind the effects switch, the two sound
// switches, the language, and tinting the players' boards.

#include "guessing/menu/options.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace guessing {
namespace {

// Drives the options functions against a throwaway world and reads back what they leave behind:
// stored preferences, the plays recorded by the audio system, a source's mute flag, and the
// colours on renderers and images. The preferences are the shared state, so a test writes a key
// before the call that reads it. Sound players and boards are found by tag, so the tests tag their
// objects first. The colour lookup needs no world; it maps an index to a colour, and the tint test
// reuses it for its expected values.
TEST(OptionsBoardColors, TableEntriesAndForeignIndicesFallBackToTheFirst) {
    // Indices 0 to 13 have entries of their own. 14 is the first past the end, -1 lies below the
    // start and 1000 far outside; all three must give the colour of index 0.
    const std::pair<int, engine::Color> cases[] = {
        {0, {0.08f, 0.12f, 0.78f, 1}},
        {1, {0.88f, 0, 0, 1}},
        {2, {0.88f, 0.63f, 0, 1}},
        {3, {0.95f, 0.95f, 0.16f, 1}},
        {4, {0, 0.76f, 0, 1}},
        {5, {0, 0.75f, 0.75f, 1}},
        {6, {0.82f, 0, 0.82f, 1}},
        {7, {1, 0.63f, 0.82f, 1}},
        {8, {0.55f, 0, 0, 1}},
        {9, {0, 0.6f, 1, 1}},
        {10, {0.7f, 0.6f, 0.4f, 1}},
        {11, {0.9f, 0.9f, 0.9f, 1}},
        {12, {0.65f, 0.65f, 0.65f, 1}},
        {13, {0.25f, 0.25f, 0.25f, 1}},
        {14, {0.08f, 0.12f, 0.78f, 1}},
        {-1, {0.08f, 0.12f, 0.78f, 1}},
        {1000, {0.08f, 0.12f, 0.78f, 1}},
    };
    for (const auto& [index, colour] : cases) EXPECT_EQ(options::BoardColors(index), colour) << index;
}

class OptionsSound : public ::testing::Test {
protected:
    engine::AudioSource& Source(const char* tag) {
        engine::GameObject& go = world.CreateObject(tag);
        go.SetTag(tag);
        return go.AddComponent<engine::AudioSource>();
    }
    // Draining empties the record, so each call counts just the plays since the call before it.
    size_t Played() { return engine::AudioSystem::Of(world).DrainPlayed().size(); }

    engine::World world;
    engine::AudioClipRef clip = engine::AudioClip::Create("click", 0.2f);
};

TEST_F(OptionsSound, EffectsPlayOnTheTaggedPlayerOnlyWhileTheSwitchIsOn) {
    options::PlayClip(world, clip);  // no player: nothing, and no failure
    EXPECT_EQ(Played(), 0u);
    Source("audioSourceSfx");
    // The switch counts as on at exactly 1, not at any non-zero value: a stored 2 gives no play.
    for (const auto& [sfx, plays] : {std::pair{1, 1u}, {0, 0u}, {2, 0u}}) {
        world.prefs().SetInt("SFX", sfx);
        options::PlayClip(world, clip);
        EXPECT_EQ(Played(), plays) << "SFX " << sfx;
    }
    world.prefs().DeleteKey("SFX");
    options::PlayClip(world, clip);
    EXPECT_EQ(Played(), 0u) << "a missing switch reads 0";
}

TEST_F(OptionsSound, SwitchesFlipBetweenOneAndZeroAndMusicFollowsItsSwitch) {
    engine::AudioSource& music = Source("music");
    struct Case {
        int before, after;
    };
    // A flip asks whether the value is 1, so a stray 7 counts as off and becomes 1, not 0.
    for (const Case k : {Case{1, 0}, Case{0, 1}, Case{7, 1}}) {
        world.prefs().SetInt("MUSIC", k.before);
        world.prefs().SetInt("SFX", k.before);
        options::TurnOnOffMusic(world);
        options::TurnOnOffSfx(world);
        EXPECT_EQ(world.prefs().GetInt("MUSIC"), k.after) << k.before;
        EXPECT_EQ(world.prefs().GetInt("SFX"), k.after) << k.before;
        EXPECT_EQ(music.mute(), k.after == 0);
    }
    world.prefs().DeleteKey("MUSIC");
    options::TurnOnOffMusic(world);
    EXPECT_EQ(world.prefs().GetInt("MUSIC"), 1);
    // Here 0 is stored directly, without a flip, so it is LoadMusicStatus that has to carry it to
    // the source.
    world.prefs().SetInt("MUSIC", 0);
    options::LoadMusicStatus(world);
    EXPECT_TRUE(music.mute());
}

TEST(OptionsLanguage, WritesTheCode) {
    engine::World world;
    options::ChangeLanguage(world, "FR");
    EXPECT_EQ(world.prefs().GetString("LANGUAGE"), "FR");
}

TEST(OptionsBoardTint, EachPlayersObjectsTakeTheirColourWithoutTouchingTheSharedMaterial) {
    engine::World world;
    world.prefs().SetInt("P1C", 4);
    world.prefs().SetInt("P2C", 9);
    auto shared = engine::MaterialInstance::Create("board");
    auto tinted = [&](const char* name, const char* tag) -> engine::Renderer& {
        engine::GameObject& go = world.CreateObject(name);
        go.SetTag(tag);
        auto& r = go.AddComponent<engine::Renderer>();
        // Both boards start on this one material. Writing a colour into it would paint them alike,
        // so tinting has to leave each renderer with a material of its own.
        r.SetSharedMaterial(shared);
        return r;
    };
    engine::Renderer& board1 = tinted("board1", "player1Colorify");
    engine::Renderer& board2 = tinted("board2", "player2Colorify");
    engine::GameObject& canvas = world.CreateObjectWith<engine::RectTransform>("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& badge = world.CreateObjectWith<engine::RectTransform>("badge", &canvas.transform());
    // Shares its tag with board2 but carries an Image and no Renderer, so one tag must reach
    // several objects and both kinds of component.
    badge.SetTag("player2Colorify");
    auto& image = badge.AddComponent<engine::Image>();

    options::ApplyBoardColors(world);
    EXPECT_EQ(board1.sharedMaterial()->color(), options::BoardColors(4));
    EXPECT_EQ(board2.sharedMaterial()->color(), options::BoardColors(9));
    EXPECT_EQ(image.color(), options::BoardColors(9));
    EXPECT_EQ(shared->color(), engine::Color::White()) << "the two boards must not share one tint";
}

}  // namespace
}  // namespace guessing
