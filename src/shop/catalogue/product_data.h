#pragma once
// The product catalogue: one ProductData per sellable product kind, held by
// the data asset "M62/Data/ProductDataManager" and looked up by ProductManager.
//
// Records are read-only at run time. A Product copies the fields of its record
// when it is initialised, so nothing ever needs to change a record.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shop/catalogue/shop_enums.h"

namespace engine {
class Log;
class Resources;
}  // namespace engine

namespace shop {

struct ProductData {
    DepositType shelfType = DepositType::Normal;  // the fixture kind that may hold it
    ObjectType objectType = ObjectType::None;     // the product kind; the catalogue key
    std::string productName;                      // shown on price tags and the ordering screen
    float cost = 0;                               // purchase cost of one unit, money units
    float marketPrice = 0;                        // reference retail price of one unit
    std::int32_t quantityABox = 0;                // units in one ordered box, at least 1
    float priceAbox = 0;                          // price of one box on the ordering computer
    std::string productImage;                     // picture resource path; empty for none
    std::string productPrefab;                    // resource path of the template of one unit
};

// The catalogue asset. Asset form (money values are rounded to two decimals
// when read; every member is required):
//   {"productDataList": [{"shelfType": "Normal", "objectType": "Cereal",
//     "productName": "麦片", "cost": 2.5, "marketPrice": 4, "quantityABox": 12,
//     "priceAbox": 30, "productImage": "M62/Sprites/Products/Cereal",
//     "productPrefab": "M62/InteractableObject/Cereal"}, ...]}
class ProductDataManager {
public:
    static constexpr std::string_view kResourcePath = "M62/Data/ProductDataManager";

    // In authoring order. Lookups scan it from the front, so of two records
    // with the same key the earlier one answers.
    std::vector<ProductData> productDataList;

    // The first record of that kind, or null. Valid while this catalogue lives.
    [[nodiscard]] const ProductData* GetProductByType(ObjectType objectType) const;

    // Authoring operations (no caller at run time). AddProduct appends the
    // record unless one of the same objectType is already listed, and says
    // whether it did; RemoveProduct and Save deliberately do nothing, because
    // the shipped asset is edited as a file, never from the game.
    bool AddProduct(ProductData data);
    void RemoveProduct(const ProductData&) {}
    void Save() {}

    // Reads kResourcePath. Nothing when the asset is missing or malformed;
    // both cases end with the error line "未能找到 ProductDataManager" after a
    // line that says what is wrong. Duplicate keys and unknown members are
    // warnings and do not refuse the asset.
    [[nodiscard]] static std::optional<ProductDataManager> Load(engine::Resources& resources,
                                                                engine::Log& log);
};

}  // namespace shop
