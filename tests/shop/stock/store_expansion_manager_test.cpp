// StoreExpansionManager: each step opens its own floor and removes its own barrier; Init opens the steps
// the save has bought, clamped to what the scene holds; one manager per world.

#include "shop/stock/store_expansion_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "shop/catalogue/player_prefs_manager.h"

namespace shop {
namespace {

// Builds a row of seven barrier and floor pairs, hands them to a manager and reads the outcome
// back as a string with one letter per step. The tests drive the manager through StoreExpansion or
// Init, then compare that string or look at the objects directly. The fixture keeps its own
// pointers to the objects in the manager's lists, so a test can empty a list entry and still
// inspect the object behind it.
class ExpansionFixture : public ::testing::Test {
protected:
    static constexpr int kSteps = 7;

    ExpansionFixture() {
        engine::GameObject& strips = world.CreateObject("storeExpansion");
        for (int k = 0; k < kSteps; ++k) {
            engine::GameObject& barrier =
                world.CreateObject("expansionLevels" + std::to_string(k), &strips.transform());
            engine::GameObject& floor =
                world.CreateObject("unExpansionLevels" + std::to_string(k), &strips.transform());
            // A closed step is a shown barrier over a hidden floor, so only the floor has to be
            // switched off here.
            floor.SetActive(false);
            barriers.push_back(&barrier);
            floors.push_back(&floor);
        }
        manager = &world.CreateObject("StoreExpansionManager").AddComponent<StoreExpansionManager>();
        for (int k = 0; k < kSteps; ++k) {
            // Index k in both lists belongs to step k + 1: StoreExpansion(3) acts on
            // expansionLevels2 and unExpansionLevels2.
            manager->expansionLevels.emplace_back(barriers[std::size_t(k)]);
            manager->unExpansionLevels.emplace_back(floors[std::size_t(k)]);
        }
    }

    // "o" for an opened step (floor shown, barrier gone), "c" for a closed one, anything else for a mix.
    std::string Steps() const {
        std::string out;
        for (int k = 0; k < kSteps; ++k) {
            const bool floor = floors[std::size_t(k)]->activeSelf();
            const bool barrier = barriers[std::size_t(k)]->activeSelf();
            // A half-opened step gives '?', which matches no expected string and so fails the
            // comparison.
            out += floor && !barrier ? 'o' : !floor && barrier ? 'c' : '?';
        }
        return out;
    }

    engine::World world;
    std::vector<engine::GameObject*> barriers, floors;
    StoreExpansionManager* manager = nullptr;
};

using StoreExpansionSteps = ExpansionFixture;

TEST_F(StoreExpansionSteps, EachStepOpensOnlyItsOwnStrip) {
    manager->StoreExpansion(1);
    EXPECT_EQ(Steps(), "occcccc");
    // Step 2 stays closed between two open ones, which shows that opening a step does not open
    // those before it.
    manager->StoreExpansion(3);
    EXPECT_EQ(Steps(), "ococccc");
    manager->StoreExpansion(7);
    EXPECT_EQ(Steps(), "ococcco");
}

TEST_F(StoreExpansionSteps, StepsOutsideTheListsChangeNothing) {
    // Steps count from 1 to kSteps, so 0 and 8 are the nearest values outside.
    for (int bad : {0, -1, 8}) manager->StoreExpansion(bad);
    EXPECT_EQ(Steps(), "ccccccc");
    EXPECT_TRUE(world.log().Contains("no expansion step 8"));
}

TEST_F(StoreExpansionSteps, InitOpensTheSavedCountClampedToTheScene) {
    struct Case {
        int count;
        const char* steps;
    };
    for (const Case& c : {Case{0, "ccccccc"}, Case{3, "ooocccc"}, Case{7, "ooooooo"}, Case{12, "ooooooo"}}) {
        SCOPED_TRACE(c.count);
        // The cases share one manager and scene. Without closing everything again, the steps
        // opened for 7 would let 12 pass whatever Init did.
        for (int k = 0; k < kSteps; ++k) {
            floors[std::size_t(k)]->SetActive(false);
            barriers[std::size_t(k)]->SetActive(true);
        }
        manager->Init(c.count);
        EXPECT_EQ(Steps(), c.steps);
    }
}

TEST_F(StoreExpansionSteps, InitReadsTheSaveManagersCount) {
    auto& save = world.CreateObject("GameManager").AddComponent<PlayerPrefsManager>();
    save.SetExpansionCount(2);
    manager->Init();
    EXPECT_EQ(Steps(), "ooccccc");
}

TEST_F(StoreExpansionSteps, MissingObjectsAreSkipped) {
    // Empties only the floor entry of step 2; its barrier must still go, while the floor object
    // stays hidden because the list no longer leads to it.
    manager->unExpansionLevels[1].Reset();
    manager->StoreExpansion(2);
    EXPECT_FALSE(barriers[1]->activeSelf());
    EXPECT_FALSE(floors[1]->activeSelf());
}

TEST_F(StoreExpansionSteps, ALaterManagerOfTheSameWorldRemovesItself) {
    EXPECT_EQ(StoreExpansionManager::instance.get(), manager);
    engine::GameObject& second = world.CreateObject("second");
    second.AddComponent<StoreExpansionManager>();
    world.Frames(1);
    EXPECT_EQ(StoreExpansionManager::instance.get(), manager);
    EXPECT_EQ(world.Find("second"), nullptr);
}

}  // namespace
}  // namespace shop
