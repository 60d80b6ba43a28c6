/*
 * Fills the references a shop object needs at start-up, then turns selection changes into HUD
 * text, a wired action button and an outline on the renderers. Control enters through
 * selected(bool): true goes on to ShowAction, false resets the panel and takes the outline off.
 * The label and button belong to the GameUIManager, not to the object, so the object that ran
 * ShowAction last holds them; the old object must therefore be deselected before the new one is
 * selected, or it would clear the new one's text.
 */
#include "shop/stock/interactable_object.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/render/material_library.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shop/catalogue/enum_identifier.h"
#include "shop/progression/game_ui_manager.h"
#include "shop/stock/player_controller.h"
#include "shop/stock/popup_text_manager.h"
#include "shop/stock/prefab_library.h"

namespace shop {

void InteractableObject::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("objectType", objectType);
    f.Add("popupTextManager", popupTextManager);
    f.Add("gameUIManager", gameUIManager);
    f.Add("playerController", playerController);
    f.Add("boxObj", boxObj);
    f.Add("outLineMaterial", outLineMaterial);
    f.Add("objectInfo", objectInfo);
    f.AddProperty<bool>(
        "selected", [this] { return selected(); }, [this](bool v) { selected(v); });
}

// Each look-up fills only an empty reference, so one assigned beforehand is kept.
void InteractableObject::Start() {
    engine::World& w = world();
    if (!popupTextManager) {
        PopupTextManager* popups = PopupTextManager::instance.get();
        // The static instance may belong to another world; it is taken only when its world is this
        // one, otherwise the scene is searched.
        popupTextManager =
            popups && &popups->world() == &w ? popups : w.FindObjectOfType<PopupTextManager>(true);
    }
    if (!gameUIManager) gameUIManager = w.FindObjectOfType<GameUIManager>(true);
    if (!playerController) playerController = w.FindObjectOfType<PlayerController>(true);
    if (!boxObj) boxObj = PrefabLibrary::Of(w).Load(kBoxPath);
    if (!outLineMaterial) outLineMaterial = engine::MaterialLibrary::Of(w).Load(kOutlineMaterialPath);
}

void InteractableObject::selected(bool value) {
    _selected = value;
    if (value) {
        ShowAction();
        return;
    }
    if (GameUIManager* ui = gameUIManager.get()) ui->InitObjectInfo();
    DestroyLastMaterial();
}

void InteractableObject::ShowAction() {
    if (GameUIManager* ui = gameUIManager.get()) {
        if (engine::Text* label = ui->objectInfoText.get()) {
            label->SetText(objectInfo);
            label->gameObject().SetActive(true);
        }
        if (engine::Button* button = ui->actionButton.get()) {
            // Without this, a press would also run the Action of whichever object was wired
            // before.
            button->onClick().RemoveAllListeners();
            // Bound to this object: a press after it is gone does nothing.
            button->onClick().AddListener([this] { Action(); }, this);
            button->gameObject().SetActive(true);
        }
    }
    AddNewMaterial();
}

void InteractableObject::AddNewMaterial() {
    if (!outLineMaterial) return;
    for (engine::Renderer* r : gameObject().GetComponentsInChildren<engine::Renderer>(true)) {
        const auto& materials = r->sharedMaterials();
        // A renderer with [wood] becomes [wood, outline]; a second call finds the outline last and
        // skips it.
        if (!materials.empty() && materials.back() == outLineMaterial) continue;
        r->AddMaterial(outLineMaterial);
    }
}

void InteractableObject::DestroyLastMaterial() {
    if (!outLineMaterial) return;
    for (engine::Renderer* r : gameObject().GetComponentsInChildren<engine::Renderer>(true)) {
        const auto& materials = r->sharedMaterials();
        if (materials.size() > 1 && materials.back() == outLineMaterial) r->RemoveLastMaterial();
    }
}

// The path follows the argument, not the object's own objectType field.
engine::GameObject* InteractableObject::LoadObject(ObjectType type) {
    std::string path(kObjectPathPrefix);
    path += IdentifierOf(type);
    return PrefabLibrary::Of(world()).Load(path);
}

}  // namespace shop
