#pragma once
// The furniture catalogue: one ShelfData per buyable fixture kind, held by the
// data asset "M62/Data/ShelfDataManager". The shelf manager owns one of these
// (loaded when it is created, in the same way as the product and card
// catalogues) and answers ShelfManager.GetShelfByType through it.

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

struct ShelfData {
    ShelfType shelfType = ShelfType::Shelf;  // the fixture kind; the catalogue key
    std::string shelfName;                   // shown on the ordering computer
    float price = 0;                         // price of one fixture, money units
    std::string shelfImage;                  // picture resource path; empty for none
};

// The catalogue asset. Asset form (price rounded to two decimals when read;
// every member required):
//   {"shelfDataList": [{"shelfType": "Shelf", "shelfName": "货架", "price": 120,
//     "shelfImage": "M62/Sprites/Shelves/Shelf"}, ...]}
class ShelfDataManager {
public:
    static constexpr std::string_view kResourcePath = "M62/Data/ShelfDataManager";

    // In authoring order; of two records with the same key the earlier answers.
    std::vector<ShelfData> shelfDataList;

    // The first record of that fixture kind, or null.
    [[nodiscard]] const ShelfData* GetShelfByType(ShelfType shelfType) const;

    // Authoring operations: AddShelf appends unless the shelfType is already
    // listed; RemoveShelf and Save do nothing.
    bool AddShelf(ShelfData data);
    void RemoveShelf(const ShelfData&) {}
    void Save() {}

    // Reads kResourcePath; nothing when missing or malformed, ending with the
    // error line "未能找到 ShelfDataManager".
    [[nodiscard]] static std::optional<ShelfDataManager> Load(engine::Resources& resources, engine::Log& log);
};

}  // namespace shop
