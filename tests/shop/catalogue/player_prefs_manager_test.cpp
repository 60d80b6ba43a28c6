// PlayerPrefsManager in a shop scene of its own: start-up order and defaults, the tutorial restart that
// wipes the shop's keys, write-through scalars with money rounding and labels, the two snapshots restored
// into and saved from stand-in shelves and card book, bad saved text, and the destroy-time saves of a
// scene unload.

#include "shop/catalogue/player_prefs_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shop/catalogue/card_data.h"
#include "shop/catalogue/card_manager.h"
#include "shop/catalogue/product_data.h"
#include "shop/catalogue/product_manager.h"

namespace shop {
namespace {

// --- stand-ins for the shop's shelves and card book ------------------------------------------------------

struct Item {
    ObjectType kind = ObjectType::None;
    // Price handed over with the layer on a restore, kept per item so that a test can see each
    // product received it.
    float layerPrice = 0;
    std::optional<ShelfSnapshotCard> card;  // a card's data; none for a blank card or a non-card
};
struct Layer {
    ObjectType kind = ObjectType::None;
    float price = 0;
    int capacity = 4;
    std::vector<Item> items;
};

// A fixture that registers itself when first activated, as the shop's shelves do.
class StandInShelf : public engine::Component, public SavedShelf {
    ENGINE_COMPONENT(StandInShelf)
public:
    // Serves as registration key and as the fixture's name in the saved text. It has to be set
    // before the object is activated, because Awake reads it.
    std::string objectInfo;
    DepositType shelfType = DepositType::Normal;
    std::vector<Layer> layers;
    // Counts RestoreLayer calls, which lets a test tell an untouched layer from one that was
    // restored as empty.
    int restores = 0;

    // Runs when initShelves activates the object, by which time the manager must have published
    // its instance; otherwise the fixture stays unregistered and would be missing from the save.
    void Awake() override {
        if (PlayerPrefsManager* m = PlayerPrefsManager::instance.get())
            m->AddShelf(objectInfo, *this);
        else
            world().log().Error("No PlayerPrefsManager");
    }
    // Teardown must not change what the save reads.
    void OnDestroy() override { destroyed = true; }
    bool destroyed = false;

    DepositType SavedShelfType() const override { return shelfType; }
    // The manager must check an index against this count first: the capacity and restore functions
    // index the vector unchecked, so a saved layer 5 on a two-layer shelf must never get that far.
    int SavedLayerCount() const override { return int(layers.size()); }
    int SavedLayerCapacity(int index) const override { return layers[size_t(index)].capacity; }
    std::vector<ShelfSnapshotLayer> SavedLayers() const override {
        std::vector<ShelfSnapshotLayer> out;
        for (const Layer& l : layers) {
            // The count covers all items, while cards receives entries just for those with data.
            // Three cards of which one is blank give a count of 3 and two card entries.
            ShelfSnapshotLayer s{l.kind, std::int32_t(l.items.size()), l.price, {}};
            for (const Item& i : l.items)
                if (i.card) s.cards.push_back(*i.card);
            out.push_back(s);
        }
        return out;
    }
    // Replaces the layer's whole content. product is dereferenced inside the item loop alone, so a
    // null product is fine as long as count is 0, which is how an empty layer is restored.
    void RestoreLayer(int index, ObjectType kind, const ProductData* product, int count,
                      float price) override {
        ++restores;
        Layer& l = layers[size_t(index)];
        l.kind = kind;
        l.items.clear();
        l.price = price;
        for (int i = 0; i < count; ++i) l.items.push_back({product->objectType, price, std::nullopt});
    }
    // Puts the data on the first card that is still blank, so RestoreLayer has to run first and
    // the order of calls decides which card gets what. Returns false when no blank card is left.
    bool RestoreCard(int index, CardData& record, CardQualityType quality) override {
        EXPECT_EQ(record.cardQualityType, quality) << "the quality slot is written before the hand-over";
        for (Item& i : layers[size_t(index)].items)
            if (i.kind == ObjectType::Card && !i.card) {
                // Copies the type and quality out of the record at once, because the record is the
                // shared catalogue entry and its quality slot may be rewritten for the next card.
                i.card = ShelfSnapshotCard{record.cardType, quality};
                return true;
            }
        return false;
    }
};

class StandInCardBook : public engine::Component {
    ENGINE_COMPONENT(StandInCardBook)
public:
    // Kept in the order in which kinds were first added; the saved collection text follows that
    // order.
    std::vector<CardInfo> cardInfos;
    // Merges by type and quality together, so the same character in another print becomes an entry
    // of its own.
    void AddCard(CardType type, CardQualityType quality, std::int32_t count) {
        for (CardInfo& c : cardInfos)
            if (c.cardType == type && c.cardQuality == quality) {
                c.quantity += count;
                return;
            }
        CardInfo entry(type, quality);
        // Assigned, not added, so whatever quantity the constructor sets does not leak into the
        // total.
        entry.quantity = count;
        cardInfos.push_back(entry);
    }
};

// A teardown hook that runs after the save manager's: a box refunding its goods.
class RefundOnDestroy : public engine::Component {
    ENGINE_COMPONENT(RefundOnDestroy)
public:
    float refund = 0;
    void OnDestroy() override {
        // The manager's own teardown has already run at this point, yet the instance must still be
        // reachable for the refund to be booked. The null check covers a teardown without any
        // manager.
        if (PlayerPrefsManager* m = PlayerPrefsManager::instance.get()) {
            m->SetMoney(m->money() + refund);
            m->SaveShelfInfo();  // too late: the snapshots are final
        }
    }
};

// The expected lists in the tests are written in byte order, with capitals before lower case, so
// "Money" comes ahead of "lang".
std::vector<std::string> Keys(engine::PrefStore& prefs) {
    std::vector<std::string> out;
    for (const engine::PrefEntry& e : prefs.Entries()) out.push_back(e.key);
    return out;
}

// Reading leaves the lines in the log, so counts add up over a whole test until something calls
// Drain.
std::vector<std::string> Lines(engine::World& w, engine::LogLevel level) {
    std::vector<std::string> out;
    for (const engine::LogLine& l : w.log().Pending())
        if (l.level == level) out.push_back(l.text);
    return out;
}

// --- the scene --------------------------------------------------------------------------------------

struct ShelfPlan {
    std::string name;
    DepositType type;
    int layers;
};

// The shop scene "Game": HUD, three fixtures and a card book before the manager in hierarchy order, a
// refunding box after it; and an empty scene "Other" to leave it for. Loading "Game" again is a restart
// with the same store.
class SaveFixture : public ::testing::Test {
protected:
    // The store belongs to world and not to a scene, which is what lets a later load of "Game"
    // find the values an earlier one saved.
    SaveFixture() {
        world.sceneRegistry().Register("Game", [this](engine::World& w) { Build(w); });
        world.sceneRegistry().Register("Other", [](engine::World&) {});
    }

    void Build(engine::World& w) {
        // The pointers from the previous load refer to destroyed objects by now, and the events of
        // the last run would spoil the order checks.
        shelves.clear();
        events.clear();
        // These two outlive scene loads, so a second pair would be duplicates. They are needed
        // because restoring looks up product and card records.
        if (!ProductManager::instance) w.CreateObject("ProductManager").AddComponent<ProductManager>();
        if (!CardManager::instance) w.CreateObject("CardManager").AddComponent<CardManager>();

        engine::GameObject& canvas = w.CreateObjectWith<engine::RectTransform>("Canvas");
        canvas.AddComponent<engine::Canvas>();
        pcMoney = &w.CreateObjectWith<engine::RectTransform>("pcMoney", &canvas.transform())
                       .AddComponent<engine::Text>();
        gameMoney = &w.CreateObjectWith<engine::RectTransform>("gameMoney", &canvas.transform())
                         .AddComponent<engine::Text>();
        leftUpUI = &w.CreateObjectWith<engine::RectTransform>("leftUpUI", &canvas.transform());
        cashierPanel = &w.CreateObjectWith<engine::RectTransform>("cashierPanel", &canvas.transform());
        aICashier = &w.CreateObject("aICashier");
        // Starts hidden so that a test can see whether start-up showed the cashier.
        aICashier->SetActive(false);

        for (const ShelfPlan& plan : shelfPlans) {
            engine::GameObject& go = w.CreateObject(plan.name);
            // Deactivated before the component is added, which puts off its Awake. Otherwise it
            // would register with an empty name, and before any manager exists.
            go.SetActive(false);  // until owned
            auto& shelf = go.AddComponent<StandInShelf>();
            shelf.objectInfo = plan.name;
            shelf.shelfType = plan.type;
            shelf.layers.resize(size_t(plan.layers));
            shelves.push_back(&shelf);
        }
        book = &w.CreateObject("CardBookManager").AddComponent<StandInCardBook>();

        // The callbacks are assigned after the manager has already woken, so it can use them no
        // earlier than its start, once this builder has returned.
        manager = &w.CreateObject("PlayerPrefsManager").AddComponent<PlayerPrefsManager>();
        ShopSaveParticipants& p = manager->participants;
        p.startGuide = [this] { events.push_back("startGuide"); };
        p.hideGuide = [this] { events.push_back("hideGuide"); };
        // The default of -1 gives away a missing key: an event ending in "-1.000000" would mean
        // the callback ran before the experience was written.
        p.addExperience = [this] {
            // The level manager reads the experience that is already stored.
            events.push_back("addExperience " + std::to_string(world.prefs().GetFloat("Experience", -1)));
        };
        p.initSignIn = [this] { events.push_back("initSignIn"); };
        // A Ref instead of the raw pointer, because teardown may call back after the book is gone;
        // get() then yields null and the call does nothing.
        engine::Ref<StandInCardBook> bookRef(book);
        p.addCards = [this, bookRef](CardType type, CardQualityType quality, std::int32_t count) {
            events.push_back("addCards");
            if (StandInCardBook* b = bookRef.get()) b->AddCard(type, quality, count);
        };
        // Captures the reference and not the fixture. world is declared before the other members
        // and so destroyed after them, and the save at teardown may still ask for the cards then.
        p.getAllCards = [bookRef] { return bookRef ? bookRef->cardInfos : std::vector<CardInfo>{}; };
        p.initShelves = [this] {
            events.push_back("initShelves");
            // Activation wakes each shelf, and waking registers it. Saved layers can be applied
            // only after this callback has returned, since before it no fixture is known by name.
            for (StandInShelf* s : shelves) s->gameObject().SetActive(true);
        };
        p.initStoreExpansion = [this] { events.push_back("initStoreExpansion"); };

        // Created after the manager so that its teardown comes later, which is the order the
        // refund test depends on.
        box = &w.CreateObject("Box").AddComponent<RefundOnDestroy>();
    }

    // The manager has already started when LoadSceneNow returns, so tests read its values without
    // running a frame. A failed assertion here ends this helper alone, not the calling test.
    void LoadShop() { ASSERT_TRUE(world.LoadSceneNow("Game")); }
    void LeaveShop() { ASSERT_TRUE(world.LoadSceneNow("Other")); }
    engine::PrefStore& prefs() { return world.prefs(); }
    // Looks the shelf up by name on each call, because every load of the scene replaces the
    // objects. After an unknown name the first shelf is returned merely so that a reference
    // exists; the failure is already recorded.
    StandInShelf& Shelf(std::string_view name) {
        for (StandInShelf* s : shelves)
            if (s->objectInfo == name) return *s;
        ADD_FAILURE() << "no shelf " << name;
        return *shelves.front();
    }
    // Has to run before LoadShop in any test that plants saved values. Without it, start-up takes
    // the save for an unfinished tutorial and wipes the planted keys.
    void StoreGuided() { prefs().SetInt("Guided", 1); }

    engine::World world;
    // A test may replace this list before it loads the scene. Its order is the order of
    // registration and so also the order of the fixtures in the saved text.
    std::vector<ShelfPlan> shelfPlans{
        {"F1", DepositType::Fridge, 2}, {"C1", DepositType::CardShelf, 2}, {"S1", DepositType::Normal, 1}};
    std::vector<StandInShelf*> shelves;
    StandInCardBook* book = nullptr;
    PlayerPrefsManager* manager = nullptr;
    RefundOnDestroy* box = nullptr;
    engine::Text* pcMoney = nullptr;
    engine::Text* gameMoney = nullptr;
    engine::GameObject* leftUpUI = nullptr;
    engine::GameObject* cashierPanel = nullptr;
    engine::GameObject* aICashier = nullptr;
    std::vector<std::string> events;
};

// --- start-up ---------------------------------------------------------------------------------------

using SaveStartUp = SaveFixture;

TEST_F(SaveStartUp, FirstStartWritesTheDefaultsAndStartsTheTutorial) {
    LoadShop();
    // The complete key list is compared, so an extra write fails too. Purchase counters and the
    // table price are absent: they are read with defaults that are not stored.
    EXPECT_EQ(Keys(prefs()), (std::vector<std::string>{"ExpansionCount", "Experience", "Guided",
                                                       "HaveCashier", "Level", "Money"}))
        << "no snapshot and no raw-read counter is written";
    EXPECT_EQ(prefs().GetInt("Guided", -1), 0);
    EXPECT_EQ(prefs().GetFloat("Money"), 100);
    EXPECT_EQ(prefs().GetInt("Level"), 1);
    EXPECT_EQ(prefs().GetFloat("Experience", -1), 0);
    EXPECT_EQ(prefs().GetInt("HaveCashier", -1), 0);

    EXPECT_FALSE(manager->guided());
    EXPECT_EQ(manager->money(), 100);
    EXPECT_EQ(manager->level(), 1);
    EXPECT_EQ(manager->experience(), 0);
    EXPECT_EQ(manager->expansionCount(), 0);
    const ShelfType kinds[] = {ShelfType::Shelf,        ShelfType::ShelfDouble, ShelfType::Fridge,
                               ShelfType::FridgeDouble, ShelfType::Freezer,     ShelfType::CardShelf,
                               ShelfType::Table};
    // A new shop owns one ordinary shelf and one card shelf although no counter key exists, so a
    // missing key does not mean the same as a stored 0.
    const int owned[] = {1, 0, 0, 0, 0, 1, 0};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(manager->PurchasedCount(kinds[i]), owned[i]) << i;
    EXPECT_FALSE(manager->haveCashier());
    EXPECT_EQ(manager->tablePrice(), 15);

    EXPECT_EQ(pcMoney->text(), "拥有金钱：100.00");
    EXPECT_EQ(gameMoney->text(), "金钱：100.00");
    EXPECT_FALSE(leftUpUI->activeSelf());
    // Order matters here: the level callback already sees the stored 0, and the fixtures register
    // before the store expansion is set up. addCards is missing because no collection was saved.
    EXPECT_EQ(events, (std::vector<std::string>{"startGuide", "addExperience 0.000000", "initSignIn",
                                                "initShelves", "initStoreExpansion"}))
        << "scalars, sign-in, then the fixtures; no collection to restore";
    EXPECT_EQ(manager->shelfInfo().size(), 3u) << "the owned fixtures registered themselves";
    EXPECT_FALSE(world.log().Contains("加载"));
}

TEST_F(SaveStartUp, AGuidedSaveIsReadBackAndAHiredCashierDoesNotSurvive) {
    StoreGuided();
    // 250.5, 12.25 and 20.5 are exact in binary and need no rounding to hundredths, so the
    // comparisons below can demand equality.
    prefs().SetFloat("Money", 250.5f);
    prefs().SetInt("Level", 3);
    prefs().SetFloat("Experience", 12.25f);
    prefs().SetInt("ExpansionCount", 2);
    const char* counters[] = {
        "PurchasedShelfNum",   "PurchasedShelfDoubleNum",  "PurchasedFridgeNum", "PurchasedFridgeDoubleNum",
        "PurchasedFreezerNum", "PurchasedCardShelfGrpNum", "PurchasedTableNum"};
    // Each counter gets its own value from 10 to 16, so two keys swapped in the manager would show
    // up as two wrong numbers.
    for (int i = 0; i < 7; ++i) prefs().SetInt(counters[i], 10 + i);
    prefs().SetFloat("TablePrice", 20.5f);
    prefs().SetInt("HaveCashier", 1);
    prefs().SetString("lang", "zh");
    LoadShop();

    EXPECT_TRUE(manager->guided());
    EXPECT_EQ(manager->money(), 250.5f);
    EXPECT_EQ(manager->level(), 3);
    EXPECT_EQ(manager->experience(), 12.25f);
    EXPECT_EQ(manager->expansionCount(), 2);
    EXPECT_EQ(manager->purchasedShelfNum(), 10);
    EXPECT_EQ(manager->purchasedShelfDoubleNum(), 11);
    EXPECT_EQ(manager->purchasedFridgeNum(), 12);
    EXPECT_EQ(manager->purchasedFridgeDoubleNum(), 13);
    EXPECT_EQ(manager->purchasedFreezerNum(), 14);
    EXPECT_EQ(manager->purchasedCardShelfGrpNum(), 15);
    EXPECT_EQ(manager->purchasedTableNum(), 16);
    EXPECT_EQ(manager->tablePrice(), 20.5f);
    EXPECT_EQ(gameMoney->text(), "金钱：250.50");
    EXPECT_TRUE(leftUpUI->activeSelf());
    EXPECT_EQ(events.front(), "hideGuide");
    EXPECT_EQ(std::count(events.begin(), events.end(), "startGuide"), 0);

    EXPECT_FALSE(manager->haveCashier());
    EXPECT_EQ(prefs().GetInt("HaveCashier", -1), 0) << "written back at start, not only at teardown";
    // The stored 1 is reset directly in the save. Going through the normal dismissal would also
    // touch these objects, and here both must be as the scene built them.
    EXPECT_FALSE(aICashier->activeSelf()) << "no side effect at start";
    EXPECT_TRUE(cashierPanel->activeSelf());
    EXPECT_EQ(prefs().GetString("lang"), "zh");
}

// One bad value per key, each repaired separately with one warning. Level has a floor of 1 and the
// counters a floor of 0, so -2 shelves become 0 and not the new shop's 1; non-finite floats take
// the default of a new shop.
TEST_F(SaveStartUp, DamagedScalarsFallBackToUsableValues) {
    StoreGuided();
    prefs().SetInt("Level", -4);
    prefs().SetInt("ExpansionCount", -1);
    prefs().SetInt("PurchasedShelfNum", -2);
    prefs().SetFloat("Money", std::numeric_limits<float>::quiet_NaN());
    prefs().SetFloat("TablePrice", std::numeric_limits<float>::infinity());
    LoadShop();
    EXPECT_EQ(manager->level(), 1);
    EXPECT_EQ(prefs().GetInt("Level"), 1);
    EXPECT_EQ(manager->expansionCount(), 0);
    EXPECT_EQ(manager->purchasedShelfNum(), 0);
    EXPECT_EQ(manager->money(), 100);
    EXPECT_EQ(prefs().GetFloat("Money"), 100);
    EXPECT_EQ(manager->tablePrice(), 15);
    EXPECT_EQ(Lines(world, engine::LogLevel::Warning).size(), 5u);
}

TEST_F(SaveStartUp, ASecondManagerRemovesItselfWithoutRunningOrSaving) {
    StoreGuided();
    LoadShop();
    const std::string before = prefs().GetString("ShelfInfo", "<none>");
    engine::GameObject& extra = world.CreateObject("PlayerPrefsManager");
    extra.AddComponent<PlayerPrefsManager>();
    // Leaves time both for the removal at the end of a frame and for a start that the duplicate
    // must not get.
    world.Frames(2);
    EXPECT_TRUE(world.FindAllByName("PlayerPrefsManager").size() == 1u);
    EXPECT_EQ(PlayerPrefsManager::instance.get(), manager);
    // One call came from the first manager's start; a second would mean that the duplicate had
    // started as well.
    EXPECT_EQ(std::count(events.begin(), events.end(), "initShelves"), 1);
    EXPECT_EQ(prefs().GetString("ShelfInfo", "<none>"), before);
}

// --- tutorial restart ----------------------------------------------------------------------------------

TEST(SaveShopKeys, TheShopsKeySpaceIsExact) {
    // Besides fixed names there are three numbered families: SignInDay_, Task_fixed_ and
    // Task_random_. The number may have several digits and is not tied to the range in use, so
    // SignInDay_12 belongs to the shop too.
    const char* shop[] = {"Money",
                          "Guided",
                          "Level",
                          "Experience",
                          "ExpansionCount",
                          "PurchasedShelfNum",
                          "PurchasedShelfDoubleNum",
                          "PurchasedFridgeNum",
                          "PurchasedFridgeDoubleNum",
                          "PurchasedFreezerNum",
                          "PurchasedCardShelfGrpNum",
                          "PurchasedTableNum",
                          "HaveCashier",
                          "TablePrice",
                          "ShelfInfo",
                          "CardCollectionInfo",
                          "soundMute",
                          "musicMute",
                          "LastSignInDate",
                          "CurrentSignInIndex",
                          "RandomTaskId",
                          "CardPackBuyUnLock",
                          "SignInDay_0",
                          "SignInDay_6",
                          "SignInDay_12",
                          "Task_fixed_0",
                          "Task_fixed_9",
                          "Task_random_3",
                          "Task_random_10"};
    for (const char* key : shop) EXPECT_TRUE(PlayerPrefsManager::IsShopKey(key)) << key;
    // Near misses have to stay outside, since a key wrongly claimed here would be deleted by the
    // tutorial restart. They include wrong case, a trailing space, a family name without a number,
    // a minus sign and a letter after the digit.
    const char* others[] = {"lang",
                            "LANGUAGE",
                            "music",
                            "MUSIC",
                            "COINS",
                            "BOARD_COLOR_3",
                            "GAMES_DONE",
                            "money",
                            "Money ",
                            "SignInDay_",
                            "SignInDay_x",
                            "SignInDay_-1",
                            "Task_",
                            "Task_fixed_",
                            "Task_fixed_1a",
                            "Task_other_1",
                            "Task_0",
                            "ShelfInfo2",
                            ""};
    for (const char* key : others) EXPECT_FALSE(PlayerPrefsManager::IsShopKey(key)) << key;
}

using SaveTutorialRestart = SaveFixture;

TEST_F(SaveTutorialRestart, AnUnfinishedTutorialWipesEveryShopKeyAndStartsAgain) {
    prefs().SetInt("Guided", 0);
    prefs().SetFloat("Money", 999);
    prefs().SetInt("Level", 5);
    prefs().SetFloat("Experience", 40);
    prefs().SetInt("ExpansionCount", 3);
    prefs().SetInt("PurchasedShelfNum", 4);
    prefs().SetInt("PurchasedCardShelfGrpNum", 3);
    prefs().SetInt("PurchasedTableNum", 1);
    prefs().SetInt("HaveCashier", 1);
    prefs().SetFloat("TablePrice", 30);
    // A well-formed snapshot for a fixture that exists, so it would be restored if it were read
    // before the wipe. The empty shelf checked below proves the order.
    prefs().SetString("ShelfInfo", "Shelf:F1;Layer:F1,0,Milk,3,2.5;");
    prefs().SetString("CardCollectionInfo", "Card:小火猪,基本普通,3;");
    prefs().SetInt("soundMute", 1);
    prefs().SetInt("musicMute", 1);
    prefs().SetString("LastSignInDate", "2026-01-01");
    prefs().SetInt("CurrentSignInIndex", 2);
    for (int d = 0; d < 7; ++d) prefs().SetInt("SignInDay_" + std::to_string(d), 1);
    prefs().SetString("RandomTaskId", "random_1");
    for (int t = 0; t < 10; ++t) prefs().SetInt("Task_fixed_" + std::to_string(t), 3);
    prefs().SetInt("Task_random_1", 2);
    prefs().SetInt("CardPackBuyUnLock", 1);
    // The shell's and the guessing game's keys stay.
    prefs().SetString("lang", "en");
    prefs().SetString("LANGUAGE", "ES");
    prefs().SetInt("music", 0);
    prefs().SetInt("COINS", 42);
    prefs().SetInt("BOARD_COLOR_3", 1);

    LoadShop();
    // What remains are the five foreign keys set above and the six that a first start writes; no
    // counter, snapshot, task or sign-in key is left.
    EXPECT_EQ(Keys(prefs()),
              (std::vector<std::string>{"BOARD_COLOR_3", "COINS", "ExpansionCount", "Experience", "Guided",
                                        "HaveCashier", "LANGUAGE", "Level", "Money", "lang", "music"}));
    EXPECT_EQ(prefs().GetInt("Guided", -1), 0);
    EXPECT_EQ(prefs().GetInt("HaveCashier", -1), 0);
    EXPECT_EQ(manager->money(), 100);
    EXPECT_EQ(manager->level(), 1);
    EXPECT_EQ(manager->expansionCount(), 0);
    // Back to the new shop's single shelf, although the save said 4: the key is gone, so the
    // default applies.
    EXPECT_EQ(manager->purchasedShelfNum(), 1);
    EXPECT_EQ(manager->purchasedTableNum(), 0);
    EXPECT_EQ(manager->tablePrice(), 15);
    EXPECT_TRUE(book->cardInfos.empty()) << "the unfinished tutorial's cards do not come back";
    EXPECT_TRUE(Shelf("F1").layers[0].items.empty()) << "nor its stock";
    EXPECT_EQ(events.front(), "startGuide");
}

// Leaving the scene does save the snapshots, even in the middle of the tutorial. The clean-up
// happens at the next start, which finds Guided still 0.
TEST_F(SaveTutorialRestart, QuittingDuringTheTutorialLeavesNothingForTheNextStart) {
    LoadShop();
    manager->SetMoney(480);
    manager->SetPurchasedShelfNum(2);
    book->AddCard(CardType::凯龙, CardQualityType::EX普通, 2);
    Shelf("F1").layers[0] = {ObjectType::Milk, 2.5f, 6, {{ObjectType::Milk, 2.5f, {}}}};
    LeaveShop();
    // Proves that there was something to wipe; without these two checks the missing keys below
    // would say nothing.
    ASSERT_TRUE(prefs().HasKey("ShelfInfo"));
    ASSERT_TRUE(prefs().HasKey("CardCollectionInfo"));

    LoadShop();
    EXPECT_EQ(manager->money(), 100);
    EXPECT_EQ(manager->purchasedShelfNum(), 1);
    EXPECT_FALSE(prefs().HasKey("ShelfInfo"));
    EXPECT_FALSE(prefs().HasKey("CardCollectionInfo"));
    EXPECT_TRUE(book->cardInfos.empty());
    EXPECT_TRUE(Shelf("F1").layers[0].items.empty());
    EXPECT_EQ(events.front(), "startGuide");
}

// --- scalars -------------------------------------------------------------------------------------------

class SaveScalars : public SaveFixture {
protected:
    void SetUp() override {
        StoreGuided();
        LoadShop();
        // Drops the start-up events so that the tests see just the callbacks their own calls
        // trigger.
        events.clear();
    }
};

TEST_F(SaveScalars, MoneyIsRoundedToTheEvenHundredthStoredAndShown) {
    struct Case {
        float value;
        float stored;
        const char* shown;
    };
    // 0.125 times 100 is 12.5, a tie that goes to 12, and 37.5 goes to 38. The float 2.675f is
    // about 2.67499995; multiplied in float it would become exactly 267.5 and round up to 2.68, so
    // the expected 2.67 demands wider arithmetic.
    const Case cases[] = {
        {0.125f, 0.12f, "0.12"},                                 // an exact tie goes to the even hundredth
        {0.375f, 0.38f, "0.38"},       {2.675f, 2.67f, "2.67"},  // just below the tie as a float
        {1234.5f, 1234.5f, "1234.50"}, {-0.004f, 0, "0.00"},     // never "-0.00"
        {-1.125f, -1.12f, "-1.12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // One call must reach four places: the value in memory, the stored key and both labels.
        // They are all checked against the rounded number, not the argument.
        manager->SetMoney(c.value);
        EXPECT_EQ(manager->money(), c.stored);
        EXPECT_EQ(prefs().GetFloat("Money"), c.stored);
        EXPECT_EQ(pcMoney->text(), std::string("拥有金钱：") + c.shown);
        EXPECT_EQ(gameMoney->text(), std::string("金钱：") + c.shown);
    }
}

TEST_F(SaveScalars, ExperienceAndTablePriceAreRoundedAndTheLevelManagerSeesTheStoredValue) {
    manager->SetExperience(10.125f);
    EXPECT_EQ(manager->experience(), 10.12f);
    // The event text is built from the value the callback read back from the store, so it proves
    // that the rounded number was written before the callback ran.
    EXPECT_EQ(events, (std::vector<std::string>{"addExperience " + std::to_string(10.12f)}));
    // In float, 10.12 plus 0.005 comes to exactly 10.125, and the tie falls back to 10.12. The
    // gain is lost because each sum starts from the rounded value.
    manager->AddEXPTest(0.005f);
    EXPECT_EQ(prefs().GetFloat("Experience"), 10.12f) << "10.125 is a tie, to the even 10.12";
    manager->SetTablePrice(15.125f);
    EXPECT_EQ(prefs().GetFloat("TablePrice"), 15.12f);
    EXPECT_EQ(manager->tablePrice(), 15.12f);
}

// Unlike damaged values found at start-up, a bad write does not fall back to a default: the
// previous value stays, and each refused call logs one warning.
TEST_F(SaveScalars, NonFiniteWritesAreRefusedAndTheSaveKeepsItsValue) {
    manager->SetMoney(5);
    manager->SetMoney(std::numeric_limits<float>::quiet_NaN());
    manager->SetExperience(std::numeric_limits<float>::infinity());
    manager->SetTablePrice(-std::numeric_limits<float>::infinity());
    EXPECT_EQ(prefs().GetFloat("Money"), 5);
    EXPECT_EQ(manager->experience(), 0);
    EXPECT_EQ(manager->tablePrice(), 15);
    EXPECT_EQ(Lines(world, engine::LogLevel::Warning).size(), 3u);
}

TEST_F(SaveScalars, EachCounterWritesItsOwnKey) {
    struct Case {
        ShelfType type;
        const char* key;
    };
    const Case cases[] = {
        {ShelfType::Shelf, "PurchasedShelfNum"},     {ShelfType::ShelfDouble, "PurchasedShelfDoubleNum"},
        {ShelfType::Fridge, "PurchasedFridgeNum"},   {ShelfType::FridgeDouble, "PurchasedFridgeDoubleNum"},
        {ShelfType::Freezer, "PurchasedFreezerNum"}, {ShelfType::CardShelf, "PurchasedCardShelfGrpNum"},
        {ShelfType::Table, "PurchasedTableNum"}};
    int n = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The increment gives each counter a different number, 21 to 27, so a value read from or
        // written to a neighbour's key cannot match by chance.
        manager->SetPurchasedCount(c.type, ++n);
        EXPECT_EQ(manager->PurchasedCount(c.type), n);
        EXPECT_EQ(prefs().GetInt(c.key), n);
    }
    manager->SetExpansionCount(4);
    manager->SetLevel(6);
    EXPECT_EQ(prefs().GetInt("ExpansionCount"), 4);
    EXPECT_EQ(prefs().GetInt("Level"), 6);
}

TEST_F(SaveScalars, GuidedAndTheCashierShowAndHideTheirObjects) {
    manager->SetGuided(false);
    EXPECT_EQ(prefs().GetInt("Guided"), 0);
    EXPECT_FALSE(leftUpUI->activeSelf());
    manager->SetGuided(true);
    EXPECT_EQ(prefs().GetInt("Guided"), 1);
    EXPECT_TRUE(leftUpUI->activeSelf());

    manager->SetHaveCashier(true);
    EXPECT_EQ(prefs().GetInt("HaveCashier"), 1);
    EXPECT_TRUE(aICashier->activeSelf());
    EXPECT_FALSE(cashierPanel->activeSelf());
    manager->SetHaveCashier(false);
    EXPECT_EQ(prefs().GetInt("HaveCashier"), 0);
    EXPECT_FALSE(aICashier->activeSelf());
    EXPECT_TRUE(cashierPanel->activeSelf());

    manager->SetHaveCashier(true);
    // Destroys the object while the manager still refers to it. The following call must notice
    // that before using it, and it then skips the panel as well, which therefore stays hidden.
    world.DestroyImmediate(aICashier);
    manager->SetHaveCashier(false);
    EXPECT_FALSE(cashierPanel->activeSelf()) << "without a cashier the offer stays as it was";
}

// --- snapshots -----------------------------------------------------------------------------------------

class SaveSnapshots : public SaveFixture {
protected:
    // The scene is not loaded here, because most of these tests first have to plant a saved text
    // or change the shelf plan.
    void SetUp() override { StoreGuided(); }
};

TEST_F(SaveSnapshots, ThreeMilkAtTwoAndAHalfSaveAndComeBack) {
    LoadShop();
    Shelf("F1").layers[0] = {ObjectType::Milk, 2.5f, 6, std::vector<Item>(3, {ObjectType::Milk, 2.5f, {}})};
    Shelf("C1").layers[1] = {ObjectType::Card,
                             4.5f,
                             4,
                             {{ObjectType::Card, 4.5f, {{CardType::小火猪, CardQualityType::基本普通}}}}};
    // Empties the log so that the "保存：" line found below must come from this save.
    world.log().Drain();
    manager->SaveShelfInfo();
    // A fixture's name is followed by its layers as name, index, kind, count and price, with empty
    // layers included. Card entries come after their layer because restoring needs the blank cards
    // in place first.
    const std::string saved =
        "Shelf:F1;Layer:F1,0,Milk,3,2.5;Layer:F1,1,None,0,0;"
        "Shelf:C1;Layer:C1,0,None,0,0;Layer:C1,1,Card,1,4.5;CardData:C1,1,小火猪,基本普通,1;"
        "Shelf:S1;Layer:S1,0,None,0,0;";
    EXPECT_EQ(prefs().GetString("ShelfInfo"), saved);
    EXPECT_TRUE(world.log().Contains("保存：" + saved));

    // Loading over the running shop also tears the old one down, and that saves once more. The
    // shelves have not changed, so the same text is written and then read back.
    LoadShop();  // a restart
    EXPECT_TRUE(world.log().Contains("加载：" + saved));
    // Fetched after the reload, as the earlier shelf objects no longer exist.
    const Layer& milk = Shelf("F1").layers[0];
    EXPECT_EQ(milk.kind, ObjectType::Milk);
    EXPECT_EQ(milk.price, 2.5f);
    ASSERT_EQ(milk.items.size(), 3u);
    for (const Item& i : milk.items) {
        EXPECT_EQ(i.kind, ObjectType::Milk);
        EXPECT_EQ(i.layerPrice, 2.5f);
    }
    const Layer& cards = Shelf("C1").layers[1];
    ASSERT_EQ(cards.items.size(), 1u);
    EXPECT_EQ(cards.items[0].card, (ShelfSnapshotCard{CardType::小火猪, CardQualityType::基本普通}));
    EXPECT_TRUE(world.log().Contains("卡牌 小火猪 在货架 C1 的层 1 重置为品质 基本普通"));
    EXPECT_EQ(Shelf("F1").restores, 2) << "the empty layer is restored too";
}

TEST_F(SaveSnapshots, AnEmptyLayerIsEmptiedAndTakesThePriceOfTheText) {
    // Mentions layer 1 alone. The single restore counted below shows that a layer absent from the
    // text is not touched.
    prefs().SetString("ShelfInfo", "Shelf:F1;Layer:F1,1,None,0,1.5;");
    shelfPlans = {{"F1", DepositType::Fridge, 2}};
    LoadShop();
    EXPECT_EQ(Shelf("F1").restores, 1);
    EXPECT_EQ(Shelf("F1").layers[1].kind, ObjectType::None);
    EXPECT_EQ(Shelf("F1").layers[1].price, 1.5f);
    EXPECT_TRUE(Shelf("F1").layers[1].items.empty());
}

TEST_F(SaveSnapshots, TwoCardsOnALayerGetTheirOwnDataInOrder) {
    LoadShop();
    Shelf("C1").layers[0] = {ObjectType::Card,
                             3,
                             4,
                             {{ObjectType::Card, 3, {{CardType::电仓鼠, CardQualityType::EX普通闪}}},
                              {ObjectType::Card, 3, std::nullopt},  // a blank card counts but has no entry
                              {ObjectType::Card, 3, {{CardType::凯龙, CardQualityType::全图普通}}}}};
    manager->SaveShelfInfo();
    // The layer's count is 3 although two card entries follow; the difference is the number of
    // blank cards.
    EXPECT_NE(prefs()
                  .GetString("ShelfInfo")
                  .find("Layer:C1,0,Card,3,3;CardData:C1,0,电仓鼠,EX普通闪,1;CardData:C1,0,凯龙,全图普通,1;"
                        "Layer:C1,1"),
              std::string::npos);

    LoadShop();
    const Layer& layer = Shelf("C1").layers[0];
    ASSERT_EQ(layer.items.size(), 3u);
    EXPECT_EQ(layer.items[0].card, (ShelfSnapshotCard{CardType::电仓鼠, CardQualityType::EX普通闪}));
    // Before the save this card was the third and the blank one the second. The text does not
    // record positions, so entries fill the blanks from the front and the blank card ends up last.
    EXPECT_EQ(layer.items[1].card, (ShelfSnapshotCard{CardType::凯龙, CardQualityType::全图普通}));
    EXPECT_FALSE(layer.items[2].card);
}

TEST_F(SaveSnapshots, TheCollectionComesBackThroughTheCardBookAndSavesInItsOrder) {
    // The first and last pieces name the same kind. The manager hands both over, and the merging
    // to 3 + 2 = 5 happens in the book.
    prefs().SetString("CardCollectionInfo",
                      "Card:小火猪,基本普通,3;Card:凯龙,EX普通,1;Card:小火猪,基本普通,2;");
    LoadShop();
    EXPECT_TRUE(world.log().Contains("加载卡牌信息:Card:小火猪,基本普通,3;"));
    ASSERT_EQ(book->cardInfos.size(), 2u) << "equal kinds merge in the book";
    EXPECT_EQ(book->cardInfos[0].quantity, 5);
    EXPECT_EQ(book->cardInfos[1].cardType, CardType::凯龙);
    // Gives the position of the first matching event, or events.size() if there is none. A missing
    // addCards would therefore fail the second comparison below.
    const auto at = [this](const char* e) {
        return std::find(events.begin(), events.end(), e) - events.begin();
    };
    EXPECT_LT(at("initSignIn"), at("addCards"));
    EXPECT_LT(at("addCards"), at("initShelves"));

    book->AddCard(CardType::电仓鼠, CardQualityType::基本普通闪, 1);
    manager->SaveCardCollection();
    const std::string saved = "Card:小火猪,基本普通,5;Card:凯龙,EX普通,1;Card:电仓鼠,基本普通闪,1;";
    EXPECT_EQ(prefs().GetString("CardCollectionInfo"), saved);
    EXPECT_TRUE(world.log().Contains("保存卡牌信息:" + saved));
}

TEST_F(SaveSnapshots, BadSavedTextIsSkippedPieceByPieceAndStartUpGoesOn) {
    // One good piece followed by an unknown type, a negative count and an empty body: the good one
    // reaches the book and the other three give one warning each.
    prefs().SetString("CardCollectionInfo",
                      "Card:小火猪,基本普通,2;Card:xx,基本普通,1;Card:凯龙,EX普通,-5;Card:;");
    prefs().SetString("ShelfInfo",
                      "Shelf:F1;Shelf:C1;Shelf:S1;Shelf:Gone;"
                      "Layer:F1,0,Milk,x,2.5;"        // unreadable: skipped with a warning
                      "Layer:F1,1,Milk,99,2;"         // more than the 4 places: cut
                      "Layer:F1,5,Milk,1,2;"          // no such layer: silent
                      "Layer:Gone,0,Milk,1,2;"        // fixture not owned: silent
                      "Layer:S1,0,Milk,1,2;"          // milk does not go on an ordinary shelf
                      "Layer:C1,0,Box,1,2;"           // not a product
                      "Layer:C1,1,None,3,2;"          // products without a kind
                      "CardData:C1,1,凯龙,EX普通,1;"  // no blank card left there: no effect
                      "garbage;");
    LoadShop();
    ASSERT_EQ(book->cardInfos.size(), 1u);
    EXPECT_EQ(book->cardInfos[0].quantity, 2);
    EXPECT_EQ(Shelf("F1").layers[0].items.size(), 0u);
    EXPECT_EQ(Shelf("F1").layers[1].items.size(), 4u);
    // The kind is checked against the fixture before anything is handed over, so a refused layer
    // is left alone, not emptied.
    EXPECT_EQ(Shelf("S1").restores, 0);
    EXPECT_EQ(Shelf("C1").layers[0].kind, ObjectType::None);
    EXPECT_EQ(Shelf("C1").layers[1].price, 2) << "the layer is still emptied and priced";
    EXPECT_TRUE(Shelf("C1").layers[1].items.empty());
    EXPECT_FALSE(world.log().Contains("重置为品质"));
    const std::vector<std::string> warnings = Lines(world, engine::LogLevel::Warning);
    // Three come from the card text, two from shelf pieces that cannot be read (count "x" and
    // "garbage"), and four from readable layers that had to be cut or refused: 99 milk, milk on
    // S1, a Box, and products of kind None.
    EXPECT_EQ(warnings.size(), 3u + 2u + 4u) << ::testing::PrintToString(warnings);
    // The last step of start-up still runs, so no bad piece ended the sequence early.
    EXPECT_EQ(std::count(events.begin(), events.end(), "initStoreExpansion"), 1);

    // The next save writes what is on the shelves now; nothing was lost that could have been read.
    manager->SaveShelfInfo();
    // The 99 from the text is gone for good: the shelf took 4, its capacity, and a save describes
    // the shelves and not the earlier text.
    EXPECT_NE(prefs().GetString("ShelfInfo").find("Layer:F1,1,Milk,4,2;"), std::string::npos);
}

TEST_F(SaveSnapshots, NothingOverwritesASnapshotBeforeItIsApplied) {
    prefs().SetString("ShelfInfo", "Shelf:F1;Layer:F1,0,Milk,3,2.5;");
    prefs().SetString("CardCollectionInfo", "Card:小火猪,基本普通,3;");
    world.sceneRegistry().Register("Early", [this](engine::World& w) {
        Build(w);
        // Runs inside the scene builder, when no shelf has registered and the book is empty. Had
        // the calls gone through, the planted texts would have been replaced by empty ones before
        // start-up read them.
        manager->SaveShelfInfo();  // a peer saving before the manager's first frame
        manager->SaveCardCollection();
    });
    ASSERT_TRUE(world.LoadSceneNow("Early"));
    EXPECT_EQ(Shelf("F1").layers[0].items.size(), 3u);
    EXPECT_EQ(book->cardInfos.size(), 1u);
    // One warning for each refused save; the restores that follow add none.
    EXPECT_EQ(Lines(world, engine::LogLevel::Warning).size(), 2u);
}

TEST_F(SaveSnapshots, WithoutACardBookToFillTheSavedCollectionIsKept) {
    prefs().SetString("CardCollectionInfo", "Card:小火猪,基本普通,3;");
    world.sceneRegistry().Register("NoBook", [this](engine::World& w) {
        Build(w);
        // With no one to take the cards, the collection counts as not applied for the rest of the
        // scene, and that blocks later saves of it.
        manager->participants.addCards = nullptr;
    });
    ASSERT_TRUE(world.LoadSceneNow("NoBook"));
    // Puts something in the book that differs from the saved text, so a save let through by the
    // explicit call or by the teardown would be noticed.
    book->AddCard(CardType::凯龙, CardQualityType::EX普通, 1);
    manager->SaveCardCollection();
    LeaveShop();
    EXPECT_EQ(prefs().GetString("CardCollectionInfo"), "Card:小火猪,基本普通,3;");
}

TEST_F(SaveSnapshots, TheRegistryRefusesNamesItCouldNotSave) {
    // The second "A" would make the name ambiguous, "B;1" contains the separator of the saved
    // text, and an empty name cannot be looked up. That leaves the first "A" and "Z", with one
    // error for each refusal.
    shelfPlans = {{"A", DepositType::Normal, 1},
                  {"A", DepositType::Normal, 1},
                  {"B;1", DepositType::Normal, 1},
                  {"", DepositType::Normal, 1},
                  {"Z", DepositType::Normal, 1}};
    LoadShop();
    ASSERT_EQ(manager->shelfInfo().size(), 2u);
    EXPECT_EQ(manager->shelfInfo()[0].name, "A");
    EXPECT_EQ(manager->shelfInfo()[1].name, "Z");
    EXPECT_EQ(Lines(world, engine::LogLevel::Error).size(), 3u);
    EXPECT_EQ(manager->FindShelf("A"), shelves[0]);
    // Returning false means that nothing was added. The log stays quiet because the name already
    // belongs to this very object and not to a rival.
    EXPECT_EQ(manager->AddShelf("A", *shelves[0]), false) << "the same shelf again is no error";
    EXPECT_EQ(Lines(world, engine::LogLevel::Error).size(), 3u);

    // A shelf removed while the shop runs must disappear from lookups and saves. That differs from
    // a scene unload, where shelves torn down ahead of the manager are still saved.
    world.DestroyImmediate(&shelves[4]->gameObject());
    EXPECT_EQ(manager->FindShelf("Z"), nullptr);
    manager->SaveShelfInfo();
    EXPECT_EQ(prefs().GetString("ShelfInfo"), "Shelf:A;Layer:A,0,None,0,0;");
}

// --- teardown ----------------------------------------------------------------------------------------

using SaveTeardown = SaveFixture;

TEST_F(SaveTeardown, LeavingTheSceneSavesFromLivePeersThenDismissesTheCashier) {
    StoreGuided();
    LoadShop();
    // The card and the cheese are added after start-up and never saved explicitly, so finding them
    // in the store proves that the teardown wrote them.
    book->AddCard(CardType::凯龙, CardQualityType::银版普通, 2);
    Shelf("F1").layers[1] = {ObjectType::Cheese, 7, 6, std::vector<Item>(2, {ObjectType::Cheese, 7, {}})};
    manager->SetHaveCashier(true);
    // The box is torn down after the manager, adds this amount to the money and then asks for a
    // shelf save. The first must succeed and the second must be ignored.
    box->refund = 12.5f;
    const float money = manager->money();
    world.log().Drain();

    LeaveShop();
    EXPECT_EQ(prefs().GetString("CardCollectionInfo"), "Card:凯龙,银版普通,2;");
    // The manager has to read its registered shelves although their OnDestroy has already run, so
    // a shelf's teardown must leave its layers alone and must not unregister it.
    EXPECT_EQ(prefs().GetString("ShelfInfo"),
              "Shelf:F1;Layer:F1,0,None,0,0;Layer:F1,1,Cheese,2,7;"
              "Shelf:C1;Layer:C1,0,None,0,0;Layer:C1,1,None,0,0;Shelf:S1;Layer:S1,0,None,0,0;")
        << "read from shelves whose own teardown ran first";
    EXPECT_EQ(prefs().GetInt("HaveCashier", -1), 0);
    EXPECT_EQ(prefs().GetFloat("Money"), money + 12.5f) << "a later teardown hook still books its refund";
    EXPECT_EQ(PlayerPrefsManager::instance.get(), nullptr);

    std::vector<std::string> saves;
    for (const std::string& line : Lines(world, engine::LogLevel::Info))
        if (line.starts_with("保存")) saves.push_back(line);
    // One line for the collection and one for the shelves. A third would mean that the box's
    // request had rewritten the snapshot from a half-dismantled scene.
    ASSERT_EQ(saves.size(), 2u) << "the box's late save request is ignored";
    EXPECT_TRUE(saves[0].starts_with("保存卡牌信息:")) << "the collection first, then the shelves";
    EXPECT_TRUE(saves[1].starts_with("保存："));
}

TEST_F(SaveTeardown, AManagerDestroyedBeforeItsFirstFrameSavesNoSnapshot) {
    prefs().SetString("ShelfInfo", "Shelf:F1;Layer:F1,0,Milk,3,2.5;");
    prefs().SetString("CardCollectionInfo", "Card:小火猪,基本普通,3;");
    prefs().SetInt("HaveCashier", 1);
    // The shop was never loaded, so no manager has seen the planted keys. The call just provides a
    // running scene for the object created next.
    LeaveShop();
    // Created while a scene runs, it wakes at once but starts only with the next frame.
    engine::GameObject& go = world.CreateObject("PlayerPrefsManager");
    go.AddComponent<PlayerPrefsManager>();
    ASSERT_NE(PlayerPrefsManager::instance.get(), nullptr);
    // Destroyed before any frame has run, so it never started. Guided is missing from this store,
    // and a start would have wiped the planted texts as an unfinished tutorial.
    world.DestroyImmediate(&go);
    EXPECT_EQ(prefs().GetString("ShelfInfo"), "Shelf:F1;Layer:F1,0,Milk,3,2.5;");
    EXPECT_EQ(prefs().GetString("CardCollectionInfo"), "Card:小火猪,基本普通,3;");
    EXPECT_EQ(prefs().GetInt("HaveCashier"), 0) << "the cashier reset needs no loaded snapshot";
    // Teardown tries both saves and each is refused with a warning, because neither snapshot had
    // been applied to the shop.
    EXPECT_EQ(Lines(world, engine::LogLevel::Warning).size(), 2u);
}

}  // namespace
}  // namespace shop
