#pragma once
// Shelf: one piece of storage furniture (an ordinary shelf, a fridge, a freezer, a card cabinet), made of
// the ShelfLayers below it. Its objectInfo is its display name and its key in the saved shelf contents;
// the scene gives every piece a unique one without ";" or ",".
//
// When the shelf is created (first activated, which the furniture manager does for owned pieces and for
// a newly bought one) it collects its layers, depth first in hierarchy order (a layer's index there is
// its number in the saved contents), and registers with the save manager (PlayerPrefsManager.AddShelf)
// under its objectInfo; with no save manager it logs the error "No PlayerPrefsManager".
//
// The save manager reads and restores the shelf through SavedShelf.

#include <vector>

#include "platform/core/object.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/catalogue/shop_enums.h"
#include "shop/stock/interactable_object.h"

namespace shop {

class ShelfLayer;

class Shelf : public InteractableObject, public SavedShelf {
    ENGINE_COMPONENT(Shelf)
public:
    DepositType shelfType = DepositType::Normal;
    // The layers below the shelf, depth first (filled when created).
    std::vector<engine::Ref<ShelfLayer>> shelfLayers;
    engine::Ref<PlayerPrefsManager> playerPrefsManager;

    void Fields(engine::FieldList& f) override;
    // Collects the layers and registers with the save manager.
    void Awake() override;

    // Outlines (true) or clears (false) the whole shelf, the items on it included.
    void selected(bool value) override;
    using InteractableObject::selected;
    // Logs "点击货架交互事件".
    void Action() override;
    void CancelAction() override {}
    // InitInfo() of every layer.
    void InitInfo();

    // SavedShelf.
    [[nodiscard]] DepositType SavedShelfType() const override { return shelfType; }
    [[nodiscard]] int SavedLayerCount() const override { return int(shelfLayers.size()); }
    [[nodiscard]] int SavedLayerCapacity(int index) const override;
    [[nodiscard]] std::vector<ShelfSnapshotLayer> SavedLayers() const override;
    void RestoreLayer(int index, ObjectType kind, const ProductData* product, int count,
                      float price) override;
    bool RestoreCard(int index, CardData& record, CardQualityType quality) override;
};

}  // namespace shop
