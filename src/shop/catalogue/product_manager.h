#pragma once
// The product catalogue service: one per run, created with the shop's first
// scene and kept across scene changes.
//
// When created (Awake):
//   1. if an instance already exists, this component destroys its own scene
//      object and stops (the first instance and its catalogue stay);
//   2. otherwise it becomes `instance` and marks its object to survive scene
//      loads;
//   3. it loads "M62/Data/ProductDataManager"; a missing or malformed asset
//      logs the error line "未能找到 ProductDataManager" and leaves the
//      service without a catalogue, so that every lookup finds nothing.
// `instance` is cleared when that component is destroyed, so a later world or
// a rebuilt shop registers afresh.
//
// Put the service on an object of its own: the duplicate rule destroys the
// whole object, and whatever else it carries with it.

#include <optional>

#include "platform/core/component.h"
#include "shop/catalogue/product_data.h"

namespace shop {

class ProductManager : public engine::Component {
    ENGINE_COMPONENT(ProductManager)
public:
    // The registered service, or null before one is created and after it is destroyed.
    static inline ProductManager* instance = nullptr;

    // The loaded catalogue; nothing when the asset could not be read.
    std::optional<ProductDataManager> productDataManager;

    // The first record of that kind, or null (no catalogue, or no such
    // record; None, Box and Shelf have none in the shipped catalogue).
    [[nodiscard]] const ProductData* GetProductByType(ObjectType objectType) const;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace shop
