// The shipped boards: for every variant, 24 characters that the code can rely on and that a match can
// tell apart, with one picture and material per character.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "guessing/match/preguntas.h"
#include "guessing/match/tablero.h"
#include "guessing/menu/claves.h"
#include "platform/core/world.h"
#include "platform/render/material_library.h"
#include "platform/resources/resources.h"

namespace guessing {
namespace {

// The size N is deduced from the table passed in, so code lists of different lengths share this
// one search. The comparison is exact: a code in another letter case, or with a stray space,
// counts as missing.
template <std::size_t N>
bool IsCode(const std::string& value, const std::array<std::string_view, N>& codes) {
    return std::find(codes.begin(), codes.end(), value) != codes.end();
}

// The test parameter is the board variant's index. gtest builds a fresh fixture for each test and
// variant, so a log line or cached material from one variant cannot leak into another.
class GuessShippedBoard : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // The load result is tested before it is moved from. A fatal failure in SetUp makes gtest
        // skip the test body, so the bodies can use the content without checking it again.
        auto loaded = LoadBoardContent(world, GetParam());
        ASSERT_TRUE(loaded);
        content = std::move(*loaded);
    }
    engine::World world;
    std::vector<CharacterEntry> content;
};

TEST_P(GuessShippedBoard, LoadsTwentyFourCharactersNumberedOneToTwentyFourWithoutComplaint) {
    // This has to be a fatal check, because the loop below indexes 24 entries. Positions count
    // from 0 and characters from 1, so content[0] must hold number 1 and content[23] number 24.
    ASSERT_EQ(content.size(), 24u);
    for (int n = 1; n <= 24; ++n) EXPECT_EQ(content[n - 1].n, n);
    for (const auto& line : world.log().Pending()) ADD_FAILURE() << line.text;
}

TEST_P(GuessShippedBoard, NamesAreUniqueIgnoringCaseAndCodesComeFromTheLists) {
    for (std::size_t i = 0; i < content.size(); ++i) {
        const fichaAtributos& f = content[i].ficha;
        EXPECT_FALSE(f.nombre.empty()) << content[i].n;
        EXPECT_TRUE(IsCode(f.peloColor, kCodigosPeloColor)) << f.nombre;
        EXPECT_TRUE(IsCode(f.peloLongitud, kCodigosPeloLongitud)) << f.nombre;
        EXPECT_TRUE(IsCode(f.colorOjos, kCodigosColorOjos)) << f.nombre;
        EXPECT_TRUE(IsCode(f.colorPiel, kCodigosColorPiel)) << f.nombre;
        // Starting at i + 1 compares each pair once and no name with itself: 24 characters give
        // 276 comparisons.
        for (std::size_t j = i + 1; j < content.size(); ++j)
            EXPECT_FALSE(NombreCoincide(f.nombre, content[j].ficha.nombre))
                << f.nombre << " and " << content[j].ficha.nombre;
    }
}

// The computer rules characters out by answers alone: two characters with the same 18 answers could never
// be told apart.
TEST_P(GuessShippedBoard, EveryPairOfCharactersDiffersInSomeAnswer) {
    // The key is the list of answers in question order and the value is the first character that
    // gave it. emplace leaves an existing entry alone, so on a clash the message can name both
    // characters.
    std::map<std::vector<bool>, std::string> seen;
    for (const CharacterEntry& e : content) {
        std::vector<bool> answers;
        for (const Pregunta& p : kPreguntas) answers.push_back(RespondePregunta(p.clave, e.ficha));
        const auto [it, fresh] = seen.emplace(answers, e.ficha.nombre);
        EXPECT_TRUE(fresh) << e.ficha.nombre << " answers every question as " << it->second << " does";
    }
}

// With every code drawn from its list, this also means bald characters carry a hair colour, and both skin
// codes, beards, moustaches, glasses, hats and hair accessories all appear.
TEST_P(GuessShippedBoard, EveryQuestionSplitsTheBoard) {
    // A question must get from 1 to 23 yes answers. With 0 or 24 the answer would be known
    // beforehand and rule nobody out.
    for (const Pregunta& p : kPreguntas) {
        const auto yes = std::count_if(content.begin(), content.end(), [&](const CharacterEntry& e) {
            return RespondePregunta(p.clave, e.ficha);
        });
        EXPECT_GT(yes, 0) << p.clave;
        EXPECT_LT(yes, 24) << p.clave;
    }
}

TEST_P(GuessShippedBoard, EachCharacterHasItsMaterialAndPictureInTheVariantFolder) {
    const std::string folder = CFolder(GetParam());
    std::vector<std::string> textures;
    for (int n = 1; n <= 24; ++n) {
        // The null check is fatal because the next lines read the material's texture name.
        engine::MaterialRef m = engine::MaterialLibrary::Of(world).Load(CharacterMaterialPath(folder, n));
        ASSERT_NE(m, nullptr) << folder << " " << n;
        EXPECT_NE(world.resources().LoadSprite(m->mainTexture()), nullptr) << m->mainTexture();
        textures.push_back(m->mainTexture());
    }
    // std::unique finds adjacent duplicates, so the names are sorted first. It returns the old end
    // exactly when no two are equal.
    std::sort(textures.begin(), textures.end());
    EXPECT_EQ(std::unique(textures.begin(), textures.end()), textures.end())
        << "two characters share a picture";
    EXPECT_TRUE(world.log().Pending().empty());
}

// Range leaves out its upper bound, so the variants run from 0 to kNumBoards - 1.
INSTANTIATE_TEST_SUITE_P(Guess, GuessShippedBoard, ::testing::Range(0, claves::kNumBoards),
                         [](const auto& info) { return "Board" + std::to_string(info.param); });

TEST(GuessShippedBoards, VariantsAreDifferentCastsAndTheHiddenFaceExists) {
    engine::World world;
    std::vector<std::string> names;
    for (int board = 0; board < claves::kNumBoards; ++board) {
        const auto content = LoadBoardContent(world, board);
        ASSERT_TRUE(content);
        for (const CharacterEntry& e : *content) names.push_back(e.ficha.nombre);
    }
    // The names of the boards lie in one list, so this compares across boards as well as within
    // them.
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j)
            EXPECT_FALSE(NombreCoincide(names[i], names[j])) << names[i] << " appears on two boards";

    engine::MaterialRef ask = engine::MaterialLibrary::Of(world).Load(kAskMaterialPath);
    ASSERT_NE(ask, nullptr);
    EXPECT_NE(world.resources().LoadSprite(ask->mainTexture()), nullptr) << ask->mainTexture();
}

}  // namespace
}  // namespace guessing
