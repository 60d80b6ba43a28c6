/*
 * Holds a label's text settings and measures the size the text needs. Measuring is put off until a
 * preferred size is asked for; setters only drop the results they make stale. Width depends on the
 * label's own settings alone, while height may also depend on the rectangle, so it is stored
 * together with the wrap width it was measured for.
 */
#include "platform/ui/text.h"

#include <array>

#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/ui/font.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_measure.h"
#include "platform/ui/ui_fields.h"

namespace engine {

namespace {
// These three tables follow the order of their enumerators and must change along with them.
constexpr std::array<std::string_view, 9> kAnchorNames{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                       "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                       "LowerLeft",  "LowerCenter",  "LowerRight"};
constexpr std::array<std::string_view, 2> kHorizontalNames{"Wrap", "Overflow"};
constexpr std::array<std::string_view, 2> kVerticalNames{"Truncate", "Overflow"};
}  // namespace

std::span<const std::string_view> EnumNames(TextAnchor) {
    return kAnchorNames;
}
std::span<const std::string_view> EnumNames(HorizontalWrapMode) {
    return kHorizontalNames;
}
std::span<const std::string_view> EnumNames(VerticalWrapMode) {
    return kVerticalNames;
}

void Text::Fields(FieldList& f) {
    Graphic::Fields(f);
    AddAccessor(f, "text", *this, &Text::text, &Text::SetText);
    AddAccessor(f, "font", *this, &Text::font, &Text::SetFont);
    AddAccessor(f, "fontSize", *this, &Text::fontSize, &Text::SetFontSize);
    AddAccessor(f, "lineSpacing", *this, &Text::lineSpacing, &Text::SetLineSpacing);
    AddAccessor(f, "alignment", *this, &Text::alignment, &Text::SetAlignment);
    AddAccessor(f, "horizontalOverflow", *this, &Text::horizontalOverflow, &Text::SetHorizontalOverflow);
    AddAccessor(f, "verticalOverflow", *this, &Text::verticalOverflow, &Text::SetVerticalOverflow);
}

void Text::Changed() {
    widthValid_ = heightValid_ = false;
    SetVerticesDirty();
}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Changed();
}

void Text::SetFont(std::string path) {
    font_ = std::move(path);
    // The held font belongs to the old path, so it must be dropped before the next measurement;
    // SetFontSize does the same because fonts are fetched by path and size.
    fontCache_ = nullptr;
    Changed();
}

void Text::SetFontSize(int size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    fontCache_ = nullptr;
    Changed();
}

void Text::SetLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
    horizontalOverflow_ = m;
    // The preferred width is never wrapped, so only the height goes stale.
    heightValid_ = false;
}

// Fetched on first use and kept as a plain pointer until the path or size changes; a negative size
// is asked for as 0.
const Font& Text::fontInstance() {
    if (!fontCache_)
        fontCache_ = &world().GetSystem<FontService>().Get(font_, float(fontSize_ > 0 ? fontSize_ : 0));
    return *fontCache_;
}

float Text::preferredWidth() {
    if (!widthValid_) {
        // A size of zero or less measures as 0 without fetching a font.
        width_ = fontSize_ > 0 ? MeasureText(fontInstance(), text_, lineSpacing_).width : 0;
        widthValid_ = true;
    }
    return width_;
}

float Text::preferredHeight() {
    // Stays -1 in Overflow mode or when there is no rectangle, and doubles as the stored key for
    // an unwrapped height.
    float wrap = -1;  // no wrapping
    if (horizontalOverflow_ == HorizontalWrapMode::Wrap)
        if (RectTransform* rt = rectTransform()) wrap = rt->rect().width;
    // Nothing tells the label that its rectangle was resized, so the width is compared on each
    // call: a height measured at 200 is measured again once the rectangle is 150 wide.
    if (!heightValid_ || wrap != heightWrap_) {
        std::optional<float> w;
        if (wrap >= 0) w = wrap;
        height_ = fontSize_ > 0 ? MeasureText(fontInstance(), text_, lineSpacing_, w).height : 0;
        heightWrap_ = wrap;
        heightValid_ = true;
    }
    return height_;
}

}  // namespace engine
