/*
 * Holds the settings of a picture and resolves its sprite and material by name. Setters for
 * sprite, type and fill mark the inherited mesh dirty, so the next mesh() call rebuilds it. Names
 * are looked up at each spriteInfo() or materialInfo() call, and no descriptor is kept here.
 */
#include "platform/ui/image.h"

#include <array>

#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/resources/resources.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_fields.h"

namespace engine {

namespace {
// Both tables follow the declaration order of their enums and must be changed together with them.
constexpr std::array<std::string_view, 4> kTypeNames{"Simple", "Sliced", "Tiled", "Filled"};
constexpr std::array<std::string_view, 5> kFillNames{"Horizontal", "Vertical", "Radial90", "Radial180",
                                                     "Radial360"};
}  // namespace

std::span<const std::string_view> EnumNames(ImageType) {
    return kTypeNames;
}
std::span<const std::string_view> EnumNames(FillMethod) {
    return kFillNames;
}

void Image::Fields(FieldList& f) {
    Graphic::Fields(f);
    AddAccessor(f, "sprite", *this, &Image::sprite, &Image::SetSprite);
    AddAccessor(f, "material", *this, &Image::material, &Image::SetMaterial);
    AddAccessor(f, "type", *this, &Image::type, &Image::SetType);
    AddAccessor(f, "fillMethod", *this, &Image::fillMethod, &Image::SetFillMethod);
    AddAccessor(f, "fillAmount", *this, &Image::fillAmount, &Image::SetFillAmount);
    f.Add("preserveAspect", preserveAspect_);
}

void Image::SetSprite(std::string name) {
    sprite_ = std::move(name);
    SetVerticesDirty();
}

void Image::SetMaterial(std::string name) {
    // No dirty mark here: the material has no part in the vertices or triangles.
    material_ = std::move(name);
}

void Image::SetType(ImageType t) {
    type_ = t;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod m) {
    fillMethod_ = m;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = Clamp01(amount);
    SetVerticesDirty();
}

const Sprite* Image::spriteInfo() const {
    return sprite_.empty() ? nullptr : world().resources().LoadSprite(sprite_);
}

const Material* Image::materialInfo() const {
    return material_.empty() ? nullptr : world().resources().LoadMaterial(material_);
}

void Image::SetNativeSize() {
    const Sprite* s = spriteInfo();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    // The size is set axis by axis, and each call leaves the other axis alone. One sprite pixel
    // becomes one interface unit.
    rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, float(s->width));
    rt->SetSizeWithCurrentAnchors(RectAxis::Vertical, float(s->height));
}

}  // namespace engine
