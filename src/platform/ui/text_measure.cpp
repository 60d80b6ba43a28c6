#include "platform/ui/text_measure.h"

#include <algorithm>

#include "platform/ui/font.h"
#include "platform/ui/utf8.h"

namespace engine {

namespace {

// Greedy line breaking, paragraph by paragraph.
class LineBreaker {
public:
    LineBreaker(const Font& font, std::optional<float> wrap) : font_(font), wrap_(wrap) {}

    void Add(char32_t c) {
        if (c == ' ') {
            // A space never overflows a line; a break may follow it.
            breakWidth_ = contentWidth_;
            hasBreak_ = true;
            x_ += font_.Advance(prev_, c);
            afterBreak_ = 0;
            prev_ = c;
            return;
        }
        if (IsWideChar(c) && contentWidth_ > 0) {
            breakWidth_ = contentWidth_;
            hasBreak_ = true;
            afterBreak_ = 0;
        }
        float advance = font_.Advance(prev_, c);
        if (wrap_ && x_ + advance > *wrap_ && contentWidth_ > 0) {
            if (hasBreak_) {
                EndLine(breakWidth_);
                x_ = afterBreak_;
            } else {
                EndLine(contentWidth_);
                x_ = 0;
            }
            contentWidth_ = x_;
            hasBreak_ = false;
            prev_ = 0;
            advance = font_.Advance(0, c);
        }
        x_ += advance;
        afterBreak_ += advance;
        contentWidth_ = x_;
        prev_ = c;
    }

    // Closes the paragraph and starts the next one. Unwrapped lines keep
    // their trailing spaces (the pen advance); wrapped ones drop them, as at
    // every break.
    void EndParagraph() {
        EndLine(wrap_ ? contentWidth_ : x_);
        x_ = contentWidth_ = breakWidth_ = afterBreak_ = 0;
        hasBreak_ = false;
        prev_ = 0;
    }

    float width() const { return width_; }
    int lines() const { return lines_; }

private:
    void EndLine(float w) {
        width_ = std::max(width_, w);
        ++lines_;
    }

    const Font& font_;
    std::optional<float> wrap_;
    float x_ = 0;             // pen position on the current line
    float contentWidth_ = 0;  // pen position after the last non-space character
    float breakWidth_ = 0;    // line width if broken at the last opportunity
    float afterBreak_ = 0;    // advance of what follows that opportunity
    bool hasBreak_ = false;
    char32_t prev_ = 0;
    float width_ = 0;
    int lines_ = 0;
};

}  // namespace

TextExtent MeasureText(const Font& font, std::string_view utf8, float lineSpacing,
                       std::optional<float> wrapWidth) {
    TextExtent out;
    if (utf8.empty()) return out;
    LineBreaker lines(font, wrapWidth);
    size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t c = DecodeUtf8(utf8, pos);
        if (c == '\n')
            lines.EndParagraph();
        else
            lines.Add(c);
    }
    lines.EndParagraph();
    out.width = lines.width();
    out.lines = lines.lines();
    out.height = float(out.lines) * font.lineHeight() * lineSpacing;
    return out;
}

}  // namespace engine
