#pragma once
// options: the small set of operations that the guessing game's menu, match interface and gifts panel share:
// the music and effects switches, the language choice, playing an effect sound, and the board colour table.
// It keeps no state of its own; everything lives in the preference store and in tagged scene objects. Each
// operation exists as a static function of a world (for code) and as a member (for button wiring on a
// scene object that carries the component).

#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace engine {
class World;
}

namespace guessing {

class options : public engine::Component {
    ENGINE_COMPONENT(options)
public:
    // The effect-sound player (tag "audioSourceSfx") and the music player (tag "music").
    static constexpr std::string_view kSfxTag = "audioSourceSfx";
    static constexpr std::string_view kMusicTag = "music";
    // Objects tinted with player 1's and player 2's board colour.
    static constexpr std::string_view kPlayer1ColorifyTag = "player1Colorify";
    static constexpr std::string_view kPlayer2ColorifyTag = "player2Colorify";

    // The board colour of table index 0..13 (opaque); any other index gives colour 0.
    static engine::Color BoardColors(int index);

    // Plays `clip` once on the effect-sound player, only when that object exists and "SFX" is 1.
    static void PlayClip(engine::World& world, const engine::AudioClipRef& clip);
    void PlayClip(const engine::AudioClipRef& clip);
    // "MUSIC" becomes 1 unless it was 1, else 0; then LoadMusicStatus.
    static void TurnOnOffMusic(engine::World& world);
    void TurnOnOffMusic();
    // Mutes the music player while "MUSIC" is 0, unmutes it otherwise; nothing without a music player.
    static void LoadMusicStatus(engine::World& world);
    void LoadMusicStatus();
    // "SFX" becomes 1 unless it was 1, else 0.
    static void TurnOnOffSfx(engine::World& world);
    void TurnOnOffSfx();
    // Writes "LANGUAGE".
    static void ChangeLanguage(engine::World& world, std::string_view code);
    void ChangeLanguage(std::string_view code);

    // Tints every active object tagged "player1Colorify" / "player2Colorify" with the colour of "P1C" /
    // "P2C": its renderer's own material copy and its interface image, whichever it has (both when it has
    // both). The match controller and the match interface run this when they start.
    static void ApplyBoardColors(engine::World& world);
};

}  // namespace guessing
