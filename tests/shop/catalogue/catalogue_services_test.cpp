// ProductManager and CardManager: the one-per-run rule across scene loads and
// lookups that stay safe without a catalogue.

#include <gtest/gtest.h>

#include <algorithm>

#include "catalogue_test_support.h"
#include "shop/catalogue/card_manager.h"
#include "shop/catalogue/enum_identifier.h"
#include "shop/catalogue/product_manager.h"

namespace shop::test {
namespace {

// Tests the two catalogue services, which are components that register themselves in a static
// instance pointer and answer lookups from JSON assets. The pointers outlive a single world, so
// they are shared between tests, and the base fixture refuses to start while one is still set. A
// test writes its assets first, then builds a world over that folder, then adds the managers
// directly or by loading the "Game" scene. The cases cover missing assets, filled catalogues,
// scene reloads, destruction and fields set by the scene.
class CatalogueServices : public CatalogueScratch {
protected:
    // Call this before adding the managers: the tests look things up straight after AddComponent,
    // with no frame in between for a later load.
    void WriteSmallCatalogues() const {
        Write("ProductDataManager",
              engine::Json{{"productDataList", {ProductRecord("Milk"), ProductRecord("Card")}}});
        Write("CardDataManager", engine::Json{{"cardDatas", {CardRecord("小火猪"), CardRecord("电仓鼠")}}});
        // The multiplier table names only the qualities it changes.
        Write("CardQualityDataManager",
              engine::Json{{"qualities", {{{"cardQualityType", "全图普通闪"}, {"multiplier", 200}}}}});
    }
    // The shop scene as far as the catalogue is concerned: one object per
    // service and some of the scene's own.
    static void RegisterShopScene(engine::World& w) {
        w.sceneRegistry().Register("Game", [](engine::World& world) {
            world.CreateObject("ProductManager").AddComponent<ProductManager>();
            world.CreateObject("CardManager").AddComponent<CardManager>();
            world.CreateObject("shopFloor");
        });
        // "Main" holds no services, so a service still found there must have survived the scene
        // change.
        w.sceneRegistry().Register("Main", [](engine::World& world) { world.CreateObject("title"); });
    }
};

TEST_F(CatalogueServices, WithoutAssetsEveryLookupFindsNothing) {
    auto w = NewWorld();
    auto& products = w->CreateObject("ProductManager").AddComponent<ProductManager>();
    auto& cards = w->CreateObject("CardManager").AddComponent<CardManager>();
    EXPECT_EQ(ProductManager::instance, &products) << "a service without a catalogue is still the service";
    EXPECT_EQ(CardManager::instance, &cards);
    EXPECT_FALSE(products.productDataManager.has_value());
    EXPECT_FALSE(cards.cardDataManager.has_value());
    // Walks the whole enum by index, so a kind added later is covered without a change here.
    for (std::size_t i = 0; i < EnumCount<ObjectType>(); ++i)
        EXPECT_EQ(products.GetProductByType(static_cast<ObjectType>(i)), nullptr) << i;
    for (std::size_t i = 0; i < EnumCount<CardType>(); ++i)
        EXPECT_EQ(cards.GetCardByType(static_cast<CardType>(i)), nullptr) << i;
    const auto errors = LinesAt(*w, engine::LogLevel::Error);
    // One error for each missing asset, however many lookups failed before: the loops above must
    // not add more lines.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "未能找到 ProductDataManager"), 1);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "未能找到 CardDataManager"), 1);
}

TEST_F(CatalogueServices, LookupsAnswerFromTheLoadedCatalogue) {
    WriteSmallCatalogues();
    auto w = NewWorld();
    auto& products = w->CreateObject("ProductManager").AddComponent<ProductManager>();
    auto& cards = w->CreateObject("CardManager").AddComponent<CardManager>();
    // A null result must stop the test here, because the next line dereferences it.
    ASSERT_NE(products.GetProductByType(ObjectType::Milk), nullptr);
    EXPECT_EQ(products.GetProductByType(ObjectType::Milk)->objectType, ObjectType::Milk);
    // None, Shelf and Cake are valid kinds without a record in the small catalogue, which holds
    // just Milk and Card.
    EXPECT_EQ(products.GetProductByType(ObjectType::None), nullptr);
    EXPECT_EQ(products.GetProductByType(ObjectType::Shelf), nullptr);
    EXPECT_EQ(products.GetProductByType(ObjectType::Cake), nullptr);
    ASSERT_NE(cards.GetCardByType(CardType::电仓鼠), nullptr);
    EXPECT_EQ(cards.GetCardByType(CardType::电仓鼠)->cardType, CardType::电仓鼠);
    EXPECT_EQ(cards.GetCardByType(CardType::琪麟), nullptr);
    // 200 comes from the written table. The second quality is not in that file, so it keeps its
    // built-in 11.3.
    EXPECT_EQ(cards.cardQualityTable.MultiplierOf(CardQualityType::全图普通闪), 200);
    EXPECT_EQ(cards.cardQualityTable.MultiplierOf(CardQualityType::黄金版普通), 11.3f);
    EXPECT_TRUE(LinesAt(*w, engine::LogLevel::Error).empty());
}

TEST_F(CatalogueServices, ReloadingTheShopKeepsTheFirstServices) {
    WriteSmallCatalogues();
    auto w = NewWorld();
    RegisterShopScene(*w);
    ASSERT_TRUE(w->LoadSceneNow("Game"));
    ProductManager* products = ProductManager::instance;
    CardManager* cards = CardManager::instance;
    ASSERT_NE(products, nullptr);
    ASSERT_NE(cards, nullptr);
    // Living in the persistent scene is what lets the services outlast the scene that created
    // them.
    EXPECT_EQ(products->gameObject().scene(), &w->persistentScene());
    EXPECT_EQ(cards->gameObject().scene(), &w->persistentScene());
    // A mark on the first catalogue shows whether a later load replaced it.
    cards->GetCardByType(CardType::小火猪)->cardQualityType = CardQualityType::EX普通闪;

    // "Main" takes the shop away, the first "Game" brings duplicates in from another scene, and
    // the second reloads the shop over itself.
    for (const char* scene : {"Main", "Game", "Game"}) {
        ASSERT_TRUE(w->LoadSceneNow(scene));
        w->Frames(1);  // a duplicate's object goes at the end of the frame
        EXPECT_EQ(ProductManager::instance, products) << scene;
        EXPECT_EQ(CardManager::instance, cards) << scene;
        // The instance pointer alone would not reveal a leftover duplicate component, so the live
        // ones are counted too.
        EXPECT_EQ(w->FindObjectsOfType<ProductManager>().size(), 1u) << scene;
        EXPECT_EQ(w->FindObjectsOfType<CardManager>().size(), 1u) << scene;
        EXPECT_EQ(w->FindAllByName("ProductManager").size(), 1u) << "the duplicate removed its own object";
    }
    // A duplicate may remove only its own object. The shopFloor made by the last load has to
    // remain.
    EXPECT_NE(w->Find("shopFloor"), nullptr) << "the rest of the reloaded scene stays";
    // The mark set before the loop is not in the asset file, so finding it again means the first
    // catalogue was neither replaced nor read anew.
    EXPECT_EQ(cards->GetCardByType(CardType::小火猪)->cardQualityType, CardQualityType::EX普通闪);
    EXPECT_NE(products->GetProductByType(ObjectType::Milk), nullptr);
}

TEST_F(CatalogueServices, ADestroyedServiceMakesRoomForANewOne) {
    WriteSmallCatalogues();
    {
        // The inner block ends the world's life before the last two checks.
        auto w = NewWorld();
        auto& products = w->CreateObject("ProductManager").AddComponent<ProductManager>();
        w->Destroy(&products.gameObject());
        // The destruction is carried out during this frame, and the instance pointer is checked
        // only afterwards.
        w->Frames(1);
        EXPECT_EQ(ProductManager::instance, nullptr);
        auto& again = w->CreateObject("ProductManager").AddComponent<ProductManager>();
        EXPECT_EQ(ProductManager::instance, &again);
        EXPECT_NE(again.GetProductByType(ObjectType::Milk), nullptr);
        // Adds the second service, so that both pointers are set when the world ends and both
        // checks below mean something.
        w->CreateObject("CardManager").AddComponent<CardManager>();
    }
    // The world's end destroys the services it holds; the next world starts clean.
    EXPECT_EQ(ProductManager::instance, nullptr);
    EXPECT_EQ(CardManager::instance, nullptr);
}

TEST_F(CatalogueServices, TheSceneMaySupplyTheCardArt) {
    auto w = NewWorld();
    auto& cards = w->CreateObject("CardManager").AddComponent<CardManager>();
    engine::FieldList fields = engine::FieldsOf(cards);
    std::string error;
    // Set goes by the field's name, as scene data does, so renaming goldBG in the reflected list
    // would fail here with the error text.
    ASSERT_TRUE(fields.Set("goldBG", engine::Json("Art/gold"), *w, error)) << error;
    EXPECT_EQ(cards.goldBG, "Art/gold");
    // Pins the number of reflected fields: adding or removing one on CardManager means changing
    // this count as well.
    EXPECT_EQ(fields.Names().size(), 14u);
}

}  // namespace
}  // namespace shop::test
