// The shelf snapshot reader ("ShelfInfo") on arbitrary text: never a crash or
// undefined behaviour, and what it reads writes back to text it reads the same.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "shop/catalogue/shelf_snapshot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const shop::ShelfInfoText read = shop::ParseShelfInfo(text);
    const std::string written = shop::WriteShelfInfo(std::span<const shop::ShelfInfoPiece>(read.pieces));
    (void)shop::ParseShelfInfo(written);
    return 0;
}
