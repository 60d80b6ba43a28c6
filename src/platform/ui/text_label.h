#pragma once
// Anything that shows a line of text to the player, on the interface (Text)
// or in the 3D world (WorldText); the driver reads and lists labels through
// this. Texts are UTF-8, stored and compared byte for byte.

#include <string>

namespace engine {

class TextLabel {
public:
    virtual ~TextLabel() = default;
    virtual const std::string& text() const = 0;
    virtual void SetText(std::string text) = 0;
};

}  // namespace engine
