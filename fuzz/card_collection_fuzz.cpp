// The card collection reader on arbitrary text: never a crash or undefined
// behaviour.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shop/catalogue/card_collection_snapshot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const shop::CardCollectionText read = shop::ParseCardCollection(text);
    (void)shop::ParseCardCollection(shop::WriteCardCollection(read.cards));
    return 0;
}
