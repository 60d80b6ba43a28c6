#pragma once
// What every bot's world starts with: the seeded generator, the preference store the run plays on, and
// frames of 1/60 s.

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class World;
}

namespace app::autoplay {

// Seeds `world`, gives it the store (`store` "memory", or a preference store file that is kept between
// runs) and sets the frame length. Says why when the store file cannot be used (the run must not play on
// a store that would not keep what it does); nothing when the world is ready.
std::optional<std::string> PrepareBotWorld(engine::World& world, std::uint32_t seed,
                                           const std::string& store);

// After a run: why what the run did was not saved (a write to the store failed), or nothing. A bot
// that reports stored values must not claim them when they are not there.
std::optional<std::string> UnsavedStore(engine::World& world);

}  // namespace app::autoplay
