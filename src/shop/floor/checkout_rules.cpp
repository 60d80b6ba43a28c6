/*
 * Works out amounts and verdicts from its arguments alone, with no state between calls. Card text
 * is parsed first and then takes the same comparison as counted change, so both panels judge an
 * amount alike, and the resulting AmountCheck selects the player's message.
 */
#include "shop/floor/checkout_rules.h"

#include <array>
#include <cmath>

#include "platform/text/number_parse.h"

namespace shop::checkout {

namespace {
constexpr std::array<std::int32_t, 5> kBanknotes{1, 5, 10, 20, 50};
}  // namespace

float PaymentAmount(float price, std::int32_t roundTo) {
    if (roundTo <= 0) return price;
    const auto step = static_cast<float>(roundTo);
    // Dividing gives the number of notes, and rounding that up keeps the payment from falling
    // short: 7.35 / 5 = 1.47, so 2 notes, 10 paid.
    return std::ceil(price / step) * step;
}

std::span<const std::int32_t> BanknoteChoices(float total) {
    const std::span<const std::int32_t> all{kBanknotes};
    // Tested from the top, so the first match wins. A total of 20 fails here and passes the next
    // test, which drops 1, 5 and 10 and leaves 20 and 50.
    if (total >= 50) return all.subspan(4);
    if (total >= 20) return all.subspan(3);
    if (total >= 10) return all.subspan(2);
    if (total >= 5) return all.subspan(1);
    return all;
}

AmountCheck CheckCardEntry(std::string_view input, float due) {
    const auto value = engine::ParseFloat(input);
    if (!value) return AmountCheck::Invalid;
    return CheckChange(*value, due);
}

AmountCheck CheckChange(float counted, float due) {
    if (counted == due) return AmountCheck::Exact;
    if (counted > due) return AmountCheck::High;
    if (counted < due) return AmountCheck::Low;
    return AmountCheck::Invalid;  // a NaN on either side matches nothing
}

std::string_view CardEntryMessage(AmountCheck check) {
    switch (check) {
        case AmountCheck::Invalid:
            return "请输入有效的金额！";
        case AmountCheck::High:
            return "金额填高了！";
        case AmountCheck::Low:
            return "金额填低了！";
        case AmountCheck::Exact:
            return "金额填对了！";
    }
    return {};
}

std::string_view ChangeMessage(AmountCheck check) {
    switch (check) {
        case AmountCheck::High:
            return "找钱金额多了！";
        case AmountCheck::Low:
            return "找钱金额少了！";
        case AmountCheck::Exact:
            return "找钱金额正确！";
        case AmountCheck::Invalid:
            // An invalid count has no message, so the drawer's caller gets empty text.
            break;
    }
    return {};
}

}  // namespace shop::checkout
