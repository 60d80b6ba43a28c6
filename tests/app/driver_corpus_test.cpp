// The driver fuzz target's committed corpus, replayed through the ordinary
// (and the sanitizer) build: every input the fuzzer kept, and every finding
// added to the corpus, keeps getting an answer for each of its lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "app/driver/driver.h"
#include "driver_fuzz_input.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "scenes/scene_catalogue.h"

namespace app {
namespace {

TEST(DriverCorpus, EveryCommittedInputIsAnsweredLineByLine) {
    const std::filesystem::path dir = std::filesystem::path(DUOPACK_SOURCE_DIR) / "fuzz/corpus/driver";
    ASSERT_TRUE(std::filesystem::is_directory(dir));
    // One world across inputs, as the fuzz target keeps it.
    Driver driver{DriverOptions{scenes::RegisterAll}};
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().filename().string());
        fuzzing::RunDriverInput(driver, bytes);  // aborts on a response that is not one
        ++inputs;
    }
    EXPECT_GT(inputs, 0);
}

// The fuzz target's ration of scene work: a cheap scene reloaded often does
// not starve a big one, and the big one is loaded only as often as the
// credit of the inputs between pays for it.
TEST(DriverCorpus, TheFuzzBudgetRationsSceneLoadsWithoutLeavingAnyOut) {
    Driver driver{DriverOptions{scenes::RegisterAll}};
    fuzzing::WorldBudget budget;
    const int inputs = 400;
    std::map<std::string, int> loads;
    for (int i = 0; i < inputs; ++i) {
        const std::string scene = i % 2 ? "counter" : "room1";
        const uint64_t before = driver.world().sceneLoadCount();
        fuzzing::RunDriverInput(driver, "{\"cmd\":\"load\",\"scene\":\"" + scene + "\"}", &budget);
        if (driver.world().sceneLoadCount() > before) ++loads[scene];
    }
    // room1 has some 600 objects: unrationed, 200 loads of it.
    EXPECT_GE(loads["room1"], 2);
    EXPECT_LE(loads["room1"], 1 + inputs * fuzzing::WorldBudget::kCreditPerInput / 600);
    EXPECT_GE(loads["counter"], 10);
}

}  // namespace
}  // namespace app
