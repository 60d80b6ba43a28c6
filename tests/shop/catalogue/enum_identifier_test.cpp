// The identifier texts are the save format: these tests pin every text and
// check that the text-to-value direction accepts exactly those texts.

#include "shop/catalogue/enum_identifier.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "shop/catalogue/shop_enums.h"

namespace shop {
namespace {

using Names = std::vector<std::string_view>;

// The value E{} serves to select the EnumNames overload by its type. Copying the table into a
// vector gives GoogleTest something it can compare and print as a whole.
template <class E>
Names TableOf() {
    auto names = EnumNames(E{});
    return {names.begin(), names.end()};
}

// Every value's text converts back to that value, and the texts are distinct
// (two equal texts would make the second value unreachable from a save).
template <class E>
void ExpectRoundTrips(const char* label) {
    // Casting the index to E relies on the values running from 0 without gaps, as the tables do.
    for (std::size_t i = 0; i < EnumCount<E>(); ++i) {
        const E value = static_cast<E>(i);
        const std::string_view text = IdentifierOf(value);
        // An empty text is also the answer for a value outside the table, so a blank entry could
        // not be told apart from an invalid value.
        EXPECT_FALSE(text.empty()) << label << " value " << i;
        EXPECT_EQ(FromIdentifier<E>(text), value) << label << " \"" << text << "\"";
    }
}

// Whole tables are compared, so order is pinned along with spelling. A text's position is its
// numeric value: Milk stands at 15, and inserting a kind before it would shift it.
TEST(CatalogueEnumIdentifiers, TextsAreSpelledAsStored) {
    EXPECT_EQ(TableOf<ObjectType>(),
              (Names{"None",         "Box",          "Shelf",          "Cereal", "Flour",  "Oil",
                     "Pasta",        "Bread",        "Sugar",          "Water",  "Cheese", "AppleJuice",
                     "OrangeJuice",  "Yoghurt",      "Eggs",           "Milk",   "Cake",   "CommonCardPack",
                     "RareCardPack", "EpicCardPack", "LegendCardPack", "Card"}));
    EXPECT_EQ(TableOf<ShelfType>(),
              (Names{"Shelf", "ShelfDouble", "Fridge", "FridgeDouble", "Freezer", "CardShelf", "Table"}));
    EXPECT_EQ(TableOf<DepositType>(), (Names{"Normal", "Fridge", "Freezer", "CardShelf"}));
    EXPECT_EQ(TableOf<ProductCurrentState>(), (Names{"None", "ProductLayer", "Counter"}));
    EXPECT_EQ(TableOf<PlayerState>(), (Names{"Default", "PC", "Counter", "TakeBox"}));
    EXPECT_EQ(TableOf<NPCState>(),
              (Names{"Wandering", "SelectingProduct", "WalkingToCheckout", "WaitingForCheckout"}));
    EXPECT_EQ(TableOf<CardAttributeType>(), (Names{"Fire", "Water", "Earth", "Air"}));
    // The six plain prints come first and their foil versions follow in the same order, six places
    // later. The foil mapping tested further down depends on this layout.
    EXPECT_EQ(TableOf<CardQualityType>(),
              (Names{"基本普通", "第一版普通", "银版普通", "黄金版普通", "EX普通", "全图普通", "基本普通闪",
                     "第一版普通闪", "银版普通闪", "黄金版普通闪", "EX普通闪", "全图普通闪"}));
    EXPECT_EQ(
        TableOf<CardType>(),
        (Names{"小火猪", "基德桑",   "纳米石怪", "沙波伶",   "明思达",   "谢洛",     "毛虫怪", "诺克提",
               "阳花",   "韦布",     "火焰精",   "凯龙",     "小火狼",   "古皮",     "巴特朗", "特隆",
               "爪爪",   "小火鸡",   "小海蛇",   "松云怪",   "琪麟",     "穿山壳",   "铁穹",   "刃甲兽",
               "小火兽", "火焰斗者", "水淼淼",   "碧水龙",   "甲壳龙",   "水龙兽",   "岩球",   "大岩球",
               "大岩龙", "机械岩龙", "风龙兽",   "甲刃忍者", "火焰狐王", "奇异符号", "草娃娃", "电仓鼠"}));
}

TEST(CatalogueEnumIdentifiers, EveryValueRoundTrips) {
    ExpectRoundTrips<ObjectType>("ObjectType");
    ExpectRoundTrips<ShelfType>("ShelfType");
    ExpectRoundTrips<DepositType>("DepositType");
    ExpectRoundTrips<ProductCurrentState>("ProductCurrentState");
    ExpectRoundTrips<PlayerState>("PlayerState");
    ExpectRoundTrips<NPCState>("NPCState");
    ExpectRoundTrips<CardAttributeType>("CardAttributeType");
    ExpectRoundTrips<CardQualityType>("CardQualityType");
    ExpectRoundTrips<CardType>("CardType");
}

TEST(CatalogueEnumIdentifiers, NearMissesAreNothing) {
    using namespace std::string_view_literals;
    // The sv suffix matters for "Milk\0": as a plain C string it would end at the zero byte and
    // turn into the valid text "Milk". "15" is Milk's numeric value and must not be accepted in
    // place of its text.
    const std::string_view objectTexts[] = {
        "milk",  "MILK", "Milk ", " Milk", "Milk\n", "Milk\0"sv, "15", "0", "-1", "", "Mil", "Milks",
        "Ｍilk",  // a full-width letter
    };
    for (std::string_view t : objectTexts)
        EXPECT_EQ(FromIdentifier<ObjectType>(t), std::nullopt) << "\"" << t << "\"";

    // Covers a bare prefix, a doubled suffix, wrong letter case and stray spaces. "6" is the
    // numeric value of 基本普通闪 and is refused like any other number.
    const std::string_view qualityTexts[] = {
        "基本普通 ", "基本普通闪闪", "ex普通", "Ex普通闪", "EX 普通", "基本", "6", "全图普通 闪",
    };
    for (std::string_view t : qualityTexts)
        EXPECT_EQ(FromIdentifier<CardQualityType>(t), std::nullopt) << "\"" << t << "\"";

    // "小火" is cut at a character boundary, so it is valid text and still no match. "0" is the
    // numeric value of 小火猪.
    const std::string_view cardTexts[] = {"小火猪 ", "小火", "小火猪猪", "0", "小火猪\0"sv};
    for (std::string_view t : cardTexts)
        EXPECT_EQ(FromIdentifier<CardType>(t), std::nullopt) << "\"" << t << "\"";

    // A text of another enumeration is no identifier of this one.
    EXPECT_EQ(FromIdentifier<ObjectType>("Normal"), std::nullopt);
    // "Shelf" names a value in both ObjectType and ShelfType, but DepositType has no such text;
    // each table is searched on its own.
    EXPECT_EQ(FromIdentifier<DepositType>("Shelf"), std::nullopt);
}

TEST(CatalogueEnumIdentifiers, ValueOutsideTheTableHasNoText) {
    // 22 is the first value past the ObjectType table and 40 the first past CardType. With -1 the
    // check also needs a lower bound, or it would read in front of the array.
    EXPECT_EQ(IdentifierOf(static_cast<ObjectType>(22)), "");
    EXPECT_EQ(IdentifierOf(static_cast<ObjectType>(-1)), "");
    EXPECT_EQ(IdentifierOf(static_cast<CardType>(40)), "");
}

TEST(CatalogueEnumIdentifiers, FoilPrintsMapToTheirPlainPrint) {
    for (std::size_t i = 0; i < EnumCount<CardQualityType>(); ++i) {
        const auto q = static_cast<CardQualityType>(i);
        EXPECT_EQ(IsFoil(q), i >= 6) << IdentifierOf(q);
        // The remainder by 6 undoes the six-place offset and leaves plain prints unchanged: value
        // 9, 黄金版普通闪, maps to 3, 黄金版普通.
        EXPECT_EQ(PlainQuality(q), static_cast<CardQualityType>(i % 6)) << IdentifierOf(q);
        // The foil texts are the plain texts with 闪 appended.
        if (IsFoil(q)) {
            EXPECT_EQ(std::string(IdentifierOf(PlainQuality(q))) + "闪", IdentifierOf(q));
        }
    }
}

// The engine's field reflection finds the same tables, so the driver and scene
// content read and write these fields by the stored texts.
TEST(CatalogueEnumIdentifiers, ReflectionUsesTheIdentifiers) {
    engine::World world;
    std::string error;
    CardType card = CardType::小火猪;
    EXPECT_EQ(engine::FieldCodec<CardType>::ToJson(CardType::电仓鼠), "电仓鼠");
    EXPECT_TRUE(engine::FieldCodec<CardType>::FromJson(card, engine::Json("火焰狐王"), world, error))
        << error;
    EXPECT_EQ(card, CardType::火焰狐王);
    // The number 3 would be a valid CardType, but stored data goes by text, so it is refused. The
    // next check shows that a failed read leaves the target as it was.
    EXPECT_FALSE(engine::FieldCodec<CardType>::FromJson(card, engine::Json(3), world, error));
    EXPECT_EQ(card, CardType::火焰狐王);
    EXPECT_EQ(engine::FieldCodec<ObjectType>::ToJson(ObjectType::LegendCardPack), "LegendCardPack");
}

}  // namespace
}  // namespace shop
