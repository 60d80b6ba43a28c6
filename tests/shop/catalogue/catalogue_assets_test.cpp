// Reading the three catalogue assets: what a good asset gives, and what a bad
// one refuses.

#include <gtest/gtest.h>

#include <string>

#include "catalogue_test_support.h"
#include "shop/catalogue/card_data.h"
#include "shop/catalogue/product_data.h"
#include "shop/catalogue/shelf_data.h"

namespace shop::test {
namespace {

class CatalogueAssets : public CatalogueScratch {
protected:
    // Looks for a part of a line, so tests can name the telling words without repeating the whole
    // message. An empty list gives false.
    static bool AnyContains(const std::vector<std::string>& lines, std::string_view needle) {
        for (const auto& l : lines)
            if (l.find(needle) != std::string::npos) return true;
        return false;
    }
};

// Nothing has been written to the scratch folder, so each loader has to return nullopt and log its
// own error.
TEST_F(CatalogueAssets, MissingAssetsGiveNothingAndSaySo) {
    auto w = NewWorld();
    EXPECT_EQ(ProductDataManager::Load(w->resources(), w->log()), std::nullopt);
    EXPECT_EQ(CardDataManager::Load(w->resources(), w->log()), std::nullopt);
    EXPECT_EQ(ShelfDataManager::Load(w->resources(), w->log()), std::nullopt);
    const auto errors = LinesAt(*w, engine::LogLevel::Error);
    // std::find compares whole lines, so each message must match exactly, with nothing added.
    for (const char* line :
         {"未能找到 ProductDataManager", "未能找到 CardDataManager", "未能找到 ShelfDataManager"})
        EXPECT_NE(std::find(errors.begin(), errors.end(), line), errors.end()) << line;
}

TEST_F(CatalogueAssets, ReadsRecordsInAuthoringOrder) {
    // Milk is written after Cake and has its own storage kind, name and picture, so a mix-up
    // between the two records would show.
    engine::Json product = ProductRecord("Milk", 1.8, 2.8);
    product["shelfType"] = "Fridge";
    product["productName"] = "牛奶";
    product["productImage"] = "M62/Sprites/Products/Milk";
    Write("ProductDataManager", engine::Json{{"productDataList", {ProductRecord("Cake"), product}}});
    auto w = NewWorld();
    const auto catalogue = ProductDataManager::Load(w->resources(), w->log());
    ASSERT_TRUE(catalogue);
    // A good asset leaves no line in the log, not even a warning.
    EXPECT_TRUE(w->log().Pending().empty());
    ASSERT_EQ(catalogue->productDataList.size(), 2u);
    EXPECT_EQ(catalogue->productDataList[0].objectType, ObjectType::Cake);
    const ProductData* milk = catalogue->GetProductByType(ObjectType::Milk);
    ASSERT_NE(milk, nullptr);
    EXPECT_EQ(milk->shelfType, DepositType::Fridge);
    EXPECT_EQ(milk->productName, "牛奶");
    // The asset holds doubles and the record holds floats, so the expected values are float
    // literals; a plain 1.8 would not compare equal.
    EXPECT_EQ(milk->cost, 1.8f);
    EXPECT_EQ(milk->marketPrice, 2.8f);
    // This test does not set the box values, so they come from ProductRecord. They fit the cost:
    // 10 pieces at 1.8 make 18.
    EXPECT_EQ(milk->quantityABox, 10);
    EXPECT_EQ(milk->priceAbox, 18.0f);
    EXPECT_EQ(milk->productImage, "M62/Sprites/Products/Milk");
    // A kind without a record gives null, so callers have to check the result before using it.
    EXPECT_EQ(catalogue->GetProductByType(ObjectType::None), nullptr);
    EXPECT_EQ(catalogue->GetProductByType(ObjectType::Box), nullptr);
}

TEST_F(CatalogueAssets, MoneyIsKeptAtTwoDecimals) {
    // 0.125 is an exact tie and goes to the even hundredth; 2.675 is really a little below.
    Write("ProductDataManager", engine::Json{{"productDataList", {ProductRecord("Oil", 0.125, 2.675)}}});
    auto w = NewWorld();
    const auto catalogue = ProductDataManager::Load(w->resources(), w->log());
    ASSERT_TRUE(catalogue);
    // Rounding halves upwards would give 0.13 here, because 0.125 is exactly 12.5 hundredths.
    EXPECT_EQ(catalogue->productDataList[0].cost, 0.12f);
    EXPECT_EQ(catalogue->productDataList[0].marketPrice, 2.67f);
}

// The first card leaves the quality out and gets 基本普通, while the second names its own. Leaving it
// out is allowed, but an unknown text in that place refuses the asset.
TEST_F(CatalogueAssets, TheQualitySlotMayBeLeftOut) {
    engine::Json gold = CardRecord("电仓鼠");
    gold["cardQualityType"] = "黄金版普通闪";
    Write("CardDataManager", engine::Json{{"cardDatas", {CardRecord("小火猪"), gold}}});
    auto w = NewWorld();
    const auto catalogue = CardDataManager::Load(w->resources(), w->log());
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(catalogue->GetCardByType(CardType::小火猪)->cardQualityType, CardQualityType::基本普通);
    EXPECT_EQ(catalogue->GetCardByType(CardType::电仓鼠)->cardQualityType, CardQualityType::黄金版普通闪);
    EXPECT_EQ(catalogue->GetCardByType(CardType::琪麟), nullptr);
}

// An object without the list differs from an absent asset: the loader returns a catalogue with no
// records and logs no error.
TEST_F(CatalogueAssets, AMissingListIsAnEmptyCatalogue) {
    WriteText("ShelfDataManager", "{}");
    auto w = NewWorld();
    const auto catalogue = ShelfDataManager::Load(w->resources(), w->log());
    ASSERT_TRUE(catalogue);
    EXPECT_TRUE(catalogue->shelfDataList.empty());
    EXPECT_EQ(catalogue->GetShelfByType(ShelfType::Shelf), nullptr);
    EXPECT_TRUE(LinesAt(*w, engine::LogLevel::Error).empty());
}

// A repeated key is no reason to refuse the asset. The lookup returns the first match, so Table
// costs 680 and not 1.
TEST_F(CatalogueAssets, TheEarlierOfTwoEqualKeysAnswers) {
    Write("ShelfDataManager",
          engine::Json{
              {"shelfDataList", {ShelfRecord("Table", 680), ShelfRecord("Table", 1), ShelfRecord("Shelf")}}});
    auto w = NewWorld();
    const auto catalogue = ShelfDataManager::Load(w->resources(), w->log());
    ASSERT_TRUE(catalogue);
    ASSERT_EQ(catalogue->shelfDataList.size(), 3u) << "both records are kept, as authored";
    EXPECT_EQ(catalogue->GetShelfByType(ShelfType::Table)->price, 680.0f);
    // The warning names index 1, the later record, which no lookup by type will return.
    EXPECT_TRUE(AnyContains(LinesAt(*w, engine::LogLevel::Warning),
                            "shelfDataList[1]: a second record for \"Table\""));
}

// One stray member sits inside a record and the other beside the list. Both levels are checked,
// and only the first warning carries a record index.
TEST_F(CatalogueAssets, UnknownMembersAreWarnedAndIgnored) {
    engine::Json record = ShelfRecord("Fridge");
    record["colour"] = "blue";
    Write("ShelfDataManager", engine::Json{{"shelfDataList", {record}}, {"version", 2}});
    auto w = NewWorld();
    const auto catalogue = ShelfDataManager::Load(w->resources(), w->log());
    ASSERT_TRUE(catalogue);
    EXPECT_NE(catalogue->GetShelfByType(ShelfType::Fridge), nullptr);
    const auto warnings = LinesAt(*w, engine::LogLevel::Warning);
    EXPECT_TRUE(AnyContains(warnings, "shelfDataList[0]: unknown member \"colour\""));
    EXPECT_TRUE(AnyContains(warnings, "unknown member \"version\""));
}

// Each case is one product asset; every one of them must be refused as a
// whole, with a line that points at the problem and the service's own line.
TEST_F(CatalogueAssets, BadProductAssetsAreRefused) {
    // Builds an asset with a good Water record followed by a Bread record with one member changed
    // or removed. The fault is therefore at index 1, and the good record before it must not save
    // the asset.
    auto with = [](const char* member, engine::Json value) {
        engine::Json r = ProductRecord("Bread");
        if (value.is_discarded())
            r.erase(member);
        else
            r[member] = std::move(value);
        return engine::Json{{"productDataList", {ProductRecord("Water"), r}}}.dump();
    };
    // A discarded value marks a member to be removed. Null cannot serve for that, because the
    // picture case needs a real null in the asset.
    const engine::Json missing = engine::Json(engine::Json::value_t::discarded);
    // The numbers are chosen to catch silent narrowing. 4294967297 is 2^32 + 1, which would be cut
    // to a valid-looking box of 1 in 32 bits, and 1e300 is far above the largest float, about
    // 3.4e38.
    const struct {
        const char* label;
        std::string text;
        const char* says;
    } cases[] = {
        {"not JSON", "{\"productDataList\": [", "ProductDataManager"},
        {"a bare list", "[]", "must be an object"},
        {"list is a number", "{\"productDataList\": 3}", "must be a list"},
        {"entry is a text", "{\"productDataList\": [\"Milk\"]}", "productDataList[0] must be an object"},
        {"key missing", with("objectType", missing), "productDataList[1]: \"objectType\" is missing"},
        {"key as a number", with("objectType", 7), "\"objectType\" must be an identifier text"},
        {"key in lower case", with("objectType", "bread"), "\"objectType\" has no value \"bread\""},
        {"key with a trailing space", with("objectType", "Bread "), "has no value \"Bread \""},
        {"storage kind unknown", with("shelfType", "Shelf"), "\"shelfType\" has no value \"Shelf\""},
        {"name empty", with("productName", ""), "\"productName\" must be a non-empty text"},
        {"cost negative", with("cost", -1), "\"cost\" must be a number of at least 0"},
        {"cost as text", with("cost", "2.5"), "\"cost\" must be a number"},
        {"price beyond a float", with("priceAbox", 1e300), "\"priceAbox\" must be a number"},
        {"empty box", with("quantityABox", 0), "\"quantityABox\" must be a whole number"},
        {"fractional box", with("quantityABox", 1.5), "\"quantityABox\" must be a whole number"},
        {"box beyond 32 bits", with("quantityABox", 4294967297ull),
         "\"quantityABox\" must be a whole number"},
        {"picture not a text", with("productImage", nullptr), "\"productImage\" must be a resource path"},
        {"template missing", with("productPrefab", missing), "\"productPrefab\" is missing"},
    };
    for (const auto& c : cases) {
        WriteText("ProductDataManager", c.text);
        // The asset is overwritten for each case and a new world reads it, so the log holds only
        // this case's lines.
        auto w = NewWorld();
        EXPECT_EQ(ProductDataManager::Load(w->resources(), w->log()), std::nullopt) << c.label;
        const auto errors = LinesAt(*w, engine::LogLevel::Error);
        EXPECT_TRUE(AnyContains(errors, c.says)) << c.label;
        // Stops the test before back() is called on an empty list, which would be undefined.
        ASSERT_FALSE(errors.empty()) << c.label;
        // The service's own line comes last, after the one that explains the problem.
        EXPECT_EQ(errors.back(), "未能找到 ProductDataManager") << c.label;
    }
}

// Identifiers must match exactly: a trailing space in the quality and a lower-case shelf type are
// each enough to refuse the asset.
TEST_F(CatalogueAssets, BadCardAndShelfRecordsAreRefused) {
    engine::Json card = CardRecord("小火猪");
    card["cardQualityType"] = "基本普通 ";
    Write("CardDataManager", engine::Json{{"cardDatas", {card}}});
    engine::Json shelf = ShelfRecord("Table");
    shelf["shelfType"] = "table";
    Write("ShelfDataManager", engine::Json{{"shelfDataList", {shelf}}});
    // One world reads both assets, so the second load also shows that an earlier refusal does not
    // stop it.
    auto w = NewWorld();
    EXPECT_EQ(CardDataManager::Load(w->resources(), w->log()), std::nullopt);
    EXPECT_EQ(ShelfDataManager::Load(w->resources(), w->log()), std::nullopt);
    const auto errors = LinesAt(*w, engine::LogLevel::Error);
    EXPECT_TRUE(AnyContains(errors, "cardDatas[0]: \"cardQualityType\" has no value \"基本普通 \""));
    EXPECT_TRUE(AnyContains(errors, "shelfDataList[0]: \"shelfType\" has no value \"table\""));
    EXPECT_TRUE(AnyContains(errors, "未能找到 CardDataManager"));
    EXPECT_TRUE(AnyContains(errors, "未能找到 ShelfDataManager"));
}

// In code a repeated key is turned away, while a loaded asset keeps both records and warns. Each
// Add method reports this by returning false and leaves the list as it was.
TEST(CatalogueAuthoring, AddingRefusesAKeyAlreadyListed) {
    auto product = [](ObjectType kind, const char* name) {
        ProductData d;
        d.objectType = kind;
        d.productName = name;
        return d;
    };
    ProductDataManager products;
    EXPECT_TRUE(products.AddProduct(product(ObjectType::Milk, "first")));
    EXPECT_FALSE(products.AddProduct(product(ObjectType::Milk, "second")));
    EXPECT_TRUE(products.AddProduct(product(ObjectType::Eggs, "eggs")));
    ASSERT_EQ(products.productDataList.size(), 2u);
    // The name tells the two Milk records apart: the refused one did not overwrite the one already
    // there.
    EXPECT_EQ(products.GetProductByType(ObjectType::Milk)->productName, "first");

    CardData card;
    card.cardType = CardType::岩球;
    CardDataManager cards;
    EXPECT_TRUE(cards.AddCard(card));
    // The very same card is offered twice, and the size afterwards shows that it was stored once.
    EXPECT_FALSE(cards.AddCard(card));
    EXPECT_EQ(cards.cardDatas.size(), 1u);

    ShelfData shelf;
    shelf.shelfType = ShelfType::Freezer;
    shelf.price = 1;
    ShelfDataManager shelves;
    EXPECT_TRUE(shelves.AddShelf(shelf));
    // Only the price changes, so the key alone decides. The second Freezer is refused and the
    // stored price stays 1.
    shelf.price = 2;
    EXPECT_FALSE(shelves.AddShelf(shelf));
    EXPECT_EQ(shelves.GetShelfByType(ShelfType::Freezer)->price, 1.0f);
}

}  // namespace
}  // namespace shop::test
