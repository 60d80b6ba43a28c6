#pragma once
// Where a person's progress is kept between plays.

#include <string>

namespace app::play {

// "<data folder>/duopack/store.db": $XDG_DATA_HOME, else ~/.local/share; the
// folder is created. "memory" when there is no home to keep it in.
std::string DefaultUserStore();

}  // namespace app::play

namespace app::play {

// The wall clock now, as the driver's "clock" reads it (a play's calendar
// follows the player's days; a replay starts from the same instant).
std::string NowUtc();

}  // namespace app::play
