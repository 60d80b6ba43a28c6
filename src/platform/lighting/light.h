#pragma once
// Light: a light source on an object. Headless it lights nothing; game code
// turns and tints it (the sun follows the day clock), and a front end may
// draw with it. Its direction is its transform's forward, its place the
// transform's position, so turning the object turns the light.

#include <span>
#include <string_view>

#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

std::span<const std::string_view> EnumNames(LightType);

class Light : public Component {
    ENGINE_COMPONENT(Light)
public:
    void Fields(FieldList& f) override;

    // The way the light shines (its transform's forward).
    Vec3 direction() const;

    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1;
    // Reach of a point or spot light in world units; unused by directional lights.
    float range = 10;
};

}  // namespace engine
