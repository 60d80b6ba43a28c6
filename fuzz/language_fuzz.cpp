// The shell's language file reader on arbitrary text: never a crash or
// undefined behaviour, and every key it read can be looked up.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/world.h"
#include "shell/localization_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::World world;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const shell::LocalizationManager m = shell::LocalizationManager::Parse(text, world);
    for (const auto* dic : {&m.dic1, &m.dic2})
        for (const auto& [key, value] : *dic)
            if (!m.Lookup(key) && !m.GetValue(key)) std::abort();
    world.log().Drain();
    return 0;
}
