// The driver's line handling: each input is a few request lines played on a
// world that lives across inputs (so that state built by one input meets the
// lines of the next), replaced by a fresh one every few hundred inputs and
// after a "quit". Scene loads are rationed (driver_fuzz_input.h), so that
// most inputs cost a fraction of a millisecond.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "app/driver/driver.h"
#include "driver_fuzz_input.h"
#include "scenes/scene_catalogue.h"

namespace {
constexpr int kInputsPerWorld = 500;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::unique_ptr<app::Driver> driver;
    static fuzzing::WorldBudget budget;
    static int inputs = 0;
    if (!driver || driver->quitRequested() || ++inputs % kInputsPerWorld == 0) {
        driver = std::make_unique<app::Driver>(app::DriverOptions{scenes::RegisterAll});
        budget.NewWorld();
    }
    fuzzing::RunDriverInput(*driver, std::string_view(reinterpret_cast<const char*>(data), size), &budget);
    return 0;
}
