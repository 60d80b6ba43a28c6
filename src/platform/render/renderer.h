#pragma once
// Renderer: what draws an object (a mesh renderer, in the conventional
// engine). Headless it draws nothing; it holds the object's list of material
// slots, which game code reads and rewrites (an outline material appended
// while an object is selected and dropped again, a character's material
// swapped, a board tinted), and its enabled flag says whether it would draw.
//
// Slots hold shared materials (MaterialRef): usually the world's instance of
// a material asset (MaterialLibrary), so a write through sharedMaterial()
// shows on every renderer that uses it. material() first makes slot 0 a copy
// owned by this renderer, named "<name> (Instance)", and returns that, so
// changes through it stay on this renderer; later calls return the same copy
// until the slot is replaced.
//
// Subtree queries: GameObject::GetComponentsInChildren<Renderer>().

#include <cstddef>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/material.h"

namespace engine {

class Renderer : public Component {
    ENGINE_COMPONENT(Renderer)
public:
    Renderer() = default;
    // A copy uses the same materials; none of them is its own.
    Renderer(const Renderer& other);
    void Fields(FieldList& f) override;

    const std::vector<MaterialRef>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<MaterialRef> materials);
    size_t materialCount() const { return materials_.size(); }

    // Slot 0, or null when there are no slots.
    MaterialInstance* sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0].get(); }
    // Replaces slot 0 (adds it to an empty list).
    void SetSharedMaterial(MaterialRef material);
    // Slot 0 as this renderer's own copy; null when there are no slots.
    MaterialInstance* material();

    void AddMaterial(MaterialRef material);
    // Drops the last slot; false when there is none.
    bool RemoveLastMaterial();

private:
    std::vector<MaterialRef> materials_;
    std::vector<bool> owned_;  // parallel: slot holds this renderer's own copy
};

}  // namespace engine
