#pragma once
// The enumerations shared by the whole shop.
//
// Values are stored as 32-bit integers and, more importantly, as identifier
// text (see enum_identifier.h): the shelf and card-collection snapshots and
// the template resource paths "M62/InteractableObject/<ObjectType>" spell
// them exactly as declared here, Chinese identifiers included. Never rename or
// reorder a value; add new ones at the end.
//
// They are scoped enums because several value names are also class names of
// the shop (Box, Shelf, Card, PC, Counter, Table, Fridge, Freezer, CardShelf).

#include <cstdint>
#include <span>
#include <string_view>

namespace shop {

// Kinds of interactable object and of product. 3..16 are groceries, 17..20
// the four card-pack grades, 21 a single card; None marks an empty shelf
// layer; Box and Shelf are objects that are never sold.
enum class ObjectType : std::int32_t {
    None,
    Box,
    Shelf,
    Cereal,
    Flour,
    Oil,
    Pasta,
    Bread,
    Sugar,
    Water,
    Cheese,
    AppleJuice,
    OrangeJuice,
    Yoghurt,
    Eggs,
    Milk,
    Cake,
    CommonCardPack,
    RareCardPack,
    EpicCardPack,
    LegendCardPack,
    Card,
};
std::span<const std::string_view> EnumNames(ObjectType);

// Buyable fixtures; each has its own purchase counter in the save.
enum class ShelfType : std::int32_t {
    Shelf,
    ShelfDouble,
    Fridge,
    FridgeDouble,
    Freezer,
    CardShelf,  // a group of card cabinets
    Table,      // a play table
};
std::span<const std::string_view> EnumNames(ShelfType);

// The storage kind a product needs, and the one a fixture provides.
enum class DepositType : std::int32_t {
    Normal,
    Fridge,
    Freezer,
    CardShelf,
};
std::span<const std::string_view> EnumNames(DepositType);

// Where a product object is.
enum class ProductCurrentState : std::int32_t {
    None,
    ProductLayer,  // on a shelf layer
    Counter,       // on the checkout counter
};
std::span<const std::string_view> EnumNames(ProductCurrentState);

// What the player is doing.
enum class PlayerState : std::int32_t {
    Default,
    PC,       // at the ordering computer
    Counter,  // at the till
    TakeBox,  // carrying a box
};
std::span<const std::string_view> EnumNames(PlayerState);

// What a customer is doing.
enum class NPCState : std::int32_t {
    Wandering,
    SelectingProduct,
    WalkingToCheckout,
    WaitingForCheckout,
};
std::span<const std::string_view> EnumNames(NPCState);

// The element of a card character.
enum class CardAttributeType : std::int32_t {
    Fire,
    Water,
    Earth,
    Air,
};
std::span<const std::string_view> EnumNames(CardAttributeType);

// Print quality of a card. 6..11 are the foil (闪) prints of 0..5, in the
// same order.
enum class CardQualityType : std::int32_t {
    基本普通,      // basic
    第一版普通,    // first edition
    银版普通,      // silver edition
    黄金版普通,    // gold edition
    EX普通,        // EX
    全图普通,      // full art
    基本普通闪,    // basic, foil
    第一版普通闪,  // first edition, foil
    银版普通闪,    // silver edition, foil
    黄金版普通闪,  // gold edition, foil
    EX普通闪,      // EX, foil
    全图普通闪,    // full art, foil
};
std::span<const std::string_view> EnumNames(CardQualityType);

// The 40 card characters. The identifier is also the name shown for a card.
enum class CardType : std::int32_t {
    小火猪,
    基德桑,
    纳米石怪,
    沙波伶,
    明思达,
    谢洛,
    毛虫怪,
    诺克提,
    阳花,
    韦布,
    火焰精,
    凯龙,
    小火狼,
    古皮,
    巴特朗,
    特隆,
    爪爪,
    小火鸡,
    小海蛇,
    松云怪,
    琪麟,
    穿山壳,
    铁穹,
    刃甲兽,
    小火兽,
    火焰斗者,
    水淼淼,
    碧水龙,
    甲壳龙,
    水龙兽,
    岩球,
    大岩球,
    大岩龙,
    机械岩龙,
    风龙兽,
    甲刃忍者,
    火焰狐王,
    奇异符号,
    草娃娃,
    电仓鼠,
};
std::span<const std::string_view> EnumNames(CardType);

// The kinds of task (TaskManager). The identifier is also the text shown in the HUD ("收银10次：0/10"),
// in popups and in analytics events.
enum class TaskName : std::int32_t {
    收银10次,          // check out customers 10 times
    采购1个商品,       // order 1 product
    采购1个货架,       // order 1 shelf
    采购3个商品,       // order 3 products
    采购1个大货架,     // order 1 large shelf
    扩张超市一次,      // expand the supermarket once
    解锁新的采购清单,  // unlock a new purchase list (nothing reports it)
    采购1个冰柜,       // order 1 freezer cabinet
    采购1个冰箱,       // order 1 refrigerator
    收银5次,           // check out customers 5 times
    采购5个商品,       // order 5 products
};
std::span<const std::string_view> EnumNames(TaskName);

// --- classification ------------------------------------------------------------

[[nodiscard]] constexpr bool IsGrocery(ObjectType t) {
    return t >= ObjectType::Cereal && t <= ObjectType::Cake;
}
[[nodiscard]] constexpr bool IsCardPack(ObjectType t) {
    return t >= ObjectType::CommonCardPack && t <= ObjectType::LegendCardPack;
}
// Groceries, card packs and single cards: the kinds that have a product record.
[[nodiscard]] constexpr bool IsSoldProduct(ObjectType t) {
    return IsGrocery(t) || IsCardPack(t) || t == ObjectType::Card;
}

[[nodiscard]] constexpr bool IsFoil(CardQualityType q) {
    return q >= CardQualityType::基本普通闪 && q <= CardQualityType::全图普通闪;
}
// The plain print a quality is a foil counterpart of; a plain quality itself.
[[nodiscard]] constexpr CardQualityType PlainQuality(CardQualityType q) {
    return IsFoil(q) ? static_cast<CardQualityType>(static_cast<std::int32_t>(q) - 6) : q;
}

}  // namespace shop
