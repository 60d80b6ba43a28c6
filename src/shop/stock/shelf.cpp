/*
 * Gathers the layers below a piece of furniture and hands calls on to them, by index for saving
 * and restoring, or all at once. Awake has to run first, because the indexed calls read the list
 * it builds and the save manager learns of the shelf only there. An index that is out of range, or
 * whose layer is gone, gives a zero, a false or no action.
 */
#include "shop/stock/shelf.h"

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "shop/stock/shelf_layer.h"

namespace shop {

void Shelf::Fields(engine::FieldList& f) {
    InteractableObject::Fields(f);
    f.Add("shelfType", shelfType);
    f.Add("shelfLayers", shelfLayers);
    f.Add("playerPrefsManager", playerPrefsManager);
}

void Shelf::Awake() {
    InteractableObject::Awake();
    // Fields exposes this list, so it may already hold entries. Left in place, they would come
    // before the layers found below and shift every index.
    shelfLayers.clear();
    for (ShelfLayer* layer : gameObject().GetComponentsInChildren<ShelfLayer>(true))
        shelfLayers.emplace_back(layer);
    if (!playerPrefsManager) {
        PlayerPrefsManager* prefs = PlayerPrefsManager::instance.get();
        // The global instance counts only when it belongs to this shelf's world; otherwise the
        // search stays inside this world.
        playerPrefsManager =
            prefs && &prefs->world() == &world() ? prefs : world().FindObjectOfType<PlayerPrefsManager>(true);
    }
    if (PlayerPrefsManager* prefs = playerPrefsManager.get())
        prefs->AddShelf(objectInfo, *this);
    else
        world().log().Error("No PlayerPrefsManager");
}

void Shelf::selected(bool value) {
    _selected = value;
    if (value)
        AddNewMaterial();
    else
        DestroyLastMaterial();
}

void Shelf::Action() {
    world().log().Info("点击货架交互事件");
}

void Shelf::InitInfo() {
    for (const engine::Ref<ShelfLayer>& layer : shelfLayers)
        if (layer) layer->InitInfo();
}

int Shelf::SavedLayerCapacity(int index) const {
    if (index < 0 || std::size_t(index) >= shelfLayers.size() || !shelfLayers[std::size_t(index)]) return 0;
    return shelfLayers[std::size_t(index)]->Capacity();
}

std::vector<ShelfSnapshotLayer> Shelf::SavedLayers() const {
    std::vector<ShelfSnapshotLayer> out;
    out.reserve(shelfLayers.size());
    // A layer that is gone still yields a default entry, so positions hold: with the second of
    // three layers gone, the third stays at index 2.
    for (const engine::Ref<ShelfLayer>& layer : shelfLayers)
        out.push_back(layer ? layer->Snapshot() : ShelfSnapshotLayer{});
    return out;
}

void Shelf::RestoreLayer(int index, ObjectType kind, const ProductData* product, int count, float price) {
    if (index < 0 || std::size_t(index) >= shelfLayers.size()) return;
    if (ShelfLayer* layer = shelfLayers[std::size_t(index)].get())
        layer->Restore(kind, product, count, price);
}

bool Shelf::RestoreCard(int index, CardData& record, CardQualityType quality) {
    if (index < 0 || std::size_t(index) >= shelfLayers.size()) return false;
    ShelfLayer* layer = shelfLayers[std::size_t(index)].get();
    return layer && layer->RestoreCard(record, quality);
}

}  // namespace shop
