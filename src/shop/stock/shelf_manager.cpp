/*
 * Maps each kind of furniture to its scene list and its purchase limits, and switches pieces on to
 * match the saved purchase counts. ListOf and CanBuyTable are the lookups by kind that the unlock,
 * restore and limit methods build on. The purchased count lives in PlayerPrefsManager; Init,
 * CanUnLockShelf and UnLockShelf read it afresh on every call and change nothing while that
 * manager is absent. Awake decides which manager stays registered and loads the catalogue that
 * GetShelfByType reads. The static queries at the end search a World and use none of the manager's
 * own lists.
 */
#include "shop/stock/shelf_manager.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "shop/catalogue/enum_identifier.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/stock/product.h"
#include "shop/stock/shelf.h"
#include "shop/stock/shelf_layer.h"

namespace shop {

namespace {
// TakeOver and Init walk this table. A new kind needs an entry here as well as a case in both
// switches below, otherwise its list is neither handed over nor restored.
constexpr ShelfType kAllTypes[] = {ShelfType::Shelf,        ShelfType::ShelfDouble, ShelfType::Fridge,
                                   ShelfType::FridgeDouble, ShelfType::Freezer,     ShelfType::CardShelf,
                                   ShelfType::Table};
}  // namespace

// instance and shelfDataManager are left out because Awake sets them itself.
void ShelfManager::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("shelfs", shelfs);
    f.Add("shelfDoubles", shelfDoubles);
    f.Add("fridges", fridges);
    f.Add("fridgeDoubles", fridgeDoubles);
    f.Add("freezers", freezers);
    f.Add("cardShelfGrps", cardShelfGrps);
    f.Add("tables", tables);
    f.Add("canBuyShelfNum", canBuyShelfNum);
    f.Add("canBuyShelfDoubleNum", canBuyShelfDoubleNum);
    f.Add("canBuyFridgeNum", canBuyFridgeNum);
    f.Add("canBuyFridgeDoubleNum", canBuyFridgeDoubleNum);
    f.Add("canBuyFreezerNum", canBuyFreezerNum);
    f.Add("canBuyCardShelfGrpNum", canBuyCardShelfGrpNum);
    f.Add("canBuyTableNum", canBuyTableNum);
}

void ShelfManager::Awake() {
    if (ShelfManager* survivor = instance.get(); survivor && survivor != this) {
        // The hand-over comes before Destroy, so the lists are read while this object is still
        // whole. The early return also skips loading the catalogue, as the survivor keeps the one
        // it has.
        survivor->TakeOver(*this);
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
    world().DontDestroyOnLoad(gameObject());
    shelfDataManager = ShelfDataManager::Load(world().resources(), world().log());
}

void ShelfManager::OnDestroy() {
    // A duplicate destroyed by Awake passes through here too; the test keeps it from clearing the
    // survivor's registration.
    if (instance.get() == this) instance.Reset();
}

// Replaces the survivor's lists and tables outright, with no merging. It activates nothing, so the
// owned pieces of the new scene stay as they are until Init runs. A limit table added to the class
// needs its own line here.
void ShelfManager::TakeOver(ShelfManager& later) {
    for (ShelfType type : kAllTypes) ListOf(type) = later.ListOf(type);
    canBuyShelfNum = later.canBuyShelfNum;
    canBuyShelfDoubleNum = later.canBuyShelfDoubleNum;
    canBuyFridgeNum = later.canBuyFridgeNum;
    canBuyFridgeDoubleNum = later.canBuyFridgeDoubleNum;
    canBuyFreezerNum = later.canBuyFreezerNum;
    canBuyCardShelfGrpNum = later.canBuyCardShelfGrpNum;
    canBuyTableNum = later.canBuyTableNum;
}

const ShelfData* ShelfManager::GetShelfByType(ShelfType shelfType) const {
    // Null therefore also covers a catalogue that failed to load or a call made before Awake.
    return shelfDataManager ? shelfDataManager->GetShelfByType(shelfType) : nullptr;
}

std::vector<engine::Ref<engine::GameObject>>& ShelfManager::ListOf(ShelfType shelfType) {
    // as_const picks the const overload; without it this function would call itself forever.
    // Casting const away is valid because this overload runs only on a non-const manager.
    return const_cast<std::vector<engine::Ref<engine::GameObject>>&>(std::as_const(*this).ListOf(shelfType));
}

const std::vector<engine::Ref<engine::GameObject>>& ShelfManager::ListOf(ShelfType shelfType) const {
    switch (shelfType) {
        case ShelfType::Shelf:
            return shelfs;
        case ShelfType::ShelfDouble:
            return shelfDoubles;
        case ShelfType::Fridge:
            return fridges;
        case ShelfType::FridgeDouble:
            return fridgeDoubles;
        case ShelfType::Freezer:
            return freezers;
        case ShelfType::CardShelf:
            return cardShelfGrps;
        case ShelfType::Table:
            return tables;
    }
    // A value outside the named kinds lands here, so callers get a reference to a real list in
    // every case.
    return shelfs;
}

const std::vector<int>& ShelfManager::CanBuyTable(ShelfType shelfType) const {
    switch (shelfType) {
        case ShelfType::Shelf:
            return canBuyShelfNum;
        case ShelfType::ShelfDouble:
            return canBuyShelfDoubleNum;
        case ShelfType::Fridge:
            return canBuyFridgeNum;
        case ShelfType::FridgeDouble:
            return canBuyFridgeDoubleNum;
        case ShelfType::Freezer:
            return canBuyFreezerNum;
        case ShelfType::CardShelf:
            return canBuyCardShelfGrpNum;
        case ShelfType::Table:
            return canBuyTableNum;
    }
    return canBuyShelfNum;
}

int ShelfManager::CanBuyNum(ShelfType shelfType, std::int32_t expansionCount) const {
    const std::vector<int>& table = CanBuyTable(shelfType);
    // With the default fridgeDoubles limits, count 6 gives 3, while 8 is past the eight entries
    // and gives 0. The unlock methods do not consult this limit; they look only at the scene list.
    if (expansionCount < 0 || std::size_t(expansionCount) >= table.size()) return 0;
    return table[std::size_t(expansionCount)];
}

bool ShelfManager::CanUnLockShelf(ShelfType shelfType) const {
    PlayerPrefsManager* prefs = PlayerPrefsManager::instance.get();
    if (!prefs) return false;
    const std::int32_t owned = prefs->PurchasedCount(shelfType);
    const auto& list = ListOf(shelfType);
    // The count of owned pieces doubles as the zero-based index of the next one: with 3 owned,
    // list[3] is the fourth piece. An empty reference in that slot refuses the unlock just as the
    // end of the list does.
    return owned >= 0 && std::size_t(owned) < list.size() && list[std::size_t(owned)];
}

bool ShelfManager::UnLockShelf(ShelfType shelfType) {
    PlayerPrefsManager* prefs = PlayerPrefsManager::instance.get();
    if (!prefs) {
        world().log().Error("No PlayerPrefsManager");
        return false;
    }
    // Passing this check guarantees that the index is in range and the reference is set, which the
    // unchecked access below relies on.
    if (!CanUnLockShelf(shelfType)) {
        world().log().Errorf("No further {} in the scene to unlock ({} owned)", IdentifierOf(shelfType),
                             prefs->PurchasedCount(shelfType));
        return false;
    }
    const std::int32_t owned = prefs->PurchasedCount(shelfType);
    ListOf(shelfType)[std::size_t(owned)]->SetActive(true);
    // With 2 owned, list[2] has just been activated and 3 is stored, so the next call moves on to
    // list[3].
    prefs->SetPurchasedCount(shelfType, owned + 1);
    return true;
}

// Only ever switches pieces on; it does not hide pieces beyond the count, so it relies on the
// scene starting with them inactive.
void ShelfManager::Init() {
    PlayerPrefsManager* prefs = PlayerPrefsManager::instance.get();
    if (!prefs) {
        world().log().Error("No PlayerPrefsManager");
        return;
    }
    for (ShelfType type : kAllTypes) {
        const auto& list = ListOf(type);
        const std::int32_t owned = prefs->PurchasedCount(type);
        // A count larger than the list is reported but not corrected in the save; the loop below
        // simply stops at the end of the list.
        if (owned > 0 && std::size_t(owned) > list.size())
            world().log().Errorf("{} {} owned but the scene holds {}", owned, IdentifierOf(type),
                                 list.size());
        // Negative counts are raised to 0 before the cast, because -1 as size_t would be huge and
        // min would then pick the whole list. For a list of 9, 12 owned gives 9 and -1 gives 0.
        const std::size_t n = std::min<std::size_t>(std::size_t(std::max(owned, 0)), list.size());
        for (std::size_t i = 0; i < n; ++i)
            if (list[i]) list[i]->SetActive(true);
    }
}

std::vector<Shelf*> ShelfManager::AllShelves(const engine::World& world) {
    return world.FindObjectsOfType<Shelf>();
}

// Empty layer references are dropped, so a position in the result is not a layer index. The
// pointers are not owning and should not be kept beyond the life of the shelves.
std::vector<ShelfLayer*> ShelfManager::AllShelfLayers(const engine::World& world) {
    std::vector<ShelfLayer*> out;
    for (Shelf* shelf : AllShelves(world))
        for (const engine::Ref<ShelfLayer>& layer : shelf->shelfLayers)
            if (layer) out.push_back(layer.get());
    return out;
}

// Searches the scene anew on each call and stops at the first layer that holds the product.
ShelfLayer* ShelfManager::FindShelfLayerOfProduct(const engine::World& world, const Product& product) {
    for (ShelfLayer* layer : AllShelfLayers(world))
        if (layer->Holds(product)) return layer;
    return nullptr;
}

}  // namespace shop
