// InteractableObject: selecting shows the name and wires the shared action button to this object only;
// deselecting clears the panel; the outline stays balanced; a button still wired to a destroyed object
// does nothing; start-up finds its services and loads its template and material.

#include "shop/stock/interactable_object.h"

#include <gtest/gtest.h>

#include "platform/render/material_library.h"
#include "player_rig.h"
#include "shop/stock/popup_text_manager.h"
#include "shop/stock/prefab_library.h"

namespace shop {
namespace {

using test::CountingObject;
using test::PlayerRig;
using Interaction = PlayerRig;

TEST_F(Interaction, SelectingShowsTheNameAndRewiresTheActionButton) {
    CountingObject& shelf = Interactable("货架", 5);  // out of reach: only the test selects
    CountingObject& box = Interactable("箱子", 6);
    int stale = 0, scene = 0;
    actionButton().onClick().AddListener([&] { ++stale; });
    actionButton().onClick().AddPersistentListener([&] { ++scene; });
    Step();

    shelf.selected(true);
    EXPECT_EQ(label().text(), "货架");
    EXPECT_TRUE(label().gameObject().activeSelf());
    EXPECT_TRUE(actionButton().gameObject().activeSelf());
    ASSERT_NE(world.GetSystem<engine::EventSystem>().Click(actionButton().gameObject()), nullptr);
    EXPECT_EQ(shelf.actions, 1);
    EXPECT_EQ(stale, 0);  // the earlier handler is gone
    EXPECT_EQ(scene, 1);  // the scene's own wiring stays

    // Turning to another object: the old one is cleared before the new one is shown.
    cameras->currentInteractableObject(&shelf);
    cameras->currentInteractableObject(&box);
    world.GetSystem<engine::EventSystem>().Click(actionButton().gameObject());
    EXPECT_EQ(shelf.actions, 1);
    EXPECT_EQ(box.actions, 1);
    EXPECT_EQ(label().text(), "箱子");

    cameras->currentInteractableObject(nullptr);
    EXPECT_FALSE(box.selected());
    EXPECT_EQ(label().text(), "");
    EXPECT_EQ(label().color(), engine::Color::White());
    EXPECT_FALSE(label().gameObject().activeSelf());
    EXPECT_FALSE(actionButton().gameObject().activeSelf());
    EXPECT_EQ(actionButton().onClick().ListenerCount(), 1u);  // only the scene's
}

TEST_F(Interaction, TheOutlineIsAddedOnceAndOnlyItIsRemoved) {
    CountingObject& object = Interactable("shelf", 5);
    engine::GameObject& part = world.CreateObject("part", &object.transform());
    auto& partRenderer = part.AddComponent<engine::Renderer>();
    partRenderer.SetSharedMaterials(
        {engine::MaterialInstance::Create("Metal"), engine::MaterialInstance::Create("Glass")});
    auto& ownRenderer = *object.gameObject().GetComponent<engine::Renderer>();
    Step();
    ASSERT_NE(object.outLineMaterial, nullptr);

    // Deselecting what was never outlined keeps every material.
    object.selected(false);
    EXPECT_EQ(ownRenderer.materialCount(), 1u);
    EXPECT_EQ(partRenderer.materialCount(), 2u);

    object.selected(true);
    object.selected(true);
    ASSERT_EQ(ownRenderer.materialCount(), 2u);
    EXPECT_EQ(ownRenderer.sharedMaterials().back(), object.outLineMaterial);
    ASSERT_EQ(partRenderer.materialCount(), 3u);
    EXPECT_EQ(partRenderer.sharedMaterials().back(), object.outLineMaterial);

    object.selected(false);
    object.selected(false);
    EXPECT_EQ(ownRenderer.materialCount(), 1u);
    EXPECT_EQ(ownRenderer.sharedMaterials()[0]->name(), "Wood");
    ASSERT_EQ(partRenderer.materialCount(), 2u);
    EXPECT_EQ(partRenderer.sharedMaterials()[1]->name(), "Glass");
}

TEST_F(Interaction, AButtonStillWiredToADestroyedObjectDoesNothing) {
    CountingObject& object = Interactable("product", 5);
    Step();
    object.selected(true);
    world.Destroy(&object.gameObject());
    Step();
    // The button is still on screen in this frame's state; pressing it must not reach the freed object.
    actionButton().gameObject().SetActive(true);
    EXPECT_NO_FATAL_FAILURE(world.GetSystem<engine::EventSystem>().Click(actionButton().gameObject()));
}

TEST_F(Interaction, StartUpFindsTheServicesAndLoadsTheTemplates) {
    engine::GameObject& popups =
        world.CreateObjectWith<engine::RectTransform>("PopupTextManager", &canvas->transform());
    PopupTextManager& popupService = popups.AddComponent<PopupTextManager>();
    engine::GameObject& boxTemplate = world.CreatePrefab("Box");
    engine::GameObject& cerealTemplate = world.CreatePrefab("Cereal");
    PrefabLibrary::Of(world).Register(InteractableObject::kBoxPath, boxTemplate);
    PrefabLibrary::Of(world).Register("M62/InteractableObject/Cereal", cerealTemplate);
    CountingObject& object = Interactable("shelf", 5);
    Step();
    EXPECT_EQ(object.popupTextManager.get(), &popupService);
    EXPECT_EQ(object.gameUIManager.get(), ui);
    EXPECT_EQ(object.playerController.get(), playerController);
    EXPECT_EQ(object.boxObj.get(), &boxTemplate);
    EXPECT_EQ(object.outLineMaterial,
              engine::MaterialLibrary::Of(world).Load("M62/Material/OutlineMaterial"));
    EXPECT_EQ(object.LoadObject(ObjectType::Cereal), &cerealTemplate);
    EXPECT_EQ(object.LoadObject(ObjectType::Milk), nullptr);
    EXPECT_TRUE(world.log().Contains("M62/InteractableObject/Milk"));
}

}  // namespace
}  // namespace shop
