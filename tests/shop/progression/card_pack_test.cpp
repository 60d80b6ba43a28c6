// What a pack deals and how the book keeps it: the quality a pack gives at the edges of its three bands,
// and the book's entries per character and quality.

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "shop/progression/card_book_manager.h"
#include "shop/progression/card_pack.h"

namespace shop {
namespace {

using Q = CardQualityType;

// QualityFor takes the draw as an argument, so the test fixes it on each side of both band edges
// and nothing here is random.
TEST(CardPackQuality, EachPackKindDealsItsThreeQualitiesByTheBandsOfOneDraw) {
    struct Case {
        ObjectType pack;
        Q common, rare, foil;  // r <= 0.9, 0.9 < r <= 0.98, r > 0.98
    };
    const Case cases[] = {
        {ObjectType::CommonCardPack, Q::基本普通, Q::EX普通, Q::银版普通闪},
        {ObjectType::RareCardPack, Q::第一版普通, Q::全图普通, Q::黄金版普通闪},
        {ObjectType::EpicCardPack, Q::银版普通, Q::基本普通闪, Q::EX普通闪},
        {ObjectType::LegendCardPack, Q::黄金版普通, Q::第一版普通闪, Q::全图普通闪},
        // Not a pack: basic prints whatever the draw.
        {ObjectType::Cereal, Q::基本普通, Q::基本普通, Q::基本普通},
        {ObjectType::Card, Q::基本普通, Q::基本普通, Q::基本普通},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.pack));
        EXPECT_EQ(CardPack::QualityFor(c.pack, 0.0f), c.common);
        EXPECT_EQ(CardPack::QualityFor(c.pack, 0.9f), c.common);
        // Floats just under 1 lie about 0.00000006 apart, so 0.9000001f is a distinct value right
        // above 0.9f: the edge itself still belongs to the lower band, the values after it to the
        // rare one.
        EXPECT_EQ(CardPack::QualityFor(c.pack, 0.9000001f), c.rare);
        EXPECT_EQ(CardPack::QualityFor(c.pack, 0.98f), c.rare);
        EXPECT_EQ(CardPack::QualityFor(c.pack, 0.9800001f), c.foil);
        EXPECT_EQ(CardPack::QualityFor(c.pack, 1.0f), c.foil);
    }
}

class CardBook : public ::testing::Test {
protected:
    engine::World world;
    // The initialiser uses world, so world must stay declared above it.
    CardBookManager& book = world.CreateObject("CardBookManager").AddComponent<CardBookManager>();

    // Flattens the book to tuples so that one comparison checks the order of the entries as well
    // as their contents.
    std::vector<std::tuple<CardType, Q, int>> Entries() const {
        std::vector<std::tuple<CardType, Q, int>> out;
        for (const CardInfo& c : book.cardInfos) out.emplace_back(c.cardType, c.cardQuality, c.quantity);
        return out;
    }
};

TEST_F(CardBook, EntriesMergePerCharacterAndQualityInFirstSeenOrder) {
    book.AddCard(CardType::电仓鼠, Q::EX普通闪);
    book.AddCard(CardType::小火猪, Q::基本普通);
    // Merges into the first entry, which goes from 1 to 2 and keeps its place ahead of the other
    // character.
    book.AddCard(CardType::电仓鼠, Q::EX普通闪);
    book.AddCard(CardType::小火猪, Q::第一版普通);
    const std::vector<std::tuple<CardType, Q, int>> expected{
        {CardType::电仓鼠, Q::EX普通闪, 2}, {CardType::小火猪, Q::基本普通, 1}, {CardType::小火猪, Q::第一版普通, 1}};
    EXPECT_EQ(Entries(), expected);

    // Taking the last card of an entry drops it; an absent one changes nothing.
    book.RemoveCard(CardType::小火猪, Q::基本普通);
    book.RemoveCard(CardType::琪麟, Q::基本普通);
    // Two were held, so this leaves the entry with 1 instead of dropping it.
    book.RemoveCard(CardType::电仓鼠, Q::EX普通闪);
    const std::vector<std::tuple<CardType, Q, int>> after{{CardType::电仓鼠, Q::EX普通闪, 1},
                                                           {CardType::小火猪, Q::第一版普通, 1}};
    EXPECT_EQ(Entries(), after);
}

TEST_F(CardBook, AStoredCountIsAddedInOneStepClampedAndNothingForZeroOrLess) {
    book.AddCards(CardType::小火猪, Q::基本普通, 0);
    book.AddCards(CardType::小火猪, Q::基本普通, -5);
    EXPECT_TRUE(book.cardInfos.empty());
    book.AddCards(CardType::小火猪, Q::基本普通, 3);
    EXPECT_EQ(book.CountOf(CardType::小火猪, Q::基本普通), 3);
    // 2147483647 on top of the 3 already held does not fit 32 bits; the sum must stop at the
    // maximum instead of wrapping to a negative count.
    const std::int64_t huge = std::numeric_limits<std::int32_t>::max();
    book.AddCards(CardType::小火猪, Q::基本普通, huge);
    EXPECT_EQ(book.CountOf(CardType::小火猪, Q::基本普通), std::numeric_limits<std::int32_t>::max());
    // The single-card path meets the same ceiling: the entry is already full, so one more changes
    // nothing.
    book.AddCard(CardType::小火猪, Q::基本普通);
    EXPECT_EQ(book.CountOf(CardType::小火猪, Q::基本普通), std::numeric_limits<std::int32_t>::max());
}

}  // namespace
}  // namespace shop
