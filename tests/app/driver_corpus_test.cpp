// The driver fuzz target's committed corpus, replayed through the ordinary
// (and the sanitizer) build: every input the fuzzer kept, and every finding
// added to the corpus, keeps getting an answer for each of its lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/driver/driver.h"
#include "driver_fuzz_input.h"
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

}  // namespace
}  // namespace app
