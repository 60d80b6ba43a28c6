/*
 * Keeps the shop's progress in the preference store and brings it back at start-up. Scalars such
 * as money, level and purchase counts have setters that update the field, store the value and, for
 * some, refresh the HUD or call a participant hook. Shelf contents and the card collection are
 * instead written as two whole snapshot texts, built from the registered shelves and from the
 * participants' card list. Start finds the HUD, loads the scalars, then restores the cards and the
 * shelves; until a snapshot has been restored, saving it is refused. OnDestroy writes both
 * snapshots a last time and then closes them.
 */
#include "shop/catalogue/player_prefs_manager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/text/number_format.h"
#include "platform/text/round2.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_fields.h"
#include "shop/catalogue/card_collection_snapshot.h"
#include "shop/catalogue/card_data.h"
#include "shop/catalogue/card_manager.h"
#include "shop/catalogue/enum_identifier.h"
#include "shop/catalogue/product_manager.h"

namespace shop {

namespace {

// These texts are the keys under which values already lie in players' stores, so changing one
// makes the old value unreachable. A new key also belongs in kShopKeys, or DeleteShopKeys would
// leave its value behind when the shop starts over.
constexpr std::string_view kMoney = "Money";
constexpr std::string_view kGuided = "Guided";
constexpr std::string_view kLevel = "Level";
constexpr std::string_view kExperience = "Experience";
constexpr std::string_view kExpansionCount = "ExpansionCount";
constexpr std::string_view kPurchasedShelfNum = "PurchasedShelfNum";
constexpr std::string_view kPurchasedShelfDoubleNum = "PurchasedShelfDoubleNum";
constexpr std::string_view kPurchasedFridgeNum = "PurchasedFridgeNum";
constexpr std::string_view kPurchasedFridgeDoubleNum = "PurchasedFridgeDoubleNum";
constexpr std::string_view kPurchasedFreezerNum = "PurchasedFreezerNum";
constexpr std::string_view kPurchasedCardShelfGrpNum = "PurchasedCardShelfGrpNum";
constexpr std::string_view kPurchasedTableNum = "PurchasedTableNum";
constexpr std::string_view kHaveCashier = "HaveCashier";
constexpr std::string_view kTablePrice = "TablePrice";
constexpr std::string_view kShelfInfo = "ShelfInfo";
constexpr std::string_view kCardCollectionInfo = "CardCollectionInfo";

// Used when nothing is stored, which includes the start after DeleteShopKeys, and when the stored
// number is NaN or infinite.
constexpr float kDefaultMoney = 100;
constexpr float kDefaultTablePrice = 15;

// Every fixed key of the shop: the scalars, the two snapshots and the keys the rest of the shop keeps.
constexpr std::array<std::string_view, 22> kShopKeys = {
    kMoney,
    kGuided,
    kLevel,
    kExperience,
    kExpansionCount,
    kPurchasedShelfNum,
    kPurchasedShelfDoubleNum,
    kPurchasedFridgeNum,
    kPurchasedFridgeDoubleNum,
    kPurchasedFreezerNum,
    kPurchasedCardShelfGrpNum,
    kPurchasedTableNum,
    kHaveCashier,
    kTablePrice,
    kShelfInfo,
    kCardCollectionInfo,
    "soundMute",
    "musicMute",
    "LastSignInDate",
    "CurrentSignInIndex",
    "RandomTaskId",
    "CardPackBuyUnLock",
};
// Families: a prefix followed by a decimal index.
constexpr std::array<std::string_view, 3> kShopKeyFamilies = {"SignInDay_", "Task_fixed_", "Task_random_"};

bool AllDigits(std::string_view text) {
    // Without this a bare prefix such as "Task_fixed_" would count as a member of its family,
    // since the loop finds nothing to object to in an empty text.
    if (text.empty()) return false;
    // Plain ASCII comparison, so a sign, a space or a byte of a multi-byte UTF-8 character makes
    // the text fail, whatever the locale.
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

// Decides what DeleteShopKeys may remove. Fixed keys must match exactly; family keys need a prefix
// and at least one digit after it. "SignInDay_3" belongs to the shop, while "SignInDay_",
// "SignInDay_3a" and "signInDay_3" do not.
bool PlayerPrefsManager::IsShopKey(std::string_view key) {
    for (std::string_view k : kShopKeys)
        if (key == k) return true;
    for (std::string_view prefix : kShopKeyFamilies)
        if (key.starts_with(prefix) && AllDigits(key.substr(prefix.size()))) return true;
    return false;
}

// Scalars are exposed through getter and setter, so a value assigned by reflection is also
// checked, stored and shown like one set from code. The HUD members and aICashier are plain
// references, and one that is filled in before Start is kept by FindHud.
void PlayerPrefsManager::Fields(engine::FieldList& f) {
    Component::Fields(f);
    engine::AddAccessor(f, "money", *this, &PlayerPrefsManager::money, &PlayerPrefsManager::SetMoney);
    engine::AddAccessor(f, "guided", *this, &PlayerPrefsManager::guided, &PlayerPrefsManager::SetGuided);
    engine::AddAccessor(f, "level", *this, &PlayerPrefsManager::level, &PlayerPrefsManager::SetLevel);
    engine::AddAccessor(f, "experience", *this, &PlayerPrefsManager::experience,
                        &PlayerPrefsManager::SetExperience);
    engine::AddAccessor(f, "expansionCount", *this, &PlayerPrefsManager::expansionCount,
                        &PlayerPrefsManager::SetExpansionCount);
    engine::AddAccessor(f, "purchasedShelfNum", *this, &PlayerPrefsManager::purchasedShelfNum,
                        &PlayerPrefsManager::SetPurchasedShelfNum);
    engine::AddAccessor(f, "purchasedShelfDoubleNum", *this, &PlayerPrefsManager::purchasedShelfDoubleNum,
                        &PlayerPrefsManager::SetPurchasedShelfDoubleNum);
    engine::AddAccessor(f, "purchasedFridgeNum", *this, &PlayerPrefsManager::purchasedFridgeNum,
                        &PlayerPrefsManager::SetPurchasedFridgeNum);
    engine::AddAccessor(f, "purchasedFridgeDoubleNum", *this, &PlayerPrefsManager::purchasedFridgeDoubleNum,
                        &PlayerPrefsManager::SetPurchasedFridgeDoubleNum);
    engine::AddAccessor(f, "purchasedFreezerNum", *this, &PlayerPrefsManager::purchasedFreezerNum,
                        &PlayerPrefsManager::SetPurchasedFreezerNum);
    engine::AddAccessor(f, "purchasedCardShelfGrpNum", *this, &PlayerPrefsManager::purchasedCardShelfGrpNum,
                        &PlayerPrefsManager::SetPurchasedCardShelfGrpNum);
    engine::AddAccessor(f, "purchasedTableNum", *this, &PlayerPrefsManager::purchasedTableNum,
                        &PlayerPrefsManager::SetPurchasedTableNum);
    engine::AddAccessor(f, "haveCashier", *this, &PlayerPrefsManager::haveCashier,
                        &PlayerPrefsManager::SetHaveCashier);
    engine::AddAccessor(f, "tablePrice", *this, &PlayerPrefsManager::tablePrice,
                        &PlayerPrefsManager::SetTablePrice);
    f.Add("pcMoney", gameUIManager.pcMoney);
    f.Add("gameMoney", gameUIManager.gameMoney);
    f.Add("leftUpUI", gameUIManager.leftUpUI);
    f.Add("cashierPanel", gameUIManager.cashierPanel);
    f.Add("aICashier", aICashier);
}

// --- lifecycle ---------------------------------------------------------------------------------------

void PlayerPrefsManager::Awake() {
    // The first manager to wake stays the instance. A later one asks for its own game object to be
    // destroyed and leaves `instance` alone, which is how Start and OnDestroy recognise it as a
    // duplicate.
    if (PlayerPrefsManager* other = instance.get(); other && other != this) {
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
}

void PlayerPrefsManager::Start() {
    // A duplicate is on its way out; running start-up again would restore every shelf twice.
    if (instance.get() != this || gameObject().destroyRequested()) return;
    // The order matters. Init's setters write the money labels and switch the leftUpUI group, so
    // the references must be found first. Init may also delete the stored keys, both snapshots
    // included, so it has to run before the two loads read them.
    FindHud();
    Init();
    LoadCardCollection();
    LoadShelfInfo();
}

void PlayerPrefsManager::OnDestroy() {
    // A duplicate has restored nothing, and must neither write snapshots nor reset the cashier
    // flag that belongs to the real instance.
    if (instance.get() != this) return;
    SaveCardCollection();
    SaveShelfInfo();
    // Closes the snapshots after the last write. SaveShelfInfo leaves out shelves that are gone,
    // so a save requested later in the teardown would replace the full text with one that lacks
    // the shelves destroyed by then.
    snapshotsFinal_ = true;
    SetHaveCashier(false);
}

void PlayerPrefsManager::FindHud() {
    // Only references that are still empty are looked up by name. An object that is not found
    // leaves its reference empty, which the setters accept by skipping that label or object.
    SaveHud& hud = gameUIManager;
    if (!hud.pcMoney)
        if (engine::GameObject* go = world().Find("pcMoney", true))
            hud.pcMoney = go->GetComponent<engine::Text>();
    if (!hud.gameMoney)
        if (engine::GameObject* go = world().Find("gameMoney", true))
            hud.gameMoney = go->GetComponent<engine::Text>();
    if (!hud.leftUpUI) hud.leftUpUI = world().Find("leftUpUI", true);
    if (!hud.cashierPanel) hud.cashierPanel = world().Find("cashierPanel", true);
    if (!aICashier) aICashier = world().Find("aICashier", true);
}

// --- start-up: scalars -------------------------------------------------------------------------------

void PlayerPrefsManager::Init() {
    engine::PrefStore& prefs = world().prefs();
    engine::Log& log = world().log();

    // A save without a finished guide does not continue: its progress is dropped and the shop
    // begins anew. With "Guided" 0 and "Money" 250 stored, DeleteShopKeys removes both, "Guided"
    // is written again as 0, and the money read below comes out as the default 100. The deletion
    // must therefore stay ahead of all the reads that follow.
    if (!prefs.HasKey(kGuided)) WriteInt(kGuided, 0);
    SetGuided(prefs.GetInt(kGuided, 0) != 0);
    if (_guided) {
        if (participants.hideGuide) participants.hideGuide();
    } else {
        DeleteShopKeys();
        // The key table includes "Guided" itself; a fresh save still says "not guided".
        SetGuided(false);
        if (participants.startGuide) participants.startGuide();
    }

    SetMoney(ReadFloat(kMoney, kDefaultMoney));
    std::int32_t storedLevel = prefs.GetInt(kLevel, 1);
    if (storedLevel < 1) {
        log.Warningf("Stored level {} counts as 1", storedLevel);
        storedLevel = 1;
    }
    // Level goes before experience because SetExperience calls the addExperience hook, which can
    // then already read the restored level. The expansion and purchase counts are not loaded yet
    // at that moment. SetLevel also writes a corrected level back, so the warning above does not
    // return at the next start.
    SetLevel(storedLevel);
    SetExperience(ReadFloat(kExperience, 0));
    SetExpansionCount(ReadCount(kExpansionCount, 0, 0));

    // The purchase counts are assigned directly, without a write to the store. A negative stored
    // count is thus corrected in memory only, and is reported at each start until a setter
    // replaces it.
    _purchasedShelfNum = ReadCount(kPurchasedShelfNum, 1, 0);
    _purchasedShelfDoubleNum = ReadCount(kPurchasedShelfDoubleNum, 0, 0);
    _purchasedFridgeNum = ReadCount(kPurchasedFridgeNum, 0, 0);
    _purchasedFridgeDoubleNum = ReadCount(kPurchasedFridgeDoubleNum, 0, 0);
    _purchasedFreezerNum = ReadCount(kPurchasedFreezerNum, 0, 0);
    _purchasedCardShelfGrpNum = ReadCount(kPurchasedCardShelfGrpNum, 1, 0);
    _purchasedTableNum = ReadCount(kPurchasedTableNum, 0, 0);
    // A "HaveCashier" of 1 is left behind only when the run ended without the destroy-time reset.
    _haveCashier = false;
    // Written without SetHaveCashier, so the cashier object and the offer panel keep the active
    // state they have in the scene.
    WriteInt(kHaveCashier, 0);
    _tablePrice = ReadFloat(kTablePrice, kDefaultTablePrice);

    if (participants.initSignIn) participants.initSignIn();
    // The writes above have saved themselves; this one covers whatever the sign-in hook may have
    // set without saving.
    prefs.Save();
}

// Goes through the stored entries instead of kShopKeys, because the indexes in use within the key
// families are known only from the store. Keys that IsShopKey does not recognise stay untouched.
void PlayerPrefsManager::DeleteShopKeys() {
    engine::PrefStore& prefs = world().prefs();
    for (const engine::PrefEntry& e : prefs.Entries())
        if (IsShopKey(e.key)) prefs.DeleteKey(e.key);
    prefs.Save();
}

// Guards only against NaN and infinity, which the setters would refuse, leaving the field at its
// earlier value. A finite number is returned as it is, negative ones included.
float PlayerPrefsManager::ReadFloat(std::string_view key, float fallback) {
    const float value = world().prefs().GetFloat(key, fallback);
    if (std::isfinite(value)) return value;
    world().log().Warningf("Stored {} is not a number; {} is used", key, engine::FormatShortest(fallback));
    return fallback;
}

// `fallback` answers for an absent key and `minimum` for a stored value that is too low, and the
// two may differ: with fallback 1 and minimum 0, a missing count gives 1 but a stored -3 gives 0.
std::int32_t PlayerPrefsManager::ReadCount(std::string_view key, std::int32_t fallback,
                                           std::int32_t minimum) {
    const std::int32_t value = world().prefs().GetInt(key, fallback);
    if (value >= minimum) return value;
    world().log().Warningf("Stored {} {} counts as {}", key, value, minimum);
    return minimum;
}

// --- scalars -----------------------------------------------------------------------------------------

void PlayerPrefsManager::WriteInt(std::string_view key, std::int32_t value) {
    // Saves after each value, so a change does not wait for a later save to reach the store. The
    // price is one save per setter call, which is worth remembering before calling setters in a
    // loop.
    engine::PrefStore& prefs = world().prefs();
    prefs.SetInt(key, value);
    prefs.Save();
}

void PlayerPrefsManager::WriteFloat(std::string_view key, float value) {
    engine::PrefStore& prefs = world().prefs();
    prefs.SetFloat(key, value);
    prefs.Save();
}

// Returns true when the value was turned down, and the caller must then return at once. Field,
// store and labels all keep their former value, so a NaN from a calculation cannot spread into the
// save.
bool PlayerPrefsManager::Refuse(std::string_view property, float value) {
    if (std::isfinite(value)) return false;
    world().log().Warningf("Refused to set {} to {}", property, engine::FormatShortest(value));
    return true;
}

void PlayerPrefsManager::SetMoney(float value) {
    if (Refuse("money", value)) return;
    // Rounding comes before storing and formatting, so the field, the stored value and both labels
    // agree on the same amount.
    _money = engine::Round2(value);
    WriteFloat(kMoney, _money);
    const std::string amount = engine::FormatF2(_money);
    if (engine::Text* label = gameUIManager.pcMoney.get()) label->SetText("拥有金钱：" + amount);
    if (engine::Text* label = gameUIManager.gameMoney.get()) label->SetText("金钱：" + amount);
}

void PlayerPrefsManager::SetGuided(bool value) {
    _guided = value;
    WriteInt(kGuided, value ? 1 : 0);
    // The leftUpUI group is visible only once the guide is done. Init passes through here too,
    // which sets the group's state at start-up.
    if (engine::GameObject* group = gameUIManager.leftUpUI.get()) group->SetActive(value);
}

void PlayerPrefsManager::SetLevel(std::int32_t value) {
    _level = value;
    WriteInt(kLevel, value);
}

void PlayerPrefsManager::SetExperience(float value) {
    if (Refuse("experience", value)) return;
    _experience = engine::Round2(value);
    WriteFloat(kExperience, _experience);
    // Called after the field and the store are up to date. Init comes this way as well, so the
    // hook also runs when the stored experience is merely loaded and nothing has been gained.
    if (participants.addExperience) participants.addExperience();
}

void PlayerPrefsManager::SetExpansionCount(std::int32_t value) {
    _expansionCount = value;
    WriteInt(kExpansionCount, value);
}

// Like the other purchase setters, this takes the count as given. The lower limit of 0 is applied
// by ReadCount when the value is next loaded.
void PlayerPrefsManager::SetPurchasedShelfNum(std::int32_t value) {
    _purchasedShelfNum = value;
    WriteInt(kPurchasedShelfNum, value);
}

void PlayerPrefsManager::SetPurchasedShelfDoubleNum(std::int32_t value) {
    _purchasedShelfDoubleNum = value;
    WriteInt(kPurchasedShelfDoubleNum, value);
}

void PlayerPrefsManager::SetPurchasedFridgeNum(std::int32_t value) {
    _purchasedFridgeNum = value;
    WriteInt(kPurchasedFridgeNum, value);
}

void PlayerPrefsManager::SetPurchasedFridgeDoubleNum(std::int32_t value) {
    _purchasedFridgeDoubleNum = value;
    WriteInt(kPurchasedFridgeDoubleNum, value);
}

void PlayerPrefsManager::SetPurchasedFreezerNum(std::int32_t value) {
    _purchasedFreezerNum = value;
    WriteInt(kPurchasedFreezerNum, value);
}

void PlayerPrefsManager::SetPurchasedCardShelfGrpNum(std::int32_t value) {
    _purchasedCardShelfGrpNum = value;
    WriteInt(kPurchasedCardShelfGrpNum, value);
}

void PlayerPrefsManager::SetPurchasedTableNum(std::int32_t value) {
    _purchasedTableNum = value;
    WriteInt(kPurchasedTableNum, value);
}

// Cashier and offer panel are shown in turn: hiring shows the cashier and hides the offer,
// dismissal does the reverse. On dismissal the panel is touched only if the cashier object still
// exists; when it is gone, only the field and the stored flag change.
void PlayerPrefsManager::SetHaveCashier(bool value) {
    _haveCashier = value;
    WriteInt(kHaveCashier, value ? 1 : 0);
    engine::GameObject* cashier = aICashier.get();
    engine::GameObject* offer = gameUIManager.cashierPanel.get();
    if (value) {
        if (cashier) cashier->SetActive(true);
        if (offer) offer->SetActive(false);
    } else if (cashier) {
        cashier->SetActive(false);
        if (offer) offer->SetActive(true);
    }
}

void PlayerPrefsManager::SetTablePrice(float value) {
    if (Refuse("tablePrice", value)) return;
    _tablePrice = engine::Round2(value);
    WriteFloat(kTablePrice, _tablePrice);
}

// Maps a fixture type to its own counter, and must stay in step with SetPurchasedCount. The switch
// has no default label, so a compiler can warn when a new ShelfType is missing here; a value
// outside the enumeration counts as 0.
std::int32_t PlayerPrefsManager::PurchasedCount(ShelfType type) const {
    switch (type) {
        case ShelfType::Shelf:
            return _purchasedShelfNum;
        case ShelfType::ShelfDouble:
            return _purchasedShelfDoubleNum;
        case ShelfType::Fridge:
            return _purchasedFridgeNum;
        case ShelfType::FridgeDouble:
            return _purchasedFridgeDoubleNum;
        case ShelfType::Freezer:
            return _purchasedFreezerNum;
        case ShelfType::CardShelf:
            return _purchasedCardShelfGrpNum;
        case ShelfType::Table:
            return _purchasedTableNum;
    }
    return 0;
}

// Goes through the individual setters so that the count is stored as well. A type outside the
// enumeration changes nothing.
void PlayerPrefsManager::SetPurchasedCount(ShelfType type, std::int32_t value) {
    switch (type) {
        case ShelfType::Shelf:
            return SetPurchasedShelfNum(value);
        case ShelfType::ShelfDouble:
            return SetPurchasedShelfDoubleNum(value);
        case ShelfType::Fridge:
            return SetPurchasedFridgeNum(value);
        case ShelfType::FridgeDouble:
            return SetPurchasedFridgeDoubleNum(value);
        case ShelfType::Freezer:
            return SetPurchasedFreezerNum(value);
        case ShelfType::CardShelf:
            return SetPurchasedCardShelfGrpNum(value);
        case ShelfType::Table:
            return SetPurchasedTableNum(value);
    }
}

void PlayerPrefsManager::AddEXPTest(float exp) {
    // Adding through the setter brings the rounding, the store write and the addExperience hook
    // with it, and a sum that is not finite is refused.
    SetExperience(_experience + exp);
}

// --- shelf registry ----------------------------------------------------------------------------------

bool PlayerPrefsManager::AddShelf(std::string name, engine::Component& component, SavedShelf& shelf) {
    // The name is the key by which LoadShelfInfo finds a shelf again, so one that the snapshot
    // text cannot carry is refused here and not at saving time. "Shelf,2" or an empty name is
    // turned away.
    if (name.empty() || name.find_first_of(";,") != std::string::npos) {
        world().log().Errorf("Shelf name \"{}\" cannot be saved; the shelf stays unregistered", name);
        return false;
    }
    for (const ShelfRegistration& r : shelfInfo_)
        if (r.name == name) {
            // Registering the same shelf again is the normal case of a reactivated fixture.
            if (r.get() != &shelf)
                world().log().Errorf("Shelf name \"{}\" is registered already; this shelf is not saved",
                                     name);
            return false;
        }
    // Entries are appended and never removed here, so a position, once taken, keeps pointing at
    // the same registration even if the vector grows. LoadShelfInfo relies on this and holds
    // positions, not pointers or iterators.
    shelfInfo_.push_back({std::move(name), engine::Ref<engine::Component>(&component), &shelf});
    return true;
}

// Gives null both for an unknown name and for a registration whose shelf is no longer there. The
// first match is the only one, since AddShelf refuses a name that is taken.
SavedShelf* PlayerPrefsManager::FindShelf(std::string_view name) const {
    for (const ShelfRegistration& r : shelfInfo_)
        if (r.name == name) return r.get();
    return nullptr;
}

// --- snapshots ---------------------------------------------------------------------------------------

void PlayerPrefsManager::SaveShelfInfo() {
    // The closed state is tested first and silently, because late requests are expected during
    // teardown. A save before the restore is worth a warning: it would overwrite the stored
    // contents with shelves that have not been filled yet.
    if (snapshotsFinal_) return;
    if (!shelvesLoaded_) {
        world().log().Warning("Shelf contents are not saved before the saved ones are restored");
        return;
    }
    std::vector<ShelfSnapshotShelf> shelves;
    for (const ShelfRegistration& r : shelfInfo_)
        if (SavedShelf* shelf = r.get())
            shelves.push_back({r.name, shelf->SavedShelfType(), shelf->SavedLayers()});
    const std::string text = WriteShelfInfo(shelves);
    world().log().Info("保存：" + text);
    engine::PrefStore& prefs = world().prefs();
    prefs.SetString(kShelfInfo, text);
    prefs.Save();
}

void PlayerPrefsManager::SaveCardCollection() {
    if (snapshotsFinal_) return;
    if (!cardsLoaded_) {
        world().log().Warning("The card collection is not saved before the saved one is restored");
        return;
    }
    // With no source for the cards the stored text is left as it is, not replaced by an empty
    // collection.
    if (!participants.getAllCards) return;
    const std::string text = WriteCardCollection(participants.getAllCards());
    world().log().Info("保存卡牌信息:" + text);
    engine::PrefStore& prefs = world().prefs();
    prefs.SetString(kCardCollectionInfo, text);
    prefs.Save();
}

void PlayerPrefsManager::LoadCardCollection() {
    engine::PrefStore& prefs = world().prefs();
    engine::Log& log = world().log();
    // Set ahead of the early return, so a save without a stored collection can be written from now
    // on. It goes back to false only when cards were read but there is no addCards hook to receive
    // them.
    cardsLoaded_ = true;
    if (!prefs.HasKey(kCardCollectionInfo)) return;
    const std::string text = prefs.GetString(kCardCollectionInfo);
    log.Info("加载卡牌信息:" + text);
    const CardCollectionText saved = ParseCardCollection(text);
    for (const std::string& w : saved.warnings) log.Warning(w);
    if (!participants.addCards) {
        // Saving now would replace the collection with an empty one.
        if (!saved.cards.empty()) cardsLoaded_ = false;
        return;
    }
    for (const CardInfo& c : saved.cards) participants.addCards(c.cardType, c.cardQuality, c.quantity);
}

void PlayerPrefsManager::LoadShelfInfo() {
    // Both hooks run before the registry is consulted, since only shelves registered by the time
    // `selected` is filled can get their contents back.
    if (participants.initShelves) participants.initShelves();
    if (participants.initStoreExpansion) participants.initStoreExpansion();

    engine::PrefStore& prefs = world().prefs();
    engine::Log& log = world().log();
    if (!prefs.HasKey(kShelfInfo)) {
        shelvesLoaded_ = true;
        return;
    }
    const std::string text = prefs.GetString(kShelfInfo);
    log.Info("加载：" + text);
    const ShelfInfoText saved = ParseShelfInfo(text);
    for (const std::string& w : saved.warnings) log.Warning(w);

    // The shelves the text names that are registered now, by registry position (stable while restoring).
    std::map<std::string, std::size_t, std::less<>> selected;
    // A separate first pass over the text, so a layer or card piece finds its shelf wherever the
    // shelf's own piece stands. Pieces whose shelf is not named by a ShelfPiece, or is not
    // registered, are passed over without a message.
    for (const ShelfInfoPiece& piece : saved.pieces)
        if (const auto* s = std::get_if<ShelfPiece>(&piece))
            for (std::size_t i = 0; i < shelfInfo_.size(); ++i)
                if (shelfInfo_[i].name == s->name && shelfInfo_[i].get()) selected[s->name] = i;

    // Asks the registry again for each piece, so a shelf that disappears while others are being
    // restored yields null and not a stale pointer. An index at or above the layer count also
    // yields null: index 3 on a shelf with three layers is skipped.
    const auto shelfOf = [&](const std::string& name, std::int32_t index) -> SavedShelf* {
        const auto it = selected.find(name);
        if (it == selected.end()) return nullptr;
        SavedShelf* shelf = shelfInfo_[it->second].get();
        return shelf && index < shelf->SavedLayerCount() ? shelf : nullptr;
    };
    for (const ShelfInfoPiece& piece : saved.pieces) {
        if (const auto* layer = std::get_if<LayerPiece>(&piece)) {
            if (SavedShelf* shelf = shelfOf(layer->name, layer->index)) ApplyLayer(*layer, *shelf);
        } else if (const auto* card = std::get_if<CardDataPiece>(&piece)) {
            if (SavedShelf* shelf = shelfOf(card->name, card->index)) ApplyCard(*card, *shelf);
        }
    }
    // Set last, so that a SaveShelfInfo triggered from within the restore is still refused and
    // cannot store half-filled shelves.
    shelvesLoaded_ = true;
}

// Restores one layer as far as the current product data allows. A kind that is not sold, or that
// belongs on another fixture type, skips the layer altogether; a missing product record or too
// little space only reduces the count.
void PlayerPrefsManager::ApplyLayer(const LayerPiece& piece, SavedShelf& shelf) {
    engine::Log& log = world().log();
    const std::string where = piece.name + " layer " + std::to_string(piece.index);
    if (piece.kind != ObjectType::None && !IsSoldProduct(piece.kind)) {
        log.Warningf("Skipped saved {}: {} is not a product", where, IdentifierOf(piece.kind));
        return;
    }
    // Stays null for an empty layer, without a ProductManager, or when it has no record of the
    // kind. The fixture check is then passed over, because the type to compare comes from the
    // record.
    const ProductData* product = nullptr;
    if (piece.kind != ObjectType::None && ProductManager::instance)
        product = ProductManager::instance->GetProductByType(piece.kind);
    if (product && product->shelfType != shelf.SavedShelfType()) {
        log.Warningf("Skipped saved {}: {} does not belong on a {} fixture", where, IdentifierOf(piece.kind),
                     IdentifierOf(shelf.SavedShelfType()));
        return;
    }
    int count = piece.count;
    // The kind and the price are still handed to RestoreLayer in this case, with a null product
    // and a count of 0, so the layer keeps its assignment.
    if (count > 0 && !product) {
        log.Warningf("Saved {}: no product record of {}, its {} products are not restored", where,
                     IdentifierOf(piece.kind), count);
        count = 0;
    }
    // The capacity is asked of the present shelf, which may hold less than the one that was saved:
    // 12 saved products on a layer with 8 places become 8. A negative capacity counts as 0.
    const int capacity = std::max(0, shelf.SavedLayerCapacity(piece.index));
    if (count > capacity) {
        log.Warningf("Saved {}: {} products cut to the layer's {} places", where, count, capacity);
        count = capacity;
    }
    shelf.RestoreLayer(piece.index, piece.kind, product, count, piece.price);
}

void PlayerPrefsManager::ApplyCard(const CardDataPiece& piece, SavedShelf& shelf) {
    CardData* record = CardManager::instance ? CardManager::instance->GetCardByType(piece.card) : nullptr;
    if (!record) {
        world().log().Warningf("Skipped saved card {} on {} layer {}: no card record",
                               IdentifierOf(piece.card), piece.name, piece.index);
        return;
    }
    // The saved quality is put on the manager's card record before the shelf receives that record,
    // so record and argument agree inside RestoreCard. The record keeps this quality even if the
    // shelf declines the card; only the log line is left out then.
    record->cardQualityType = piece.quality;
    if (!shelf.RestoreCard(piece.index, *record, piece.quality)) return;
    world().log().Infof("卡牌 {} 在货架 {} 的层 {} 重置为品质 {}", IdentifierOf(piece.card), piece.name,
                        piece.index, IdentifierOf(piece.quality));
}

}  // namespace shop
