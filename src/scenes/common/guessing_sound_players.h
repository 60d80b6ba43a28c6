#pragma once
// The two sound players of each guessing-game scene: the effect-sound player (tag "audioSourceSfx", which
// options::PlayClip plays on) and the looping music (tag "music", which options::LoadMusicStatus mutes).

#include <string>

#include "guessing/menu/options.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace scenes::blocks {

inline void GuessingSoundPlayers(engine::World& w, engine::AudioClipRef music) {
    engine::GameObject& sfx = w.CreateObject("audioSourceSfx");
    sfx.SetTag(std::string(guessing::options::kSfxTag));
    sfx.AddComponent<engine::AudioSource>().SetPlayOnAwake(false);
    engine::GameObject& player = w.CreateObject("music");
    player.SetTag(std::string(guessing::options::kMusicTag));
    auto& source = player.AddComponent<engine::AudioSource>();
    source.SetClip(std::move(music));
    source.SetLoop(true);
}

}  // namespace scenes::blocks
