#pragma once
// A text label placed in the 3D scene (a price tag on a shelf), drawn by the
// renderer facing wherever its transform faces. fontSize is in points of
// the 3D label; colour tints the glyphs.

#include <string>

#include "platform/core/component.h"
#include "platform/math/vec.h"
#include "platform/ui/text_label.h"

namespace engine {

class WorldText : public Component, public TextLabel {
    ENGINE_COMPONENT(WorldText)
public:
    void Fields(FieldList& f) override;

    const std::string& text() const override { return text_; }
    void SetText(std::string text) override { text_ = std::move(text); }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }

private:
    std::string text_;
    Color color_ = Color::White();
    int fontSize_ = 14;
};

}  // namespace engine
