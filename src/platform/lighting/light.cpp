/*
 * Lists a light's settings after those of its base component, names the light types, and reads the
 * direction from the transform.
 */
#include "platform/lighting/light.h"

#include <array>

#include "platform/core/reflect.h"
#include "platform/core/transform.h"

namespace engine {

std::span<const std::string_view> EnumNames(LightType) {
    // Indexed by value, so the order follows LightType.
    static constexpr std::array<std::string_view, 3> kNames{"Directional", "Point", "Spot"};
    return kNames;
}

void Light::Fields(FieldList& f) {
    Component::Fields(f);
    f.Add("type", type);
    f.Add("color", color);
    f.Add("intensity", intensity);
    f.Add("range", range);
}

Vec3 Light::direction() const {
    return transform().forward();
}

}  // namespace engine
