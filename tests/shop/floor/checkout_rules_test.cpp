// The till's arithmetic: the amount a customer pays for a denomination, the banknotes it may hold out,
// and how the player's card entry and counted change compare with what is due.

#include "shop/floor/checkout_rules.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/text/round2.h"

namespace shop::checkout {
namespace {

struct PaymentCase {
    float price;
    int roundTo;
    float pays;
    float change;
};

TEST(CheckoutRules, PaymentRoundsTheTotalUpToTheDenomination) {
    const PaymentCase cases[] = {
        {7.35f, 10, 10, 2.65f},  {7.35f, 1, 8, 0.65f},      {7.35f, 100, 100, 92.65f},
        {20, 5, 20, 0},          {20, 20, 20, 0},           {0.01f, 50, 50, 49.99f},
        {49.99f, 50, 50, 0.01f}, {50.01f, 50, 100, 49.99f}, {0, 10, 0, 0},
    };
    for (const auto& c : cases) {
        const float pays = PaymentAmount(c.price, c.roundTo);
        EXPECT_EQ(pays, c.pays) << c.price << " rounded to " << c.roundTo;
        // The till keeps the change at two decimals, like every money write.
        EXPECT_EQ(engine::Round2(pays - c.price), c.change) << c.price << " rounded to " << c.roundTo;
    }
}

TEST(CheckoutRules, DenominationWithoutMultiplesLeavesTheTotal) {
    // Bad scene data: dividing by it would make the change due NaN or infinite, never matched by a count.
    EXPECT_EQ(PaymentAmount(7.35f, 0), 7.35f);
    EXPECT_EQ(PaymentAmount(7.35f, -5), 7.35f);
}

TEST(CheckoutRules, BanknoteChoicesFollowTheTotal) {
    using Notes = std::vector<int>;
    const struct {
        float total;
        Notes notes;
    } cases[] = {
        {0, {1, 5, 10, 20, 50}},  {4.99f, {1, 5, 10, 20, 50}}, {5, {5, 10, 20, 50}},
        {9.99f, {5, 10, 20, 50}}, {10, {10, 20, 50}},          {19.99f, {10, 20, 50}},
        {20, {20, 50}},           {49.99f, {20, 50}},          {50, {50}},
        {1234.5f, {50}},
    };
    for (const auto& c : cases) {
        const auto choices = BanknoteChoices(c.total);
        EXPECT_EQ(Notes(choices.begin(), choices.end()), c.notes) << c.total;
    }
}

TEST(CheckoutRules, CardEntryIsReadAsAWholeNumberText) {
    const struct {
        std::string input;
        float due;
        AmountCheck check;
    } cases[] = {
        {"7.5", 7.5f, AmountCheck::Exact},     {"7.50", 7.5f, AmountCheck::Exact},
        {"7.35", 7.35f, AmountCheck::Exact},   {"12", 12, AmountCheck::Exact},
        {"12.", 12, AmountCheck::Exact},       {".5", 0.5f, AmountCheck::Exact},
        {"007.5", 7.5f, AmountCheck::Exact},   {"7.51", 7.5f, AmountCheck::High},
        {"7.351", 7.35f, AmountCheck::High},   {"8", 7.5f, AmountCheck::High},
        {"7.49", 7.5f, AmountCheck::Low},      {"0", 7.5f, AmountCheck::Low},
        {"", 7.5f, AmountCheck::Invalid},      {".", 7.5f, AmountCheck::Invalid},
        {"7,5", 7.5f, AmountCheck::Invalid},  // a decimal comma is no number here, whatever the device
        {"7.5.0", 7.5f, AmountCheck::Invalid}, {"1e999", 7.5f, AmountCheck::Invalid},
        {"nan", 7.5f, AmountCheck::Invalid},   {" 7.5", 7.5f, AmountCheck::Invalid},
    };
    for (const auto& c : cases) EXPECT_EQ(CheckCardEntry(c.input, c.due), c.check) << '"' << c.input << '"';
}

TEST(CheckoutRules, CountedChangeComparesExactly) {
    EXPECT_EQ(CheckChange(2.65f, 2.65f), AmountCheck::Exact);
    EXPECT_EQ(CheckChange(0, 0), AmountCheck::Exact);
    EXPECT_EQ(CheckChange(2.66f, 2.65f), AmountCheck::High);
    EXPECT_EQ(CheckChange(2.64f, 2.65f), AmountCheck::Low);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(CheckChange(nan, nan), AmountCheck::Invalid);
    EXPECT_EQ(CheckChange(0, nan), AmountCheck::Invalid);
}

TEST(CheckoutRules, MessagesNameTheOutcome) {
    EXPECT_EQ(CardEntryMessage(AmountCheck::Invalid), "请输入有效的金额！");
    EXPECT_EQ(CardEntryMessage(AmountCheck::High), "金额填高了！");
    EXPECT_EQ(CardEntryMessage(AmountCheck::Low), "金额填低了！");
    EXPECT_EQ(CardEntryMessage(AmountCheck::Exact), "金额填对了！");
    EXPECT_EQ(ChangeMessage(AmountCheck::High), "找钱金额多了！");
    EXPECT_EQ(ChangeMessage(AmountCheck::Low), "找钱金额少了！");
    EXPECT_EQ(ChangeMessage(AmountCheck::Exact), "找钱金额正确！");
}

}  // namespace
}  // namespace shop::checkout
