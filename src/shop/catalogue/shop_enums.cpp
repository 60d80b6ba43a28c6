/*
 * Maps shop enumeration values to their identifier text through constant tables, one per
 * enumeration, in which position k holds the text of value k. An EnumNames overload hands out the
 * whole table of its argument's type, so code turns a value into text by indexing the span and
 * text into a value by searching it for the position. The tables are compile-time constants made
 * of views on string literals, so a returned span stays valid for the whole run and nothing has to
 * be set up first.
 */
#include "shop/catalogue/shop_enums.h"

#include <array>

namespace shop {

namespace {

using namespace std::string_view_literals;

// One table per enumeration; entry k is the identifier of value k. The
// static_asserts tie each table's length to the enumeration's last value, so a
// value added without its identifier does not compile.

constexpr std::array kObjectTypeNames{
    "None"sv,         "Box"sv,          "Shelf"sv,          "Cereal"sv, "Flour"sv,  "Oil"sv,
    "Pasta"sv,        "Bread"sv,        "Sugar"sv,          "Water"sv,  "Cheese"sv, "AppleJuice"sv,
    "OrangeJuice"sv,  "Yoghurt"sv,      "Eggs"sv,           "Milk"sv,   "Cake"sv,   "CommonCardPack"sv,
    "RareCardPack"sv, "EpicCardPack"sv, "LegendCardPack"sv, "Card"sv,
};
// The check covers the length alone: two swapped or misspelled entries still compile, and would
// then read and write the wrong value. Card is 21, so 22 entries are needed.
static_assert(kObjectTypeNames.size() == static_cast<std::size_t>(ObjectType::Card) + 1);

constexpr std::array kShelfTypeNames{
    "Shelf"sv, "ShelfDouble"sv, "Fridge"sv, "FridgeDouble"sv, "Freezer"sv, "CardShelf"sv, "Table"sv,
};
static_assert(kShelfTypeNames.size() == static_cast<std::size_t>(ShelfType::Table) + 1);

// The same text can stand for different values in different tables: "Fridge" is 1 here but 2 among
// the shelf types. A text therefore has meaning only together with its enumeration.
constexpr std::array kDepositTypeNames{"Normal"sv, "Fridge"sv, "Freezer"sv, "CardShelf"sv};
static_assert(kDepositTypeNames.size() == static_cast<std::size_t>(DepositType::CardShelf) + 1);

constexpr std::array kProductCurrentStateNames{"None"sv, "ProductLayer"sv, "Counter"sv};
static_assert(kProductCurrentStateNames.size() == static_cast<std::size_t>(ProductCurrentState::Counter) + 1);

constexpr std::array kPlayerStateNames{"Default"sv, "PC"sv, "Counter"sv, "TakeBox"sv};
static_assert(kPlayerStateNames.size() == static_cast<std::size_t>(PlayerState::TakeBox) + 1);

constexpr std::array kNPCStateNames{
    "Wandering"sv,
    "SelectingProduct"sv,
    "WalkingToCheckout"sv,
    "WaitingForCheckout"sv,
};
static_assert(kNPCStateNames.size() == static_cast<std::size_t>(NPCState::WaitingForCheckout) + 1);

constexpr std::array kCardAttributeTypeNames{"Fire"sv, "Water"sv, "Earth"sv, "Air"sv};
static_assert(kCardAttributeTypeNames.size() == static_cast<std::size_t>(CardAttributeType::Air) + 1);

// The second row repeats the first with 闪 added, so entry k + 6 is the foil of entry k: 第一版普通 is 1
// and 第一版普通闪 is 7. PlainQuality subtracts that same 6.
constexpr std::array kCardQualityTypeNames{
    "基本普通"sv,   "第一版普通"sv,   "银版普通"sv,   "黄金版普通"sv,   "EX普通"sv,   "全图普通"sv,
    "基本普通闪"sv, "第一版普通闪"sv, "银版普通闪"sv, "黄金版普通闪"sv, "EX普通闪"sv, "全图普通闪"sv,
};
static_assert(kCardQualityTypeNames.size() == static_cast<std::size_t>(CardQualityType::全图普通闪) + 1);

constexpr std::array kCardTypeNames{
    "小火猪"sv, "基德桑"sv,   "纳米石怪"sv, "沙波伶"sv,   "明思达"sv,   "谢洛"sv,     "毛虫怪"sv, "诺克提"sv,
    "阳花"sv,   "韦布"sv,     "火焰精"sv,   "凯龙"sv,     "小火狼"sv,   "古皮"sv,     "巴特朗"sv, "特隆"sv,
    "爪爪"sv,   "小火鸡"sv,   "小海蛇"sv,   "松云怪"sv,   "琪麟"sv,     "穿山壳"sv,   "铁穹"sv,   "刃甲兽"sv,
    "小火兽"sv, "火焰斗者"sv, "水淼淼"sv,   "碧水龙"sv,   "甲壳龙"sv,   "水龙兽"sv,   "岩球"sv,   "大岩球"sv,
    "大岩龙"sv, "机械岩龙"sv, "风龙兽"sv,   "甲刃忍者"sv, "火焰狐王"sv, "奇异符号"sv, "草娃娃"sv, "电仓鼠"sv,
};
static_assert(kCardTypeNames.size() == static_cast<std::size_t>(CardType::电仓鼠) + 1);
// Pins the number of characters itself, so adding a card with its name still stops here until this
// number is raised too.
static_assert(kCardTypeNames.size() == 40);

constexpr std::array kTaskNameNames{
    "收银10次"sv,      "采购1个商品"sv,  "采购1个货架"sv,      "采购3个商品"sv,
    "采购1个大货架"sv, "扩张超市一次"sv, "解锁新的采购清单"sv, "采购1个冰柜"sv,
    "采购1个冰箱"sv,   "收银5次"sv,      "采购5个商品"sv,
};
static_assert(kTaskNameNames.size() == static_cast<std::size_t>(TaskName::采购5个商品) + 1);

}  // namespace

// The parameter has no name because its type alone picks the overload; whatever value is passed,
// the full table comes back, as a view and not a copy.
std::span<const std::string_view> EnumNames(ObjectType) {
    return kObjectTypeNames;
}
std::span<const std::string_view> EnumNames(ShelfType) {
    return kShelfTypeNames;
}
std::span<const std::string_view> EnumNames(DepositType) {
    return kDepositTypeNames;
}
std::span<const std::string_view> EnumNames(ProductCurrentState) {
    return kProductCurrentStateNames;
}
std::span<const std::string_view> EnumNames(PlayerState) {
    return kPlayerStateNames;
}
std::span<const std::string_view> EnumNames(NPCState) {
    return kNPCStateNames;
}
std::span<const std::string_view> EnumNames(CardAttributeType) {
    return kCardAttributeTypeNames;
}
std::span<const std::string_view> EnumNames(CardQualityType) {
    return kCardQualityTypeNames;
}
std::span<const std::string_view> EnumNames(CardType) {
    return kCardTypeNames;
}
std::span<const std::string_view> EnumNames(TaskName) {
    return kTaskNameNames;
}

}  // namespace shop
