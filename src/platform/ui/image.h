#pragma once
// A picture on the interface: a sprite and an optional material, tinted by
// the graphic's colour, drawn simple, sliced, tiled or filled.
//
// Sprites and materials are named by resource path (see Resources); an empty
// name means none (a plain coloured rectangle, the default material).
// spriteInfo() and materialInfo() resolve the names through the world's
// resources, which cache every path and report a missing one once.
// fillAmount is clamped to 0..1 and matters only for the Filled type.

#include <span>
#include <string>
#include <string_view>

#include "platform/ui/graphic.h"

namespace engine {

struct Material;
struct Sprite;

enum class ImageType { Simple, Sliced, Tiled, Filled };
std::span<const std::string_view> EnumNames(ImageType);
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
std::span<const std::string_view> EnumNames(FillMethod);

class Image : public Graphic {
    ENGINE_COMPONENT(Image)
public:
    void Fields(FieldList& f) override;

    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string name);
    const std::string& material() const { return material_; }
    void SetMaterial(std::string name);
    ImageType type() const { return type_; }
    void SetType(ImageType t);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m);
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { preserveAspect_ = v; }

    // The sprite's descriptor, or null if none is set or it cannot be loaded.
    const Sprite* spriteInfo() const;
    const Material* materialInfo() const;
    // Sizes the rectangle to the sprite's pixel size (nothing without a sprite).
    void SetNativeSize();

private:
    std::string sprite_;
    std::string material_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
};

}  // namespace engine
