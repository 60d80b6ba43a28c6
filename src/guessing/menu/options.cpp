/*
 * Turns preference values into what the scene shows and plays. The switches write the store first,
 * and the music switch then reapplies the stored value to the tagged player, while effects consult
 * the store at each PlayClip. The member overloads forward to the static ones with the component's
 * own world, so both routes behave alike.
 */
#include "guessing/menu/options.h"

#include <array>
#include <string>

#include "guessing/menu/claves.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/renderer.h"
#include "platform/ui/image.h"

namespace guessing {

namespace {

// Stored colour choices are positions in this table, so reordering rows changes the colour a
// player already picked. The array's size is fixed by kNumBoardColors; a row left out would be
// filled with zeros, not rejected.
constexpr std::array<engine::Color, claves::kNumBoardColors> kBoardColors{{
    {0.08f, 0.12f, 0.78f, 1},
    {0.88f, 0.0f, 0.0f, 1},
    {0.88f, 0.63f, 0.0f, 1},
    {0.95f, 0.95f, 0.16f, 1},
    {0.0f, 0.76f, 0.0f, 1},
    {0.0f, 0.75f, 0.75f, 1},
    {0.82f, 0.0f, 0.82f, 1},
    {1.0f, 0.63f, 0.82f, 1},
    {0.55f, 0.0f, 0.0f, 1},
    {0.0f, 0.6f, 1.0f, 1},
    {0.7f, 0.6f, 0.4f, 1},
    {0.9f, 0.9f, 0.9f, 1},
    {0.65f, 0.65f, 0.65f, 1},
    {0.25f, 0.25f, 0.25f, 1},
}};

// A two-state switch: anything but 1 (a missing key included) counts as off, so it turns on.
void Toggle(engine::PrefStore& prefs, std::string_view key) {
    // A stored 0 or 5 becomes 1, and 1 becomes 0.
    prefs.SetInt(key, prefs.GetInt(key) != 1 ? 1 : 0);
}

// Handles the renderer and the image independently, so one tag can serve both table objects and
// interface elements; an object with neither is left unchanged.
void Tint(engine::GameObject& object, engine::Color colour) {
    if (auto* renderer = object.GetComponent<engine::Renderer>()) {
        // The renderer's own copy: the material asset is shared with the other player's board.
        if (engine::MaterialInstance* material = renderer->material()) material->SetColor(colour);
    }
    if (auto* image = object.GetComponent<engine::Image>()) image->SetColor(colour);
}

}  // namespace

engine::Color options::BoardColors(int index) {
    // The range is checked while the index is still signed, because a negative number cast to
    // size_t would become a huge position.
    if (index < 0 || index >= static_cast<int>(kBoardColors.size())) return kBoardColors[0];
    return kBoardColors[static_cast<size_t>(index)];
}

void options::PlayClip(engine::World& world, const engine::AudioClipRef& clip) {
    // The switch is tested before the tag search, so muted effects cost no scene lookup. A missing
    // key reads 0 and is silent too.
    if (world.prefs().GetInt(claves::kSfx.name) != 1) return;
    engine::GameObject* player = world.FindWithTag(kSfxTag);
    if (!player) return;
    if (auto* source = player->GetComponent<engine::AudioSource>()) source->PlayOneShot(clip);
}

void options::PlayClip(const engine::AudioClipRef& clip) {
    PlayClip(world(), clip);
}

void options::TurnOnOffMusic(engine::World& world) {
    Toggle(world.prefs(), claves::kMusic.name);
    LoadMusicStatus(world);
}

void options::TurnOnOffMusic() {
    TurnOnOffMusic(world());
}

void options::LoadMusicStatus(engine::World& world) {
    engine::GameObject* music = world.FindWithTag(kMusicTag);
    if (!music) return;
    // Muting follows 0 alone, whereas effects need exactly 1: a stored 2 leaves music audible but
    // effects silent.
    if (auto* source = music->GetComponent<engine::AudioSource>())
        source->SetMute(world.prefs().GetInt(claves::kMusic.name) == 0);
}

void options::LoadMusicStatus() {
    LoadMusicStatus(world());
}

void options::TurnOnOffSfx(engine::World& world) {
    Toggle(world.prefs(), claves::kSfx.name);
}

void options::TurnOnOffSfx() {
    TurnOnOffSfx(world());
}

// Stores the code as given, without checking it against the known languages or refreshing any text
// already displayed.
void options::ChangeLanguage(engine::World& world, std::string_view code) {
    world.prefs().SetString(claves::kLanguage.name, code);
}

void options::ChangeLanguage(std::string_view code) {
    ChangeLanguage(world(), code);
}

void options::ApplyBoardColors(engine::World& world) {
    const engine::PrefStore& prefs = world.prefs();
    // The raw keys, not the clamped readers: the table itself turns a foreign index into colour 0.
    const engine::Color p1 = BoardColors(prefs.GetInt(claves::kP1C.name));
    // A stored 14 therefore tints with colour 0 here, while claves::ReadP2C would report 13.
    const engine::Color p2 = BoardColors(prefs.GetInt(claves::kP2C.name));
    for (engine::GameObject* object : world.FindGameObjectsWithTag(kPlayer1ColorifyTag)) Tint(*object, p1);
    for (engine::GameObject* object : world.FindGameObjectsWithTag(kPlayer2ColorifyTag)) Tint(*object, p2);
}

}  // namespace guessing
