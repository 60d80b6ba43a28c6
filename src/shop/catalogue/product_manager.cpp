/*
 * Keeps a single catalogue service registered across scene loads and answers product lookups from
 * the catalogue it read on creation.
 */
#include "shop/catalogue/product_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace shop {

const ProductData* ProductManager::GetProductByType(ObjectType objectType) const {
    return productDataManager ? productDataManager->GetProductByType(objectType) : nullptr;
}

void ProductManager::Awake() {
    if (instance) {
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
    world().DontDestroyOnLoad(gameObject());
    productDataManager = ProductDataManager::Load(world().resources(), world().log());
}

void ProductManager::OnDestroy() {
    // A duplicate turned away in Awake was never registered, so its destruction must leave the
    // first service in place.
    if (instance == this) instance = nullptr;
}

}  // namespace shop
