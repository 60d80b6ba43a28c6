// The "ShelfInfo" text: byte-exact writing in the writer's order, and a reader that takes back what was
// written and skips, with a warning, whatever it cannot take.

#include "shop/catalogue/shelf_snapshot.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "shop/catalogue/enum_identifier.h"

namespace shop {
namespace {

using Pieces = std::vector<ShelfInfoPiece>;

// A card cabinet C1 whose layer 0 is free and whose layer 1 holds one basic 小火猪 card at 4.5.
ShelfSnapshotShelf CabinetC1() {
    return {"C1",
            DepositType::CardShelf,
            {{ObjectType::None, 0, 0, {}},
             {ObjectType::Card, 1, 4.5f, {{CardType::小火猪, CardQualityType::基本普通}}}}};
}
constexpr std::string_view kCabinetC1Text =
    "Shelf:C1;Layer:C1,0,None,0,0;Layer:C1,1,Card,1,4.5;CardData:C1,1,小火猪,基本普通,1;";

TEST(SaveShelfSnapshotWriter, WritesTheCardCabinetExampleByteForByte) {
    const std::vector<ShelfSnapshotShelf> shelves{CabinetC1()};
    EXPECT_EQ(WriteShelfInfo(shelves), kCabinetC1Text);
}

TEST(SaveShelfSnapshotWriter, WritesThreeMilkAtTwoAndAHalf) {
    const std::vector<ShelfSnapshotShelf> shelves{
        {"F1", DepositType::Fridge, {{ObjectType::Milk, 3, 2.5f, {}}}}};
    EXPECT_EQ(WriteShelfInfo(shelves), "Shelf:F1;Layer:F1,0,Milk,3,2.5;");
}

TEST(SaveShelfSnapshotWriter, KeepsShelfOrderAndPutsCardsRightAfterTheirLayerOnCardCabinetsOnly) {
    const std::vector<ShelfSnapshotShelf> shelves{
        // Cards listed on an ordinary shelf are not the writer's to save.
        {"S2",
         DepositType::Normal,
         {{ObjectType::Cereal, 2, 3, {{CardType::凯龙, CardQualityType::EX普通}}}}},
        {"C7",
         DepositType::CardShelf,
         {{ObjectType::Card,
           2,
           10,
           {{CardType::电仓鼠, CardQualityType::EX普通闪}, {CardType::小火猪, CardQualityType::全图普通}}},
          {ObjectType::Card, 1, 1.25f, {{CardType::凯龙, CardQualityType::银版普通}}}}},
        {"A1", DepositType::Freezer, {}},
    };
    EXPECT_EQ(WriteShelfInfo(shelves),
              "Shelf:S2;Layer:S2,0,Cereal,2,3;"
              "Shelf:C7;Layer:C7,0,Card,2,10;CardData:C7,0,电仓鼠,EX普通闪,1;CardData:C7,0,小火猪,全图普通,1;"
              "Layer:C7,1,Card,1,1.25;CardData:C7,1,凯龙,银版普通,1;"
              "Shelf:A1;");
}

TEST(SaveShelfSnapshotWriter, PricesAreTheShortestPlainTextOfTheFloat) {
    struct Case {
        float price;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {12, "12"},
        {3.5f, "3.5"},
        {0.1f, "0.1"},
        {9.88f, "9.88"},
        {100000, "100000"},
        {1e-7f, "0.0000001"},
        {-0.0f, "0"},
        {std::numeric_limits<float>::quiet_NaN(), "0"},  // never a text the reader would refuse
        {std::numeric_limits<float>::infinity(), "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<ShelfSnapshotShelf> shelves{
            {"S", DepositType::Normal, {{ObjectType::Oil, 1, c.price, {}}}}};
        EXPECT_EQ(WriteShelfInfo(shelves), "Shelf:S;Layer:S,0,Oil,1," + std::string(c.text) + ";");
    }
}

TEST(SaveShelfSnapshotWriter, LeavesOutWhatItCouldNotReadBack) {
    const std::vector<ShelfSnapshotShelf> shelves{
        {"", DepositType::Normal, {{ObjectType::Oil, 1, 1, {}}}},
        {"a;b", DepositType::Normal, {{ObjectType::Oil, 1, 1, {}}}},
        {"a,b", DepositType::Normal, {{ObjectType::Oil, 1, 1, {}}}},
        {"ok",
         DepositType::CardShelf,
         {{static_cast<ObjectType>(99), 1, 1, {}},
          {ObjectType::Card, -4, 1, {{static_cast<CardType>(99), CardQualityType::基本普通}}}}},
    };
    EXPECT_EQ(WriteShelfInfo(shelves), "Shelf:ok;Layer:ok,1,Card,0,1;")
        << "the bad layer keeps its index for the next one; a negative count is written as 0";
}

TEST(SaveShelfSnapshotReader, ReadsTheCardCabinetExampleBack) {
    const ShelfInfoText read = ParseShelfInfo(kCabinetC1Text);
    EXPECT_TRUE(read.warnings.empty());
    const Pieces expected{ShelfPiece{"C1"}, LayerPiece{"C1", 0, ObjectType::None, 0, 0},
                          LayerPiece{"C1", 1, ObjectType::Card, 1, 4.5f},
                          CardDataPiece{"C1", 1, CardType::小火猪, CardQualityType::基本普通}};
    EXPECT_EQ(read.pieces, expected);
    EXPECT_EQ(WriteShelfInfo(read.pieces), kCabinetC1Text);
}

TEST(SaveShelfSnapshotReader, TheWritersEntriesComeBackExactly) {
    std::vector<ShelfSnapshotShelf> shelves{CabinetC1()};
    // Every product kind, at prices that need all of a float's digits.
    ShelfSnapshotShelf all{"all", DepositType::Normal, {}};
    for (std::size_t k = 0; k < EnumCount<ObjectType>(); ++k)
        all.layers.push_back(
            {static_cast<ObjectType>(k), std::int32_t(k), 0.01f * float(k) + 1.0f / 3.0f, {}});
    shelves.push_back(all);
    const Pieces pieces = ShelfInfoPieces(shelves);
    const ShelfInfoText read = ParseShelfInfo(WriteShelfInfo(shelves));
    EXPECT_TRUE(read.warnings.empty());
    ASSERT_EQ(read.pieces, pieces);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (const auto* layer = std::get_if<LayerPiece>(&pieces[i])) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(std::get<LayerPiece>(read.pieces[i]).price),
                      std::bit_cast<std::uint32_t>(layer->price));
        }
    }
}

TEST(SaveShelfSnapshotReader, EmptyPiecesAreSilentAndAnUnendedLastEntryStillCounts) {
    const ShelfInfoText read = ParseShelfInfo(";;Shelf:A;;Layer:A,0,Milk,3,2.5");
    EXPECT_TRUE(read.warnings.empty());
    const Pieces expected{ShelfPiece{"A"}, LayerPiece{"A", 0, ObjectType::Milk, 3, 2.5f}};
    EXPECT_EQ(read.pieces, expected);
    EXPECT_TRUE(ParseShelfInfo("").pieces.empty());
}

TEST(SaveShelfSnapshotReader, OtherSpellingsOfANumberAreTakenAsTheirValue) {
    const ShelfInfoText read =
        ParseShelfInfo("Layer:A,007,Milk,03,2.50;Layer:A,1,Milk,0,-0;Layer:A,2,Oil,1,1e1;");
    EXPECT_TRUE(read.warnings.empty());
    const Pieces expected{LayerPiece{"A", 7, ObjectType::Milk, 3, 2.5f},
                          LayerPiece{"A", 1, ObjectType::Milk, 0, 0},
                          LayerPiece{"A", 2, ObjectType::Oil, 1, 10}};
    EXPECT_EQ(read.pieces, expected);
    EXPECT_FALSE(std::signbit(std::get<LayerPiece>(read.pieces[1]).price)) << "a written -0 comes back as 0";
}

TEST(SaveShelfSnapshotReader, SkipsEachBadPieceWithAWarningAndKeepsTheRest) {
    const char* bad[] = {
        "Layer:A,0,Milk,3",                // too few fields
        "Layer:A,0,Milk,3,2.5,1",          // too many
        "Layer:A,0,Milk,3,2,5",            // a decimal comma
        "Layer:,0,Milk,3,2.5",             // no shelf name
        "Layer:A,-1,Milk,3,2.5",           // negative index
        "Layer:A,x,Milk,3,2.5",            // index not a number
        "Layer:A, 0,Milk,3,2.5",           // spaces never belong to a number
        "Layer:A,0,milk,3,2.5",            // identifiers are exact
        "Layer:A,0,15,3,2.5",              // and never numbers
        "Layer:A,0,Milk,-3,2.5",           // negative count
        "Layer:A,0,Milk,99999999999,2.5",  // count out of range
        "Layer:A,0,Milk,3,abc",            // price not a number
        "Layer:A,0,Milk,3,-1",             // negative price
        "Layer:A,0,Milk,3,nan",            // not a price
        "Layer:A,0,Milk,3,1e39",           // beyond a float
        "CardData:A,0,小火猪,基本普通",    // too few fields
        "CardData:A,0,火猪,基本普通,1",    // unknown card
        "CardData:A,0,小火猪,普通,1",      // unknown quality
        "CardData:A,0,小火猪,基本普通,x",  // last field not a number
        "CardData:A,-2,小火猪,基本普通,1",
        "Shelf:",   // no name
        "shelf:A",  // prefixes are exact
        " Shelf:A",
        "Card:小火猪,基本普通,1",  // the collection's entry, not a shelf's
        "garbage",
    };
    for (const char* piece : bad) {
        SCOPED_TRACE(piece);
        const ShelfInfoText read = ParseShelfInfo("Shelf:A;" + std::string(piece) + ";Layer:A,0,Milk,3,2.5;");
        const Pieces expected{ShelfPiece{"A"}, LayerPiece{"A", 0, ObjectType::Milk, 3, 2.5f}};
        EXPECT_EQ(read.pieces, expected);
        ASSERT_EQ(read.warnings.size(), 1u);
        EXPECT_NE(read.warnings[0].find(piece), std::string::npos) << read.warnings[0];
    }
}

TEST(SaveShelfSnapshotReader, AnyTextReadsAndWhatItReadsWritesBackTheSame) {
    // Random texts from the format's own characters: whatever the reader takes, it takes as written.
    const std::vector<std::string> atoms{"Shelf:", "Layer:", "CardData:", "A",    "B", ",",    ";",
                                         "0",      "1",      "-",         ".",    "5", "Milk", "Card",
                                         "None",   "小火猪", "基本普通",  "\xff", "e", " "};
    std::mt19937 rng(7);
    for (int run = 0; run < 2000; ++run) {
        std::string text;
        const int n = int(rng() % 30);
        for (int i = 0; i < n; ++i) text += atoms[rng() % atoms.size()];
        const ShelfInfoText read = ParseShelfInfo(text);
        const ShelfInfoText again = ParseShelfInfo(WriteShelfInfo(read.pieces));
        ASSERT_EQ(again.pieces, read.pieces) << text;
        ASSERT_TRUE(again.warnings.empty()) << text;
    }
}

}  // namespace
}  // namespace shop
