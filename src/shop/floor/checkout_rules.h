#pragma once
// The till's arithmetic, free of scene objects so that each rule can be checked on its own: what a paying
// customer hands over, which banknote it holds out, and how an amount entered by the player compares with
// the amount due. All amounts are money values (32-bit floats kept at two decimals).

#include <cstdint>
#include <span>
#include <string_view>

namespace shop::checkout {

// The smallest multiple of `roundTo` that is not below `price`: ceiling(price / roundTo) x roundTo in
// 32-bit floats (7.35 with 10 pays 10, with 1 pays 8, with 100 pays 100; 20 with 5 pays 20). A `roundTo`
// of 0 or less (bad scene data) has no multiples: the price itself is returned rather than a division by
// zero, so the change due is 0 and the sale can still be completed.
[[nodiscard]] float PaymentAmount(float price, std::int32_t roundTo);

// The banknotes a customer with the total `total` may hold out, one of which is chosen uniformly:
//   total >= 50        50
//   20 <= total < 50   20, 50
//   10 <= total < 20   10, 20, 50
//   5 <= total < 10    5, 10, 20, 50
//   total < 5          1, 5, 10, 20, 50
[[nodiscard]] std::span<const std::int32_t> BanknoteChoices(float total);

// How an entered amount compares with the amount due.
enum class AmountCheck : std::int32_t {
    Invalid,  // the entry is no number
    High,
    Low,
    Exact,
};

// The card terminal's entry: the whole text read as a 32-bit float without regard to the device's locale
// ("7.5" and "7.50" are the same value, ".5" and "5." are numbers), compared for exact equality with
// `due`. Empty text, a lone ".", anything with other characters and values out of a float's range are
// Invalid.
[[nodiscard]] AmountCheck CheckCardEntry(std::string_view input, float due);

// The cash drawer's count against the change due, exact equality (both hold two decimals). A NaN on
// either side is Invalid, never Exact.
[[nodiscard]] AmountCheck CheckChange(float counted, float due);

// The player's messages for each outcome, card terminal and cash drawer.
[[nodiscard]] std::string_view CardEntryMessage(AmountCheck check);
[[nodiscard]] std::string_view ChangeMessage(AmountCheck check);

}  // namespace shop::checkout
