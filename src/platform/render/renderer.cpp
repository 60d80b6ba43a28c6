/*
 * Keeps a renderer's material slots in materials_, with a parallel owned_ flag saying whether a
 * slot holds this renderer's private copy. Each change to one vector is matched in the other, so
 * an index is valid in both. Slots start out shared, and material() replaces the first with a copy
 * when first asked.
 */
#include "platform/render/renderer.h"

#include "platform/core/reflect.h"
#include "platform/render/material_library.h"

namespace engine {

// No slot counts as owned in the new renderer, so its material() instantiates again before handing
// one out.
Renderer::Renderer(const Renderer& other)
    : Component(other), materials_(other.materials_), owned_(other.materials_.size(), false) {}

void Renderer::Fields(FieldList& f) {
    Component::Fields(f);
    using Codec = FieldCodec<std::vector<MaterialRef>>;
    f.AddProperty(
        "materials", Codec::Kind(), [this] { return Codec::ToJson(materials_); },
        [this](const Json& v, std::string& err) {
            // Decoded into a local list, so a bad entry leaves the current slots as they were.
            std::vector<MaterialRef> list;
            if (!Codec::FromJson(list, v, world(), err)) return false;
            SetSharedMaterials(std::move(list));
            return true;
        });
}

void Renderer::SetSharedMaterials(std::vector<MaterialRef> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), false);
}

void Renderer::SetSharedMaterial(MaterialRef material) {
    if (materials_.empty()) return AddMaterial(std::move(material));
    materials_[0] = std::move(material);
    owned_[0] = false;
}

MaterialInstance* Renderer::material() {
    if (materials_.empty() || !materials_[0]) return nullptr;
    // Copies once; later calls return the same instance until the slot is set again.
    if (!owned_[0]) {
        materials_[0] = materials_[0]->Instantiate();
        owned_[0] = true;
    }
    return materials_[0].get();
}

void Renderer::AddMaterial(MaterialRef material) {
    materials_.push_back(std::move(material));
    owned_.push_back(false);
}

bool Renderer::RemoveLastMaterial() {
    if (materials_.empty()) return false;
    materials_.pop_back();
    owned_.pop_back();
    return true;
}

}  // namespace engine
