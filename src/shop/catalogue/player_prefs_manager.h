#pragma once
// PlayerPrefsManager: the shop's single keeper of persistent state. It holds the scalars below, each
// backed one-to-one by a key of the preference store, owns the two text snapshots ("ShelfInfo", see
// shelf_snapshot.h; "CardCollectionInfo", see card_collection_snapshot.h) and the registry of active
// shelves by name that the shelf snapshot is built from.
//
//   property                  key                        default (key absent)
//   money                     "Money" (float)            100, written at once
//   guided                    "Guided" (int 1/0)         false, written as 0
//   level                     "Level" (int)              1
//   experience                "Experience" (float)       0
//   expansionCount            "ExpansionCount" (int)     0
//   purchasedShelfNum         "PurchasedShelfNum"        1
//   purchasedShelfDoubleNum   "PurchasedShelfDoubleNum"  0
//   purchasedFridgeNum        "PurchasedFridgeNum"       0
//   purchasedFridgeDoubleNum  "PurchasedFridgeDoubleNum" 0
//   purchasedFreezerNum       "PurchasedFreezerNum"      0
//   purchasedCardShelfGrpNum  "PurchasedCardShelfGrpNum" 1
//   purchasedTableNum         "PurchasedTableNum"        0
//   haveCashier               "HaveCashier" (int 1/0)    false
//   tablePrice                "TablePrice" (float)       15
//
// Every setter stores the field, writes its key and flushes the store at once. money, experience and
// tablePrice are rounded to two decimals first (engine::Round2: ties to the even hundredth); a value that
// is not finite is refused with a warning, so a bad write never reaches the save. Further effects:
//   money        the labels show "拥有金钱：" + amount (pcMoney) and "金钱：" + amount (gameMoney), with
//                exactly two decimals
//   guided       shows (true) or hides (false) the HUD's top-left group leftUpUI
//   experience   then lets the level manager apply any level-up (participants.addExperience)
//   haveCashier  true: the hired cashier (aICashier) is shown and the offer panel (cashierPanel) hidden;
//                false: if the cashier still exists it is hidden and the offer panel shown again
//
// Start-up, before the first frame (the instance only):
//   1. HUD objects the scene left unset are looked up by their field names, inactive ones included.
//   2. Scalars (Init). guided = "Guided" is present and non-zero ("Guided" written as 0 when absent),
//      through its setter. Guided: the tutorial guide is hidden (participants.hideGuide). Not guided: the
//      shop's keys are deleted (IsShopKey: both key tables, both snapshots included, so an unfinished
//      tutorial restarts from a fresh save), "Guided" is written as 0 again and the tutorial starts
//      (participants.startGuide). Then money, level, experience and expansionCount through their setters
//      in that order (a stored level below 1 counts as 1, a negative expansion count as 0); the purchase
//      counters and tablePrice are read straight into the fields (a negative counter counts as 0);
//      haveCashier is set to false and "HaveCashier" written as 0, without side effects, so a hired
//      cashier never survives a restart, not even after a crash. Then participants.initSignIn, then a
//      flush.
//   3. LoadCardCollection: each saved entry is added to the card book (participants.addCards), logging
//      "加载卡牌信息:" + text first.
//   4. LoadShelfInfo: participants.initShelves and participants.initStoreExpansion activate the owned
//      fixtures (which register themselves through AddShelf), whether or not a snapshot exists; then the
//      snapshot, logging "加载：" + text first, is applied to the registered shelves: "Shelf:" entries
//      select shelves that are registered now; each "Layer:" entry of a selected shelf with an index below
//      its layer count restores that layer (SavedShelf::RestoreLayer); each "CardData:" entry gives its
//      card and quality to the first card of that layer without card data (SavedShelf::RestoreCard) and
//      logs "卡牌 {card} 在货架 {shelf} 的层 {index} 重置为品质 {quality}". Shelves and layers that do not
//      exist now are skipped silently. A piece that cannot be read, a layer kind that no product has or
//      that does not suit the fixture's storage kind, and a card without a catalogue record are skipped
//      with a warning; a count above the layer's capacity is cut to the capacity. Nothing stops start-up.
//
// Saving (SaveShelfInfo, SaveCardCollection) builds the text from the registry or from the card book,
// logs "保存：" or "保存卡牌信息:" + text, stores it and flushes. A save asked for before its snapshot was
// loaded is refused with a warning, so that nothing can overwrite a snapshot that has not been applied
// yet. Registered shelves that no longer exist are left out.
//
// Destruction (OnDestroy, the instance only), which runs in the engine's scene-unloading phase while every
// object of the scene is still alive: SaveCardCollection, then SaveShelfInfo, then haveCashier = false.
// The snapshots are final from then on: later save requests of the same scene are ignored, so no
// teardown hook can replace them with the contents of a half-destroyed scene. The scalars stay writable
// and `instance` stays set until the object is freed, so teardown hooks that run later in the same phase
// (box refunds, customer settlements) still book their money.
//
// One per shop scene: the first becomes `instance`; a later one destroys its own object and does nothing
// else (no start-up, no saves). It does not survive scene changes.

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "shop/catalogue/card_info.h"
#include "shop/catalogue/shelf_snapshot.h"
#include "shop/catalogue/shop_enums.h"

namespace engine {
class GameObject;
class PrefStore;
class Text;
}  // namespace engine

namespace shop {

struct CardData;
struct ProductData;

// What the save manager needs of one shelf fixture. The shop's Shelf implements it and registers itself
// with PlayerPrefsManager::AddShelf under its objectInfo when it first becomes active. The save manager
// may call it from its OnDestroy in the scene-unloading phase, after the shelf's own OnDestroy: answer
// from state that teardown leaves in place (hold typed Refs of the products rather than looking
// components up again, since a destroyed component is no longer found).
class SavedShelf {
public:
    virtual ~SavedShelf() = default;

    // The fixture's storage kind (Shelf.shelfType); card entries are written for CardShelf only.
    [[nodiscard]] virtual DepositType SavedShelfType() const = 0;
    // Number of layers in the shelf's layer list (Shelf.shelfLayers).
    [[nodiscard]] virtual int SavedLayerCount() const = 0;
    // Placement points of layer `index` (its productPoints), 0 <= index < SavedLayerCount().
    [[nodiscard]] virtual int SavedLayerCapacity(int index) const = 0;
    // The contents of every layer, in list order: shelfLayerProductType, the number of products, the
    // price and, on card cabinets, the layer's cards that carry card data, in product order.
    [[nodiscard]] virtual std::vector<ShelfSnapshotLayer> SavedLayers() const = 0;
    // Restores layer `index`: sets shelfLayerProductType to `kind`, empties the product list, sets the
    // price through the layer's price property, then `count` times spawns a copy of
    // product->productPrefab, gives its product component `product`, initialises it, sets its
    // productLayerPrice to `price`, appends it to the list and hands it to the layer's Putaway. The caller
    // guarantees 0 <= index < SavedLayerCount(), count <= SavedLayerCapacity(index), and, when count > 0,
    // a catalogue record `product` of `kind` whose storage kind is the shelf's.
    virtual void RestoreLayer(int index, ObjectType kind, const ProductData* product, int count,
                              float price) = 0;
    // Gives `record`, whose quality slot the caller has just set to `quality`, to the first product of
    // layer `index`, in list order, that is a card without card data, and initialises that card. False
    // when no such card is left.
    virtual bool RestoreCard(int index, CardData& record, CardQualityType quality) = 0;
};

// The calls the save manager makes into the rest of the shop, set by the scene when it wires its
// objects (or by those objects once `instance` exists). Each one left unset is skipped. Hooks should
// reach their targets through engine::Ref so that a target destroyed early is skipped, not touched.
struct ShopSaveParticipants {
    // The tutorial guide (GuideMask): StartGuide(), and hiding its object on a guided save.
    std::function<void()> startGuide;
    std::function<void()> hideGuide;
    // LevelManager.AddExperience(), after every write of the experience.
    std::function<void()> addExperience;
    // SignInManager.Init(), once at start-up, after the scalars.
    std::function<void()> initSignIn;
    // CardBookManager: AddCard(card, quality) `count` times (count >= 1, up to 2^31 - 1; the book should
    // add them in one step). A restore without it loses nothing: the collection is then not saved either.
    std::function<void(CardType card, CardQualityType quality, std::int32_t count)> addCards;
    // CardBookManager.GetAllCards(): the collection in book order. Unset, SaveCardCollection writes
    // nothing.
    std::function<std::vector<CardInfo>()> getAllCards;
    // ShelfManager.Init(), then StoreExpansionManager.Init(), before the shelf snapshot is applied.
    std::function<void()> initShelves;
    std::function<void()> initStoreExpansion;
};

class PlayerPrefsManager : public engine::Component {
    ENGINE_COMPONENT(PlayerPrefsManager)
public:
    // The shop's HUD objects this manager writes (GameUIManager's fields of these names). Each one the
    // scene leaves unset is looked up before the first frame as the scene object of that name.
    struct SaveHud {
        engine::Ref<engine::Text> pcMoney;             // money on the ordering computer
        engine::Ref<engine::Text> gameMoney;           // money on the HUD
        engine::Ref<engine::GameObject> leftUpUI;      // top-left group, shown once guided
        engine::Ref<engine::GameObject> cashierPanel;  // the offer to hire a cashier
    };

    // One registered shelf; `shelf` is valid while `component` (the shelf's component) lives.
    struct ShelfRegistration {
        std::string name;
        engine::Ref<engine::Component> component;
        SavedShelf* shelf = nullptr;
        [[nodiscard]] SavedShelf* get() const { return component ? shelf : nullptr; }
    };

    // The registered manager, or none; stays set through the scene-unloading phase until it is freed.
    inline static engine::Ref<PlayerPrefsManager> instance;

    SaveHud gameUIManager;
    // The hired cashier (GameManager.aICashier); looked up by that name when unset.
    engine::Ref<engine::GameObject> aICashier;
    ShopSaveParticipants participants;

    // Whether `key` belongs to the shop and is deleted when an unfinished tutorial restarts: the scalar
    // keys above, "ShelfInfo", "CardCollectionInfo", "soundMute", "musicMute", "LastSignInDate",
    // "CurrentSignInIndex", "RandomTaskId", "CardPackBuyUnLock", and the families "SignInDay_<n>",
    // "Task_fixed_<n>" and "Task_random_<n>" (n decimal digits: the sign-in day positions and the task
    // ids, which are always "fixed_" or "random_" followed by the task's position). Exact bytes, so no
    // key of the shell or of the guessing game is ever touched.
    [[nodiscard]] static bool IsShopKey(std::string_view key);

    void Fields(engine::FieldList& f) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // --- scalars -------------------------------------------------------------------------------------
    [[nodiscard]] float money() const { return _money; }
    void SetMoney(float value);
    [[nodiscard]] bool guided() const { return _guided; }
    void SetGuided(bool value);
    [[nodiscard]] std::int32_t level() const { return _level; }
    void SetLevel(std::int32_t value);
    [[nodiscard]] float experience() const { return _experience; }
    void SetExperience(float value);
    [[nodiscard]] std::int32_t expansionCount() const { return _expansionCount; }
    void SetExpansionCount(std::int32_t value);
    [[nodiscard]] std::int32_t purchasedShelfNum() const { return _purchasedShelfNum; }
    void SetPurchasedShelfNum(std::int32_t value);
    [[nodiscard]] std::int32_t purchasedShelfDoubleNum() const { return _purchasedShelfDoubleNum; }
    void SetPurchasedShelfDoubleNum(std::int32_t value);
    [[nodiscard]] std::int32_t purchasedFridgeNum() const { return _purchasedFridgeNum; }
    void SetPurchasedFridgeNum(std::int32_t value);
    [[nodiscard]] std::int32_t purchasedFridgeDoubleNum() const { return _purchasedFridgeDoubleNum; }
    void SetPurchasedFridgeDoubleNum(std::int32_t value);
    [[nodiscard]] std::int32_t purchasedFreezerNum() const { return _purchasedFreezerNum; }
    void SetPurchasedFreezerNum(std::int32_t value);
    [[nodiscard]] std::int32_t purchasedCardShelfGrpNum() const { return _purchasedCardShelfGrpNum; }
    void SetPurchasedCardShelfGrpNum(std::int32_t value);
    [[nodiscard]] std::int32_t purchasedTableNum() const { return _purchasedTableNum; }
    void SetPurchasedTableNum(std::int32_t value);
    [[nodiscard]] bool haveCashier() const { return _haveCashier; }
    void SetHaveCashier(bool value);
    [[nodiscard]] float tablePrice() const { return _tablePrice; }
    void SetTablePrice(float value);

    // The purchase counter of a fixture kind (Shelf -> purchasedShelfNum, ..., Table ->
    // purchasedTableNum), read and written as above; the shelf manager's UnLockShelf raises it by one.
    [[nodiscard]] std::int32_t PurchasedCount(ShelfType type) const;
    void SetPurchasedCount(ShelfType type, std::int32_t value);

    // A test entry point: experience += exp.
    void AddEXPTest(float exp);

    // --- shelf registry ------------------------------------------------------------------------------
    // Registers an active shelf under its name. Refused with an error line, leaving the registry as it
    // was, when the name is already registered, is empty, or holds ";" or "," (the snapshot's separators).
    bool AddShelf(std::string name, engine::Component& component, SavedShelf& shelf);
    template <class S>
    requires std::derived_from<S, engine::Component> && std::derived_from<S, SavedShelf>
    bool AddShelf(std::string name, S& shelf) {
        return AddShelf(std::move(name), static_cast<engine::Component&>(shelf),
                        static_cast<SavedShelf&>(shelf));
    }
    // The live shelf registered under `name`, or null.
    [[nodiscard]] SavedShelf* FindShelf(std::string_view name) const;
    // In registration order.
    [[nodiscard]] const std::vector<ShelfRegistration>& shelfInfo() const { return shelfInfo_; }

    // --- snapshots -----------------------------------------------------------------------------------
    void SaveShelfInfo();
    void LoadShelfInfo();
    void SaveCardCollection();
    void LoadCardCollection();

    // The scalars of start-up (step 2 above); Start runs it.
    void Init();

private:
    void FindHud();
    void WriteInt(std::string_view key, std::int32_t value);
    void WriteFloat(std::string_view key, float value);
    // A stored float, or `fallback` when absent or not finite.
    float ReadFloat(std::string_view key, float fallback);
    std::int32_t ReadCount(std::string_view key, std::int32_t fallback, std::int32_t minimum);
    bool Refuse(std::string_view property, float value);
    void DeleteShopKeys();
    void ApplyLayer(const LayerPiece& piece, SavedShelf& shelf);
    void ApplyCard(const CardDataPiece& piece, SavedShelf& shelf);

    float _money = 100;
    bool _guided = false;
    std::int32_t _level = 1;
    float _experience = 0;
    std::int32_t _expansionCount = 0;
    std::int32_t _purchasedShelfNum = 1;
    std::int32_t _purchasedShelfDoubleNum = 0;
    std::int32_t _purchasedFridgeNum = 0;
    std::int32_t _purchasedFridgeDoubleNum = 0;
    std::int32_t _purchasedFreezerNum = 0;
    std::int32_t _purchasedCardShelfGrpNum = 1;
    std::int32_t _purchasedTableNum = 0;
    bool _haveCashier = false;
    float _tablePrice = 15;

    std::vector<ShelfRegistration> shelfInfo_;
    bool cardsLoaded_ = false;
    bool shelvesLoaded_ = false;
    bool snapshotsFinal_ = false;
};

}  // namespace shop
