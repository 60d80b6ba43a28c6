/*
 * Exposes the label's text, colour and font size as named reflected fields.
 */
#include "platform/ui/world_text.h"

#include "platform/core/reflect.h"

namespace engine {

void WorldText::Fields(FieldList& f) {
    Component::Fields(f);
    f.Add("text", text_);
    f.Add("color", color_);
    f.Add("fontSize", fontSize_);
}

}  // namespace engine
