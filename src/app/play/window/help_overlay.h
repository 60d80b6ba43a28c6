#pragma once
// The F1 window of `duopack play`: how the mouse and keys stand in for a phone.

namespace app::play {

// The lines of the mapping, as shown (and as docs/play.md gives them).
extern const char* const kHelpLines[];

void DrawHelp(bool* open);
// The one-line reminder shown until F1 has been pressed once.
void DrawHelpHint();

}  // namespace app::play
