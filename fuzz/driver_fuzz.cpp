// The driver's line handling: each input is a few request lines played on a
// world that lives across inputs (so that state built by one input meets the
// lines of the next), replaced by a fresh one every few hundred inputs.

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
    static int inputs = 0;
    if (!driver || ++inputs % kInputsPerWorld == 0)
        driver = std::make_unique<app::Driver>(app::DriverOptions{scenes::RegisterAll});
    fuzzing::RunDriverInput(*driver, std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
