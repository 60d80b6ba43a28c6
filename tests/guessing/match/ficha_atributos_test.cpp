// The character record as scene content and the driver see it: its reflected fields, in order, with the
// defaults of a new record, and writable by name.

#include "guessing/match/ficha_atributos.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "platform/core/reflect.h"
#include "platform/core/world.h"

namespace guessing {
namespace {

// Two tests hold the reflected names of fichaAtributos to a fixed contract. Each adds the
// component to a fresh world and takes a field list over it: the first reads through the list and
// compares names and values, the second writes through the list and reads the C++ members back.
// Renaming, reordering or adding a reflected field therefore fails the first test.
TEST(GuessCharacterRecord, ReflectsEveryFieldByNameInOrderWithNewRecordDefaults) {
    engine::World world;
    auto& ficha = world.CreateObject("ficha1").AddComponent<fichaAtributos>();
    EXPECT_EQ(ficha.TypeName(), "fichaAtributos");
    engine::FieldList fields = engine::FieldsOf(ficha);
    const std::vector<std::string_view> texts{"nombre", "peloColor", "peloLongitud", "colorOjos",
                                              "colorPiel"};
    const std::vector<std::string_view> flags{"tieneGafas",       "tienePendientes",    "tieneBarba",
                                              "tieneBigote",      "tieneSombrero",      "tieneAccesorioPelo",
                                              "descartadaPorCPU", "descartadaPorPlayer"};
    // Names() is compared as one whole list, the 5 texts followed by the 8 flags, so a missing,
    // extra or swapped name fails even when each field still reads correctly.
    std::vector<std::string_view> expected = texts;
    expected.insert(expected.end(), flags.begin(), flags.end());
    EXPECT_EQ(fields.Names(), expected);
    for (std::string_view name : texts) {
        engine::Json value;
        ASSERT_TRUE(fields.Get(name, value)) << name;
        EXPECT_EQ(value, engine::Json("")) << name;
    }
    for (std::string_view name : flags) {
        engine::Json value;
        ASSERT_TRUE(fields.Get(name, value)) << name;
        EXPECT_EQ(value, engine::Json(false)) << name;
    }
}

TEST(GuessCharacterRecord, FieldsWrittenByNameReachTheRecord) {
    engine::World world;
    auto& ficha = world.CreateObject("ficha1").AddComponent<fichaAtributos>();
    engine::FieldList fields = engine::FieldsOf(ficha);
    std::string error;
    ASSERT_TRUE(fields.Set("colorPiel", "negro", world, error)) << error;
    ASSERT_TRUE(fields.Set("tieneAccesorioPelo", true, world, error)) << error;
    ASSERT_TRUE(fields.Set("descartadaPorCPU", true, world, error)) << error;
    EXPECT_EQ(ficha.colorPiel, "negro");
    EXPECT_TRUE(ficha.tieneAccesorioPelo);
    EXPECT_TRUE(ficha.descartadaPorCPU);
    // A neighbouring flag that was not written keeps its default, so a write must reach the named
    // field alone.
    EXPECT_FALSE(ficha.tieneSombrero);
    // Text given to a bool field makes Set return false; "yes" is not accepted as true.
    EXPECT_FALSE(fields.Set("tieneGafas", "yes", world, error));
}

}  // namespace
}  // namespace guessing
