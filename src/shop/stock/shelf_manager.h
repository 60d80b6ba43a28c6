#pragma once
// ShelfManager: the furniture the shop owns. It holds, per fixture kind (ShelfType), the scene's pieces
// in the order in which they are unlocked, how many of each kind the shop may own at every store size,
// and the furniture catalogue (ShelfData) that the ordering computer prices pieces from.
//
// Pieces start inactive in the scene. Init() (called by the save manager before it applies the saved
// shelf contents) activates, for every kind, the first (purchased count) pieces of its list; a piece's
// Shelf registers itself with the save manager when it first becomes active. UnLockShelf(kind) activates
// the next piece of that kind (the one at index = purchased count) and raises the purchased count by one,
// which the save manager stores at once; a kind whose list has no further piece is refused with an
// error line and nothing is counted (CanUnLockShelf says beforehand whether an unlock would work).
//
// One per run: the first instance registers as `instance` and survives scene loads. A later one (the
// manager of the shop scene entered again) hands its scene's seven lists and its limit tables to the
// survivor and then destroys its own object, so that the survivor never keeps pieces of a scene that has
// ended: re-entering the shop restores and saves the shelves exactly as a fresh start does. Put the
// manager on an object of its own.
//
// Limit tables (canBuy...Num), indexed by the store's expansion count 0..7, are the defaults below; the
// scene may configure others:
//   count                     0  1  2  3  4  5  6  7
//   canBuyShelfNum            3  7  7  8  8  9  9  9
//   canBuyShelfDoubleNum      1  4  5  6  7  8  8  8
//   canBuyFridgeNum           0  3  4  4  5  5  5  5
//   canBuyFridgeDoubleNum     0  0  0  0  0  0  3  6
//   canBuyFreezerNum          0  1  2  4  5  7  7  7
//   canBuyCardShelfGrpNum     1  2  4  4  6  6  6  6
//   canBuyTableNum            1  1  1  1  1  1  1  1
// Each scene list should hold at least the largest number of its row (9, 8, 5, 6, 7, 6, 1).

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "shop/catalogue/shelf_data.h"
#include "shop/catalogue/shop_enums.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace shop {

class Product;
class Shelf;
class ShelfLayer;

class ShelfManager : public engine::Component {
    ENGINE_COMPONENT(ShelfManager)
public:
    // The run's manager, or none before one is created and after it is destroyed.
    inline static engine::Ref<ShelfManager> instance;

    // The furniture catalogue, loaded from "M62/Data/ShelfDataManager" when the manager is created;
    // nothing (and the error line "未能找到 ShelfDataManager") when the asset is missing.
    std::optional<ShelfDataManager> shelfDataManager;

    // The scene's pieces of each kind, in unlock order (scene configuration).
    std::vector<engine::Ref<engine::GameObject>> shelfs;         // ShelfType::Shelf
    std::vector<engine::Ref<engine::GameObject>> shelfDoubles;   // ShelfType::ShelfDouble
    std::vector<engine::Ref<engine::GameObject>> fridges;        // ShelfType::Fridge
    std::vector<engine::Ref<engine::GameObject>> fridgeDoubles;  // ShelfType::FridgeDouble
    std::vector<engine::Ref<engine::GameObject>> freezers;       // ShelfType::Freezer
    std::vector<engine::Ref<engine::GameObject>> cardShelfGrps;  // ShelfType::CardShelf (cabinet groups)
    std::vector<engine::Ref<engine::GameObject>> tables;         // ShelfType::Table (play tables)

    // How many pieces of each kind the shop may own in total, by expansion count (see above).
    std::vector<int> canBuyShelfNum{3, 7, 7, 8, 8, 9, 9, 9};
    std::vector<int> canBuyShelfDoubleNum{1, 4, 5, 6, 7, 8, 8, 8};
    std::vector<int> canBuyFridgeNum{0, 3, 4, 4, 5, 5, 5, 5};
    std::vector<int> canBuyFridgeDoubleNum{0, 0, 0, 0, 0, 0, 3, 6};
    std::vector<int> canBuyFreezerNum{0, 1, 2, 4, 5, 7, 7, 7};
    std::vector<int> canBuyCardShelfGrpNum{1, 2, 4, 4, 6, 6, 6, 6};
    std::vector<int> canBuyTableNum{1, 1, 1, 1, 1, 1, 1, 1};

    void Fields(engine::FieldList& f) override;
    void Awake() override;
    void OnDestroy() override;

    // The first catalogue record of that kind, or null.
    [[nodiscard]] const ShelfData* GetShelfByType(ShelfType shelfType) const;
    // Activates the next piece of that kind and counts it as bought; false (nothing changes) when there
    // is no save manager or the list holds no further piece.
    bool UnLockShelf(ShelfType shelfType);
    [[nodiscard]] bool CanUnLockShelf(ShelfType shelfType) const;
    // Activates the owned pieces of every kind (the first purchased-count objects of each list).
    void Init();

    // The scene list of a kind.
    [[nodiscard]] std::vector<engine::Ref<engine::GameObject>>& ListOf(ShelfType shelfType);
    [[nodiscard]] const std::vector<engine::Ref<engine::GameObject>>& ListOf(ShelfType shelfType) const;
    // The limit table of a kind.
    [[nodiscard]] const std::vector<int>& CanBuyTable(ShelfType shelfType) const;
    // How many pieces of that kind the shop may own at `expansionCount` (0 outside the table).
    [[nodiscard]] int CanBuyNum(ShelfType shelfType, std::int32_t expansionCount) const;

    // Scene queries that need no manager. Every active shelf of the loaded scenes (what customers choose
    // from), in creation order.
    [[nodiscard]] static std::vector<Shelf*> AllShelves(const engine::World& world);
    // Every layer of the active shelves, shelf by shelf, each shelf's in its layer order.
    [[nodiscard]] static std::vector<ShelfLayer*> AllShelfLayers(const engine::World& world);
    // The layer whose product list holds `product`, or null.
    [[nodiscard]] static ShelfLayer* FindShelfLayerOfProduct(const engine::World& world,
                                                             const Product& product);

private:
    void TakeOver(ShelfManager& later);
};

}  // namespace shop
