// The "CardCollectionInfo" text: byte-exact entries in the book's order, and a reader that skips, with a
// warning, whatever it cannot take.

#include "shop/catalogue/card_collection_snapshot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shop/catalogue/enum_identifier.h"

namespace shop {
namespace {

// The constructor takes only the card and its quality, so the count is set afterwards.
CardInfo Entry(CardType type, CardQualityType quality, std::int32_t quantity) {
    CardInfo info(type, quality);
    info.quantity = quantity;
    return info;
}

// Order matters and equal entries are not merged. Sizes are compared first, which keeps the index
// into b in range.
bool Same(const std::vector<CardInfo>& a, const std::vector<CardInfo>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].cardType != b[i].cardType || a[i].cardQuality != b[i].cardQuality ||
            a[i].quantity != b[i].quantity)
            return false;
    return true;
}

// Each entry is the prefix, then card, quality and count separated by commas. A semicolon closes
// every entry, including the last.
constexpr std::string_view kExample = "Card:小火猪,基本普通,2;Card:电仓鼠,EX普通闪,1;";

TEST(SaveCardCollectionSnapshot, WritesAndReadsTheExampleByteForByte) {
    const std::vector<CardInfo> book{Entry(CardType::小火猪, CardQualityType::基本普通, 2),
                                     Entry(CardType::电仓鼠, CardQualityType::EX普通闪, 1)};
    EXPECT_EQ(WriteCardCollection(book), kExample);
    const CardCollectionText read = ParseCardCollection(kExample);
    EXPECT_TRUE(read.warnings.empty());
    EXPECT_TRUE(Same(read.cards, book));
    // An empty book gives an empty text, with no prefix or separator.
    EXPECT_EQ(WriteCardCollection({}), "");
}

TEST(SaveCardCollectionSnapshot, EveryCardAndQualityComesBackInOrderUnmerged) {
    std::vector<CardInfo> book;
    // Every card is paired with every fifth quality. The casts rely on enumerators numbered from 0
    // without gaps. Adding 1 keeps the count above 0, which the reader refuses: card 0 with
    // quality 0 gets 1, and card 1 with quality 5 gets 13.
    for (std::size_t c = 0; c < EnumCount<CardType>(); ++c)
        for (std::size_t q = 0; q < EnumCount<CardQualityType>(); q += 5)
            book.push_back(Entry(static_cast<CardType>(c), static_cast<CardQualityType>(q),
                                 std::int32_t(c * 7 + q + 1)));
    // The largest 32-bit count must survive the round trip.
    book.push_back(Entry(CardType::小火猪, CardQualityType::基本普通, 2147483647));
    book.push_back(book.front());  // equal entries are the card book's to merge, not the reader's
    const CardCollectionText read = ParseCardCollection(WriteCardCollection(book));
    EXPECT_TRUE(read.warnings.empty());
    EXPECT_TRUE(Same(read.cards, book));
}

// The bad pieces cover the field count, the identifiers, the number and the prefix. None of them
// may stop the reader or spoil its neighbours.
TEST(SaveCardCollectionSnapshot, SkipsEachBadPieceWithAWarningAndKeepsTheRest) {
    const char* bad[] = {
        "Card:小火猪,基本普通",      // too few fields
        "Card:小火猪,基本普通,1,1",  // too many
        "Card:火猪,基本普通,1",      // unknown card
        "Card:小火猪,基本,1",        // unknown quality
        "Card:0,0,1",                // numbers are not identifiers
        "Card:小火猪,基本普通,0",    // adds nothing
        "Card:小火猪,基本普通,-3",
        "Card:小火猪,基本普通,2.5",
        "Card:小火猪,基本普通,99999999999",  // beyond a 32-bit count
        "Card:小火猪,基本普通,",
        "card:小火猪,基本普通,1",  // prefixes are exact
        "CardData:C1,1,小火猪,基本普通,1",
        "Layer:A,0,Milk,3,2.5",
    };
    for (const char* piece : bad) {
        SCOPED_TRACE(piece);
        // The bad piece stands between two good ones, so reading has to go on after it. The double
        // semicolon adds an empty piece, and the last entry has no closing semicolon but still
        // counts.
        const CardCollectionText read =
            ParseCardCollection("Card:凯龙,银版普通,4;" + std::string(piece) + ";;Card:凯龙,银版普通闪,1");
        EXPECT_TRUE(Same(read.cards, {Entry(CardType::凯龙, CardQualityType::银版普通, 4),
                                      Entry(CardType::凯龙, CardQualityType::银版普通闪, 1)}));
        ASSERT_EQ(read.warnings.size(), 1u) << "empty pieces are silent";
        // The warning quotes the whole piece, so the damaged entry can be found in the saved text.
        EXPECT_NE(read.warnings[0].find(piece), std::string::npos) << read.warnings[0];
    }
}

}  // namespace
}  // namespace shop
