#pragma once
// A text label on the interface.
//
// fontSize is in the canvas's interface units (reference pixels); font is a
// font file path, empty for the default font (see FontService). The
// preferred size is what the label needs to show its text:
//   preferredWidth   the widest line, never wrapped
//   preferredHeight  the lines' height; with horizontalOverflow Wrap the text
//                    is wrapped to the label's current rectangle width
// Both are measured from the real font (see MeasureText) and cached until the
// text, font, size, spacing or (for the height) the width changes.

#include <span>
#include <string>
#include <string_view>

#include "platform/ui/graphic.h"
#include "platform/ui/text_label.h"

namespace engine {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
std::span<const std::string_view> EnumNames(TextAnchor);
enum class HorizontalWrapMode { Wrap, Overflow };
std::span<const std::string_view> EnumNames(HorizontalWrapMode);
enum class VerticalWrapMode { Truncate, Overflow };
std::span<const std::string_view> EnumNames(VerticalWrapMode);

class Text : public Graphic, public TextLabel {
    ENGINE_COMPONENT(Text)
public:
    void Fields(FieldList& f) override;

    const std::string& text() const override { return text_; }
    void SetText(std::string text) override;
    const std::string& font() const { return font_; }
    void SetFont(std::string path);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode m) { verticalOverflow_ = m; }

    // Interface units.
    float preferredWidth();
    float preferredHeight();
    // The font the label measures with.
    const Font& fontInstance();

private:
    void Changed();

    std::string text_;
    std::string font_;
    int fontSize_ = 14;
    float lineSpacing_ = 1;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;

    const Font* fontCache_ = nullptr;
    bool widthValid_ = false;
    float width_ = 0;
    bool heightValid_ = false;
    float heightWrap_ = -1;
    float height_ = 0;
};

}  // namespace engine
