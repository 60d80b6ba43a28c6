// Renderer material slots: outline append and drop over a subtree, shared
// versus own materials, and the reflected material list.

#include "platform/render/renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/render/material_library.h"
#include "platform/resources/resources.h"

namespace engine {
namespace {

// Built from the source folder set at compile time, so the tests do not depend on the working
// directory.
const std::filesystem::path kFixtureRoot = std::filesystem::path(DUOPACK_SOURCE_DIR) / "tests/data/assets";

// A world on the fixture assets with two library materials, held by references that the tests
// compare slots against.
class RenderMaterials : public ::testing::Test {
protected:
    RenderMaterials() {
        // The resources must be in place before the library is asked for materials, because the
        // names below are looked up under this root.
        world.SetResources(std::make_unique<Resources>(kFixtureRoot, world.log()));
        skin = MaterialLibrary::Of(world).Load("render/Skin");
        outline = MaterialLibrary::Of(world).Load("render/Outline");
    }
    // Creates an object whose renderer starts with one slot holding the shared skin; without a
    // parent it stands at the top level.
    Renderer& MakeRenderer(const char* name, Transform* parent = nullptr) {
        auto& r = world.CreateObject(name, parent).AddComponent<Renderer>();
        r.SetSharedMaterial(skin);
        return r;
    }
    // Lists the slots in order, with "-" for an empty one, so a whole renderer can be compared at
    // once.
    std::vector<std::string> Names(const Renderer& r) {
        std::vector<std::string> out;
        for (auto& m : r.sharedMaterials()) out.push_back(m ? m->name() : "-");
        return out;
    }
    World world;
    MaterialRef skin, outline;
};

TEST_F(RenderMaterials, OutlineIsAppendedAndDroppedOnEveryRendererOfASubtree) {
    ASSERT_TRUE(skin && outline);
    Renderer& shelf = MakeRenderer("shelf");
    Renderer& layer = MakeRenderer("layer", &shelf.transform());
    // Made without MakeRenderer, so it has no base material and the outline becomes its only slot.
    Renderer& bare = world.CreateObject("bare", &layer.transform()).AddComponent<Renderer>();

    // The search includes the object it starts from: shelf, layer and bare make three.
    auto renderers = shelf.gameObject().GetComponentsInChildren<Renderer>();
    ASSERT_EQ(renderers.size(), 3u);
    for (Renderer* r : renderers) r->AddMaterial(outline);
    EXPECT_EQ(Names(shelf), (std::vector<std::string>{"Skin", "Outline"}));
    EXPECT_EQ(Names(layer), (std::vector<std::string>{"Skin", "Outline"}));
    EXPECT_EQ(Names(bare), (std::vector<std::string>{"Outline"}));

    // Dropping only where more than one slot is left keeps the base material.
    for (Renderer* r : renderers)
        if (r->materialCount() > 1) r->RemoveLastMaterial();
    EXPECT_EQ(Names(shelf), (std::vector<std::string>{"Skin"}));
    EXPECT_EQ(Names(bare), (std::vector<std::string>{"Outline"}));
    // The first call removes the only slot, the second finds none and returns false. With no slots
    // left, material() gives null instead of making a copy.
    EXPECT_TRUE(bare.RemoveLastMaterial());
    EXPECT_FALSE(bare.RemoveLastMaterial());
    EXPECT_EQ(bare.material(), nullptr);
}

TEST_F(RenderMaterials, OwnMaterialChangesStayOnOneRendererSharedOnesShowEverywhere) {
    Renderer& a = MakeRenderer("a");
    Renderer& b = MakeRenderer("b");

    // The first call to material() puts a private copy into the slot; later calls return that same
    // copy. The red colour therefore stays off b and off the library's skin.
    MaterialInstance* own = a.material();
    own->SetColor(Color::Red());
    EXPECT_EQ(own->name(), "Skin (Instance)");
    EXPECT_EQ(a.material(), own) << "made once";
    EXPECT_EQ(b.sharedMaterial()->color(), Color::White());
    EXPECT_EQ(skin->color(), Color::White());

    // sharedMaterial() hands out the library's own object, so this change shows on the next Load
    // of the same path. The copy was made earlier and keeps the old texture.
    b.sharedMaterial()->SetMainTexture("Skin02");
    EXPECT_EQ(MaterialLibrary::Of(world).Load("render/Skin")->mainTexture(), "Skin02");
    EXPECT_EQ(own->mainTexture(), "Skin01") << "the own copy is independent";

    // A copy of the object shares a's materials but owns none of them.
    Renderer& copy = *world.Instantiate(a.gameObject()).GetComponent<Renderer>();
    // This check must come before material(), which gives the new object a copy of its own and
    // replaces what it shares.
    EXPECT_EQ(copy.sharedMaterial(), own);
    EXPECT_NE(copy.material(), own);

    a.SetSharedMaterial(skin);
    EXPECT_EQ(a.sharedMaterial(), skin.get()) << "a replaced slot is shared again";
    // Setting the slot ended the private copy's use, so this call copies again from the skin,
    // which is still white.
    MaterialInstance* fresh = a.material();
    EXPECT_NE(fresh, skin.get());
    EXPECT_EQ(fresh->color(), Color::White()) << "copied from the shared skin, not from the old own copy";
}

TEST_F(RenderMaterials, MaterialListFieldReadsNamesAndWritesPaths) {
    Renderer& r = MakeRenderer("r");
    FieldList fields = FieldsOf(r);
    // The field is written with resource paths but read back as material names: "render/Outline"
    // goes in and "Outline" comes out.
    std::string error;
    ASSERT_TRUE(fields.Set("materials", Json::array({"render/Outline", "render/Skin"}), world, error))
        << error;
    EXPECT_EQ(r.sharedMaterials()[0], outline);
    Json value;
    ASSERT_TRUE(fields.Get("materials", value));
    EXPECT_EQ(value, Json::array({"Outline", "Skin"}));
    // One path that cannot be loaded rejects the whole list, so both slots from the write above
    // are still there.
    EXPECT_FALSE(fields.Set("materials", Json::array({"render/Nope"}), world, error));
    EXPECT_EQ(r.materialCount(), 2u) << "a failed write changes nothing";
}

}  // namespace
}  // namespace engine
