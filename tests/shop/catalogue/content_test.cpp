// The catalogues that ship with the game (assets/M62/Data): complete, and an
// economy a new shop can start in. docs/content.md explains the numbers.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/resources/resources.h"
#include "shop/catalogue/card_manager.h"
#include "shop/catalogue/enum_identifier.h"
#include "shop/catalogue/product_manager.h"
#include "shop/catalogue/shelf_data.h"

namespace shop {
namespace {

// Money of a first start (the save's default when "Money" is absent).
constexpr float kStartMoney = 100;

// Runs the managers in a default world, without a scratch root, so the tests read the shipped
// catalogues. Furniture has no manager component here and is loaded directly through
// ShelfDataManager::Load. The raw pointers refer to components owned by world and stay valid for
// the length of a test.
class CatalogueContent : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(ProductManager::instance, nullptr);
        products = &world.CreateObject("ProductManager").AddComponent<ProductManager>();
        cards = &world.CreateObject("CardManager").AddComponent<CardManager>();
        shelves = ShelfDataManager::Load(world.resources(), world.log());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can
        // dereference all three optionals without checking again.
        ASSERT_TRUE(products->productDataManager && cards->cardDataManager && shelves);
    }

    // Precondition: the product catalogue has loaded, because the optional is dereferenced
    // unchecked.
    const std::vector<ProductData>& productList() const {
        return products->productDataManager->productDataList;
    }

    engine::World world;
    ProductManager* products = nullptr;
    CardManager* cards = nullptr;
    std::optional<ShelfDataManager> shelves;
};

// There is no filter on the level, so even an informational line logged while loading counts as a
// failure.
TEST_F(CatalogueContent, LoadsWithoutComplaint) {
    for (const auto& line : world.log().Pending()) ADD_FAILURE() << line.text;
}

// Walks the enumeration instead of the list, so a sold kind with no record fails just as a
// duplicate does.
TEST_F(CatalogueContent, EverySoldKindHasExactlyOneRecord) {
    for (std::size_t i = 0; i < EnumCount<ObjectType>(); ++i) {
        const auto kind = static_cast<ObjectType>(i);
        // Counted by hand because GetProductByType returns a single record and could not reveal a
        // second one of the same kind.
        const auto n = std::count_if(productList().begin(), productList().end(),
                                     [&](const ProductData& d) { return d.objectType == kind; });
        EXPECT_EQ(n, IsSoldProduct(kind) ? 1 : 0) << IdentifierOf(kind);
    }
}

TEST_F(CatalogueContent, ProductsAreStoredWhereTheShopCanHoldThem) {
    for (const ProductData& d : productList()) {
        const auto kind = IdentifierOf(d.objectType);
        // Packs go on ordinary shelves (that is where they are opened); cabinets show single cards only.
        if (IsCardPack(d.objectType)) {
            EXPECT_EQ(d.shelfType, DepositType::Normal) << kind;
        }
        // Comparing the two conditions checks both directions at once: a Card stored elsewhere
        // fails, and so does any other product stored in a card cabinet.
        EXPECT_EQ(d.shelfType == DepositType::CardShelf, d.objectType == ObjectType::Card) << kind;
        EXPECT_FALSE(d.productName.empty()) << kind;
        // The prefab path is tied to the enum text, so Milk must name
        // "M62/InteractableObject/Milk". Renaming an identifier means changing the asset path as
        // well.
        EXPECT_EQ(d.productPrefab, "M62/InteractableObject/" + std::string(kind));
    }
}

TEST_F(CatalogueContent, GoodsEarnMoneyAndBoxesCostTheirUnits) {
    std::set<int> margins;  // market price over cost, in percent
    for (const ProductData& d : productList()) {
        const auto kind = IdentifierOf(d.objectType);
        EXPECT_GE(d.quantityABox, 1) << kind;
        // A card's cost and market price come from its card record and quality, not from here.
        if (d.objectType == ObjectType::Card) continue;
        EXPECT_GT(d.cost, 0) << kind;
        EXPECT_LT(d.cost, d.marketPrice) << kind;
        // The tolerance is half a hundredth, which absorbs float error but not a wrong cent: ten
        // units at 0.7 must give a box price of 7.00.
        EXPECT_NEAR(d.priceAbox, d.cost * static_cast<float>(d.quantityABox), 0.005f) << kind;
        // Adding 0.5 before the cast rounds a positive percentage to the nearest whole one: cost 2
        // and market price 3 give 150.5, cut to 150. Products with equal percentages collapse into
        // one set entry.
        margins.insert(static_cast<int>(d.marketPrice / d.cost * 100 + 0.5f));
    }
    EXPECT_GE(margins.size(), 8u) << "margins vary from product to product";
}

TEST_F(CatalogueContent, TheFirstBoxIsAffordable) {
    // A new shop owns one ordinary shelf and no cooled cabinets, so its first
    // order must be an ordinary-shelf product it can pay for at once: every
    // one of them, so that the first order is the player's choice.
    int ordinaryGoods = 0;
    for (const ProductData& d : productList()) {
        if (d.shelfType != DepositType::Normal || d.objectType == ObjectType::Card) continue;
        // The dearer pack grades are left out of the affordability rule; the common pack stays in
        // and must cost no more than the starting money per box.
        if (IsCardPack(d.objectType) && d.objectType != ObjectType::CommonCardPack) continue;
        ++ordinaryGoods;
        EXPECT_LE(d.priceAbox, kStartMoney) << IdentifierOf(d.objectType);
    }
    // Guards the loop above, which would pass without checking anything if the filters let no
    // product through.
    EXPECT_GE(ordinaryGoods, 5);
}

TEST_F(CatalogueContent, CardPacksArePricedByGrade) {
    const ObjectType grades[] = {ObjectType::CommonCardPack, ObjectType::RareCardPack,
                                 ObjectType::EpicCardPack, ObjectType::LegendCardPack};
    // Comparing neighbours is enough: three strict steps put all four grades in ascending order,
    // and two equal prices fail.
    for (std::size_t i = 1; i < std::size(grades); ++i) {
        const ProductData* lower = products->GetProductByType(grades[i - 1]);
        const ProductData* higher = products->GetProductByType(grades[i]);
        ASSERT_TRUE(lower && higher);
        EXPECT_LT(lower->cost, higher->cost) << IdentifierOf(grades[i]);
        EXPECT_LT(lower->marketPrice, higher->marketPrice) << IdentifierOf(grades[i]);
        EXPECT_LT(lower->priceAbox, higher->priceAbox) << IdentifierOf(grades[i]);
    }
}

TEST_F(CatalogueContent, FortyCardsWithData) {
    const auto& list = cards->cardDataManager->cardDatas;
    EXPECT_EQ(list.size(), 40u);
    std::set<float> basePrices;
    std::set<CardAttributeType> elements;
    // CardType has 40 values and the list has 40 entries, so finding a record for each type also
    // rules out duplicates and strays.
    for (std::size_t i = 0; i < EnumCount<CardType>(); ++i) {
        const auto type = static_cast<CardType>(i);
        const CardData* d = cards->GetCardByType(type);
        ASSERT_NE(d, nullptr) << IdentifierOf(type);
        EXPECT_EQ(d->cardName, IdentifierOf(type)) << "a card is shown by its character's name";
        EXPECT_GT(d->basePrice, 0) << d->cardName;
        EXPECT_EQ(d->marketPrice, d->basePrice)
            << d->cardName << ": the reference is the basic print's price";
        EXPECT_EQ(d->cardQualityType, CardQualityType::基本普通) << d->cardName;
        EXPECT_FALSE(d->cardImage.empty()) << d->cardName;
        basePrices.insert(d->basePrice);
        elements.insert(d->cardAttributeType);
    }
    EXPECT_GE(basePrices.size(), 20u) << "base prices spread over the characters";
    // std::set keeps its values sorted, so rbegin is the dearest and begin the cheapest. If the
    // cheapest card costs 3, the dearest must cost at least 30.
    EXPECT_GE(*basePrices.rbegin(), 10 * *basePrices.begin());
    EXPECT_EQ(elements.size(), EnumCount<CardAttributeType>());
}

TEST_F(CatalogueContent, FurniturePricesRiseThroughTheCatalogue) {
    const auto& list = shelves->shelfDataList;
    // With exactly one record per type checked below, this size leaves no room for an extra record
    // of a type outside the table.
    EXPECT_EQ(list.size(), EnumCount<ShelfType>());
    for (std::size_t i = 0; i < EnumCount<ShelfType>(); ++i) {
        const auto type = static_cast<ShelfType>(i);
        EXPECT_EQ(
            std::count_if(list.begin(), list.end(), [&](const ShelfData& d) { return d.shelfType == type; }),
            1)
            << IdentifierOf(type);
    }
    // The order of the records in the asset is itself under test. Prices must rise strictly from
    // each entry to the next, so inserting a piece of furniture means putting it at the right
    // place.
    for (std::size_t i = 1; i < list.size(); ++i)
        EXPECT_LT(list[i - 1].price, list[i].price) << list[i].shelfName;
    // The first piece of furniture is a step up from a box of goods, but within a few days' takings.
    EXPECT_GT(list.front().price, kStartMoney);
}

TEST_F(CatalogueContent, EveryPictureAndMaterialExists) {
    engine::Resources& res = world.resources();
    std::vector<std::string> pictures;
    for (const ProductData& d : productList()) pictures.push_back(d.productImage);
    for (const CardData& d : cards->cardDataManager->cardDatas) {
        pictures.push_back(d.cardImage);
        pictures.push_back(d.factionPanelImage);
    }
    for (const ShelfData& d : shelves->shelfDataList) pictures.push_back(d.shelfImage);
    // No scene has set these fields, so they still hold CardManager's own defaults, and it is
    // those paths that must lead to existing pictures.
    for (const std::string* art :
         {&cards->commonBG, &cards->firstBG, &cards->silverBG, &cards->goldBG, &cards->exBG, &cards->fireBG,
          &cards->earthBG, &cards->waterBG, &cards->airBG, &cards->fireInfoBG, &cards->earthInfoBG,
          &cards->waterInfoBG, &cards->airInfoBG})
        pictures.push_back(*art);
    for (const std::string& path : pictures) EXPECT_NE(res.LoadSprite(path), nullptr) << "\"" << path << "\"";
    EXPECT_NE(res.LoadMaterial(cards->cardFlash), nullptr);
    // Catches complaints logged by the loads above even where a pointer came back, along with
    // anything SetUp left in the log.
    for (const auto& line : world.log().Pending()) ADD_FAILURE() << line.text;
}

}  // namespace
}  // namespace shop
