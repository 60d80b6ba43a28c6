#pragma once
// Measurement of a block of UTF-8 text in one font, as the layout of a label
// needs it (preferred width and height).
//
// Lines end at "\n". A line's width is the sum of its advances (kerning
// included). With a wrap width, a line that would grow past it breaks at the
// last space (the spaces at the break are not counted) or before a wide
// character (CJK text breaks between any two characters); a word longer than
// the whole width breaks between characters. Every line holds at least one
// character, so a narrow width cannot loop.
//
// width = the widest line; height = lines x lineHeight x lineSpacing; empty
// text has no lines and measures 0 x 0. Invalid UTF-8 measures as U+FFFD.

#include <optional>
#include <string_view>

namespace engine {

class Font;

struct TextExtent {
    float width = 0;
    float height = 0;
    int lines = 0;
};

TextExtent MeasureText(const Font& font, std::string_view utf8, float lineSpacing = 1,
                       std::optional<float> wrapWidth = std::nullopt);

}  // namespace engine
