// Board building: the picture folder rule, the shape of a built board, and what malformed content
// builds (written to a scratch asset folder per case).

#include "guessing/match/tablero.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/render/renderer.h"
#include "platform/resources/resources.h"

namespace guessing {
namespace {

// The cases stand on both sides of the one switch in the rule: -1 and 0 give "default", 1 gives
// "1". INT32_MIN is there because a rule that negated the number would overflow on it.
TEST(GuessBoardPaths, PictureFolderIsDefaultUpToZeroThenTheNumber) {
    const std::pair<int, const char*> cases[] = {
        {INT32_MIN, "default"}, {-1, "default"}, {0, "default"}, {1, "1"}, {2, "2"}, {10, "10"}};
    for (const auto& [board, folder] : cases) EXPECT_EQ(CFolder(board), folder) << board;
    // Tile numbers go into paths and names without padding, so 7 ends in "/7" and 1 gives
    // "ficha1".
    EXPECT_EQ(CharacterMaterialPath(CFolder(0), 7), "R904/chars/default/Materials/7");
    EXPECT_EQ(CharacterMaterialPath(CFolder(2), 24), "R904/chars/2/Materials/24");
    EXPECT_EQ(TileName(1), "ficha1");
    EXPECT_EQ(TileName(24), "ficha24");
}

// Names in child order, so that one comparison catches a missing, an extra and a misplaced child
// alike.
std::vector<std::string> ChildNames(const engine::Transform& t) {
    std::vector<std::string> names;
    for (const engine::Transform* c : t.children()) names.push_back(c->gameObject().name());
    return names;
}

// Works on the world's own default resources, unlike GuessBoardContent below, which swaps in a
// scratch folder. The test framework makes a new fixture object, and so a new world, for each
// test.
class GuessBoardBuild : public ::testing::Test {
protected:
    engine::World world;
};

TEST_F(GuessBoardBuild, BoardHoldsTwentyFourTilesFromTheContentAndTheOwnCard) {
    std::vector<std::string> hooked;
    engine::GameObject* board =
        BuildBoard(world, 2, "tableroJugador", nullptr, [&](engine::GameObject& tile, fichaAtributos& ficha) {
            // Compares addresses: the hook must be handed the component that sits on the tile,
            // since changes made to a copy would be lost.
            EXPECT_EQ(tile.GetComponent<fichaAtributos>(), &ficha);
            hooked.push_back(tile.name());
        });
    // Stops here on null, because the lines below dereference the board.
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->name(), "tableroJugador");
    EXPECT_EQ(ChildNames(board->transform()), (std::vector<std::string>{"fichas", "fichaPropia"}));

    // The content is read a second time to supply the expected values. The test therefore proves
    // that the build carries the content over, not that the content itself is right.
    const auto content = LoadBoardContent(world, 2);
    // The null check comes first so that size() is not called on missing content, and the count of
    // 24 keeps the index in the loop below in range.
    ASSERT_TRUE(content && content->size() == 24u);
    const engine::Transform* fichas = board->transform().Find("fichas");
    ASSERT_NE(fichas, nullptr);
    std::vector<std::string> expectedNames;
    for (int n = 1; n <= 24; ++n) expectedNames.push_back("ficha" + std::to_string(n));
    EXPECT_EQ(ChildNames(*fichas), expectedNames);
    // Equal lists mean the hook ran once per tile, in tile order.
    EXPECT_EQ(hooked, expectedNames);

    // Tiles count from 1 but children and entries from 0: tile 24 is child 23 and entry 23. This
    // works because the content is complete and sorted by number.
    for (int n = 1; n <= 24; ++n) {
        const engine::GameObject& tile = fichas->GetChild(n - 1)->gameObject();
        const fichaAtributos* ficha = tile.GetComponent<fichaAtributos>();
        const fichaAtributos& authored = (*content)[n - 1].ficha;
        ASSERT_NE(ficha, nullptr) << n;
        // The attributes are compared one by one, so an attribute added to fichaAtributos needs
        // its own line here, or this test will not notice that it is not carried over.
        EXPECT_EQ(ficha->nombre, authored.nombre);
        EXPECT_EQ(ficha->peloColor, authored.peloColor);
        EXPECT_EQ(ficha->peloLongitud, authored.peloLongitud);
        EXPECT_EQ(ficha->colorOjos, authored.colorOjos);
        EXPECT_EQ(ficha->colorPiel, authored.colorPiel);
        EXPECT_EQ(ficha->tieneGafas, authored.tieneGafas);
        EXPECT_EQ(ficha->tienePendientes, authored.tienePendientes);
        EXPECT_EQ(ficha->tieneBarba, authored.tieneBarba);
        EXPECT_EQ(ficha->tieneBigote, authored.tieneBigote);
        EXPECT_EQ(ficha->tieneSombrero, authored.tieneSombrero);
        EXPECT_EQ(ficha->tieneAccesorioPelo, authored.tieneAccesorioPelo);
        // The OR is false only when both discard flags are, so a new tile counts as discarded by
        // neither side.
        EXPECT_FALSE(ficha->descartadaPorCPU || ficha->descartadaPorPlayer);
        const auto* renderer = tile.GetComponent<engine::Renderer>();
        ASSERT_TRUE(renderer && renderer->sharedMaterial()) << n;
        // The material's name is the bare number and says nothing about the variant; the texture
        // path on the next line is what shows that folder "2" was used.
        EXPECT_EQ(renderer->sharedMaterial()->name(), std::to_string(n));
        EXPECT_EQ(renderer->sharedMaterial()->mainTexture(), "R904/chars/2/Pictures/" + std::to_string(n));
    }
    const auto* ownCard =
        board->transform().Find("fichaPropia")->gameObject().GetComponent<engine::Renderer>();
    ASSERT_TRUE(ownCard && ownCard->sharedMaterial());
    // The player's own card starts on the "ask" material and shows no character yet.
    EXPECT_EQ(ownCard->sharedMaterial()->name(), "ask");
    // A full board logs nothing at all, not even the warning with the character count that a short
    // one gets.
    EXPECT_TRUE(world.log().Pending().empty());
}

TEST_F(GuessBoardBuild, TwoBoardsOfOneVariantShareEachCharacterMaterial) {
    engine::GameObject* p1 = BuildBoard(world, 0, "tableroJugador");
    engine::GameObject* p2 = BuildBoard(world, 0, "tableroJugador2");
    ASSERT_TRUE(p1 && p2);
    // First, middle and last tile stand for the rest.
    for (int n : {1, 13, 24}) {
        const std::string path = "fichas/" + TileName(n);
        auto* a = p1->transform().Find(path)->gameObject().GetComponent<engine::Renderer>();
        auto* b = p2->transform().Find(path)->gameObject().GetComponent<engine::Renderer>();
        // Compares pointers, not contents: both boards hold the same material object, so a change
        // made to it through one board would show on the other.
        EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial()) << n;
        EXPECT_EQ(a->sharedMaterial()->mainTexture(), "R904/chars/default/Pictures/" + std::to_string(n));
        // The attributes must be separate objects, or discarding a character on one board would
        // discard it on the other too.
        EXPECT_NE(a->gameObject().GetComponent<fichaAtributos>(),
                  b->gameObject().GetComponent<fichaAtributos>());
    }
}

// Malformed content, one case per scratch folder holding only "R904/boards/0.json".
class GuessBoardContent : public ::testing::Test {
protected:
    // The process id and the test's name go into the folder name, so tests run side by side in
    // several processes do not write over each other's files.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::temp_directory_path() /
               ("duopack-board-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::create_directories(root / "R904/boards");
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // A fresh world reading `text` as board 0; null text leaves the file out.
    std::unique_ptr<engine::World> WorldWith(const char* text) {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the world reads it. With null text nothing is deleted: a file written by an
        // earlier call in the same test stays.
        if (text) std::ofstream(root / "R904/boards/0.json") << text;
        auto w = std::make_unique<engine::World>();
        // The resources report into this world's own log, which is where the tests look for their
        // errors.
        w->SetResources(std::make_unique<engine::Resources>(root, w->log()));
        return w;
    }
    // Draining empties the log and warnings are dropped on the way, so checks on the log itself
    // have to come before this call.
    static std::vector<std::string> Errors(engine::World& w) {
        std::vector<std::string> out;
        for (const auto& line : w.log().Drain())
            if (line.level == engine::LogLevel::Error) out.push_back(line.text);
        return out;
    }
    static bool AnyContains(const std::vector<std::string>& lines, const std::string& needle) {
        for (const auto& l : lines)
            if (l.find(needle) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path root;
};

TEST_F(GuessBoardContent, UnreadableFileBuildsNothing) {
    // The missing file has to stay the first case, because WorldWith leaves behind what earlier
    // cases wrote.
    const struct {
        const char* label;
        const char* text;
    } cases[] = {
        {"missing", nullptr},           {"not JSON", "{\"fichas\": ["},          {"a bare list", "[]"},
        {"no list", "{\"tiles\": []}"}, {"list is a number", "{\"fichas\": 5}"},
    };
    for (const auto& c : cases) {
        auto w = WorldWith(c.text);
        EXPECT_EQ(BuildBoard(*w, 0, "tablero"), nullptr) << c.label;
        // The search by name makes sure that no half-built board is left in the world after the
        // failure.
        EXPECT_EQ(w->Find("tablero"), nullptr) << c.label;
        EXPECT_TRUE(AnyContains(Errors(*w), "board 0")) << c.label;
    }
}

TEST_F(GuessBoardContent, BadEntryIsLoggedAndItsTileLeftOut) {
    // The first entry stays valid in every case, so that the test can tell one lost tile from a
    // lost board. It also holds the number and the name that the "taken" cases collide with.
    const engine::Json aurora = engine::Json::parse(
        R"({"n": 1, "nombre": "Aurora", "peloColor": "amarillo", "peloLongitud": "largo", "colorOjos": "azul",)"
        R"( "colorPiel": "blanco"})");
    const engine::Json bruno = engine::Json::parse(
        R"({"n": 2, "nombre": "Bruno", "peloColor": "negro", "peloLongitud": "corto", "colorOjos": "marron",)"
        R"( "colorPiel": "negro"})");
    // Each case spoils the second entry: members set to a value, or removed when the value is null.
    const struct {
        const char* label;
        const char* spoil;
        const char* reason;
    } cases[] = {
        {"no number", R"({"n": null})", "\"n\" must be a whole number"},
        {"number as text", R"({"n": "2"})", "\"n\" must be a whole number"},
        {"number 0", R"({"n": 0})", "\"n\" 0 is outside 1..24"},
        {"number 25", R"({"n": 25})", "\"n\" 25 is outside 1..24"},
        {"number taken", R"({"n": 1})", "tile 1 is already used"},
        {"no name", R"({"nombre": null})", "\"nombre\" must be a non-empty text"},
        {"empty name", R"({"nombre": ""})", "\"nombre\" must be a non-empty text"},
        {"name taken in other case", R"({"nombre": "AURORA"})",
         "name \"AURORA\" is already used by \"Aurora\""},
        {"code in other case", R"({"peloColor": "Negro"})", "\"peloColor\" has no code \"Negro\""},
        {"code with an accent", R"({"colorOjos": "marrón"})", "\"colorOjos\" has no code"},
        {"empty code", R"({"colorPiel": ""})", "\"colorPiel\" has no code \"\""},
        {"missing code", R"({"peloLongitud": null})", "\"peloLongitud\" must be a text"},
        {"flag as text", R"({"tieneGafas": "yes"})", "\"tieneGafas\" must be true or false"},
    };
    const auto check = [&](const char* label, const engine::Json& second, const char* reason) {
        // The doubled braces make an object with the one member "fichas": the JSON library reads a
        // list of pairs that start with a text as an object.
        const engine::Json doc{{"fichas", engine::Json::array({aurora, second})}};
        auto w = WorldWith(doc.dump().c_str());
        engine::GameObject* board = BuildBoard(*w, 0, "tablero");
        // Inside the lambda a failed assertion leaves only this call, and the remaining cases
        // still run.
        ASSERT_NE(board, nullptr) << label;
        EXPECT_EQ(ChildNames(*board->transform().Find("fichas")), std::vector<std::string>{"ficha1"})
            << label;
        const auto errors = Errors(*w);
        // The entry is counted from 0 by its place in the file, so the spoiled second one is
        // "entry 1" whatever its "n" says.
        EXPECT_TRUE(AnyContains(errors, std::string("board 0: entry 1 left out: ") + reason))
            << label << ": wanted \"" << reason << "\"";
    };
    for (const auto& c : cases) {
        // A fresh copy per case keeps one case's damage out of the next.
        engine::Json second = bruno;
        const engine::Json spoil = engine::Json::parse(c.spoil);
        for (const auto& [member, value] : spoil.items()) {
            // Null stands for removal here, so this table cannot express a member that is present
            // with the value null. A value for a member Bruno lacks, such as "tieneGafas", is
            // added.
            if (value.is_null())
                second.erase(member);
            else
                second[member] = value;
        }
        check(c.label, second, c.reason);
    }
    // The text turns into a JSON string, which gives a list entry with no members to look at.
    check("not an object", "Bruno", "not an object");
}

TEST_F(GuessBoardContent, UnknownMemberIsAWarningAndFlagsDefaultToFalse) {
    auto w = WorldWith(
        R"({"fichas": [{"n": 3, "nombre": "Aurora", "peloColor": "amarillo", "peloLongitud": "calvo",)"
        R"( "colorOjos": "azul", "colorPiel": "blanco", "tieneGafa": true, "tieneBarba": true}]})");
    const auto content = LoadBoardContent(*w, 0);
    ASSERT_TRUE(content && content->size() == 1u);
    const CharacterEntry& e = content->front();
    EXPECT_EQ(e.n, 3);
    EXPECT_EQ(e.ficha.peloLongitud, "calvo");
    EXPECT_EQ(e.ficha.peloColor, "amarillo");
    EXPECT_TRUE(e.ficha.tieneBarba);
    // The misspelt "tieneGafa" is true in the file, yet the real flag stays false: the unknown
    // member is ignored, not matched to the nearest name.
    EXPECT_FALSE(e.ficha.tieneGafas);
    EXPECT_TRUE(w->log().Contains("unknown member \"tieneGafa\""));
    EXPECT_TRUE(w->log().Contains("1 of 24 characters"));
    // Comes last because Errors empties the log that the two checks above search.
    EXPECT_TRUE(Errors(*w).empty());
}

// Readings are kept between builds: a second reading of the same file logs the same lines again and gives
// the same entries, and a file that differs only in what the JSON library calls equal (1 and 1.0) is
// read on its own.
TEST_F(GuessBoardContent, RepeatedReadingsLogAlikeAndTellNearlyEqualFilesApart) {
    // The text starts after the number, so both files differ in "1" and "1.0" alone. The unknown
    // "tieneCapa" provides a warning for the repeated reading to log again.
    const std::string entry =
        R"("nombre": "Aurora", "peloColor": "amarillo", "peloLongitud": "largo", "colorOjos": "azul",)"
        R"( "colorPiel": "blanco", "tieneCapa": true})";
    const std::string whole = R"({"fichas": [{"n": 1, )" + entry + "]}";
    const std::string fractional = R"({"fichas": [{"n": 1.0, )" + entry + "]}";
    const auto read = [&](const std::string& text) {
        // Each reading gets a new world with an empty log, so lines from an earlier reading cannot
        // be mistaken for new ones.
        auto w = WorldWith(text.c_str());
        const auto content = LoadBoardContent(*w, 0);
        std::vector<std::string> lines;
        for (const auto& line : w->log().Drain())
            lines.push_back(std::string(engine::LogLevelName(line.level)) + ": " + line.text);
        // 99 stands for no content at all, which keeps it apart from content with 0 entries, as in
        // the fractional case.
        return std::make_pair(content ? content->size() : size_t(99), lines);
    };
    const auto first = read(whole);
    EXPECT_EQ(first.first, 1u);
    EXPECT_EQ(first.second,
              (std::vector<std::string>{"warning: board 0: entry 0: unknown member \"tieneCapa\" ignored",
                                        "warning: board 0: 1 of 24 characters"}));
    EXPECT_EQ(read(whole), first);
    // A lookup that compared parsed values would find 1 equal to 1.0 and return the first file's
    // single entry here.
    const auto other = read(fractional);
    EXPECT_EQ(other.first, 0u);
    EXPECT_EQ(other.second,
              (std::vector<std::string>{"error: board 0: entry 0 left out: \"n\" must be a whole number",
                                        "warning: board 0: 0 of 24 characters"}));
    // Reading the other file in between must not have replaced or changed what the first one
    // gives.
    EXPECT_EQ(read(whole), first);
}

TEST_F(GuessBoardContent, TilesAreOrderedByNumberWhateverTheFileOrder) {
    auto w = WorldWith(
        R"({"fichas": [)"
        R"({"n": 12, "nombre": "Doce", "peloColor": "negro", "peloLongitud": "corto", "colorOjos": "azul", "colorPiel": "negro"},)"
        R"({"n": 2, "nombre": "Dos", "peloColor": "negro", "peloLongitud": "corto", "colorOjos": "verde", "colorPiel": "negro"}]})");
    // The order has to be by number: sorted as text, "ficha12" would come before "ficha2".
    engine::GameObject* board = BuildBoard(*w, 0, "tablero");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(ChildNames(*board->transform().Find("fichas")),
              (std::vector<std::string>{"ficha2", "ficha12"}));
    // The scratch folder has no materials: the tiles stand without one, reported by the resources.
    const auto* renderer =
        board->transform().Find("fichas/ficha2")->gameObject().GetComponent<engine::Renderer>();
    // A missing material costs neither the tile nor its renderer; the renderer's material is
    // simply null.
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sharedMaterial(), nullptr);
    EXPECT_TRUE(w->log().Contains("R904/chars/default/Materials/2"));
}

}  // namespace
}  // namespace guessing
