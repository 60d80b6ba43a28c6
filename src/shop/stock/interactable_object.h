#pragma once
// InteractableObject: the base of every usable shop object (boxes, products with their cards and packs,
// shelves and shelf layers, price tags, the ordering computer, play tables, the till, the sign). The
// camera selects at most one of them at a time: the one under the centre of the screen within reach
// (CameraManager). A selected object is outlined, its name (objectInfo) shows in the HUD's description
// label and the HUD's context action button is wired to its Action().
//
// Start-up (Start, before the first frame; derived classes extend it and call this one from theirs):
// the popup service, the HUD registry and the player are found in the scene (inactive ones included),
// the box template is loaded from "M62/InteractableObject/Box" (PrefabLibrary) and the outline material
// from "M62/Material/OutlineMaterial" (the world's MaterialLibrary). Both loads are cached by their
// libraries, so many objects starting at once cost little.
//
// selected(true) shows the object's actions (ShowAction); selected(false) clears the description panel
// (GameUIManager.InitObjectInfo) and drops the outline (DestroyLastMaterial).
//
// The outline is kept balanced: AddNewMaterial appends the outline only to renderers whose last
// material is not already the outline, and DestroyLastMaterial drops the last material only where it is
// the outline. Selecting twice therefore never stacks outlines, and deselecting an object that was never
// outlined never strips one of its own materials. Without an outline material nothing is appended or
// dropped.
//
// The action button's handler holds a weak reference to the object: once the object is destroyed, a
// press of a button still wired to it does nothing.

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/material.h"
#include "shop/catalogue/shop_enums.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace shop {

class GameUIManager;
class PlayerController;
class PopupTextManager;

class InteractableObject : public engine::Component {
    ENGINE_COMPONENT(InteractableObject)
public:
    static constexpr const char* kBoxPath = "M62/InteractableObject/Box";
    static constexpr const char* kOutlineMaterialPath = "M62/Material/OutlineMaterial";
    static constexpr const char* kObjectPathPrefix = "M62/InteractableObject/";

    // Kind of object; products fill it from their catalogue record.
    ObjectType objectType = ObjectType::None;
    engine::Ref<PopupTextManager> popupTextManager;
    engine::Ref<GameUIManager> gameUIManager;
    engine::Ref<PlayerController> playerController;
    // The box template.
    engine::Ref<engine::GameObject> boxObj;
    engine::MaterialRef outLineMaterial;
    // The display name (scene).
    std::string objectInfo;

    void Fields(engine::FieldList& f) override;
    // The start-up: look-ups and loads (above).
    void Start() override;

    [[nodiscard]] virtual bool selected() const { return _selected; }
    virtual void selected(bool value);

    // Shows objectInfo in the description label, shows the action button wired (earlier runtime
    // listeners removed) to Action(), and outlines the object.
    virtual void ShowAction();
    // Using and leaving the object: nothing in the base.
    virtual void Action() {}
    virtual void CancelAction() {}

    // Appends the outline material to every renderer at or below the object (see above).
    void AddNewMaterial();
    // Drops the outline material from every renderer at or below the object that carries it last.
    void DestroyLastMaterial();
    // The template "M62/InteractableObject/<identifier of objectType>", or null.
    engine::GameObject* LoadObject(ObjectType type);

protected:
    bool _selected = false;
};

}  // namespace shop
