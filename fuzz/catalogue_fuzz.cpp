// The catalogue readers (products, cards, shelves) on an arbitrary data asset,
// held in an in-memory asset root and read as the game reads it. Never a crash
// or undefined behaviour.
//
// Each input is read by the reader whose record list it names (the first of
// the three list names found in it), else by the product reader: what happens
// before a list is found is one piece of code shared by all three, so reading
// every input three times would only parse the same JSON three times.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/log/log.h"
#include "platform/resources/resources.h"
#include "shop/catalogue/card_data.h"
#include "shop/catalogue/product_data.h"
#include "shop/catalogue/shelf_data.h"

namespace {

enum class Reader { Products, Cards, Shelves };

Reader ReaderFor(std::string_view bytes) {
    constexpr std::array<std::pair<std::string_view, Reader>, 3> lists{{
        {"\"productDataList\"", Reader::Products},
        {"\"cardDatas\"", Reader::Cards},
        {"\"shelfDataList\"", Reader::Shelves},
    }};
    std::size_t first = std::string_view::npos;
    Reader reader = Reader::Products;
    for (const auto& [name, r] : lists)
        if (const std::size_t at = bytes.find(name); at < first) first = at, reader = r;
    return reader;
}

std::string_view PathOf(Reader reader) {
    switch (reader) {
        case Reader::Cards:
            return shop::CardDataManager::kResourcePath;
        case Reader::Shelves:
            return shop::ShelfDataManager::kResourcePath;
        case Reader::Products:
            break;
    }
    return shop::ProductDataManager::kResourcePath;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Reader reader = ReaderFor(bytes);
    engine::Log log;
    engine::Resources resources(
        engine::ResourceFiles{{std::string(PathOf(reader)) + ".json", std::string(bytes)}}, log);
    switch (reader) {
        case Reader::Products:
            (void)shop::ProductDataManager::Load(resources, log);
            break;
        case Reader::Cards:
            (void)shop::CardDataManager::Load(resources, log);
            break;
        case Reader::Shelves:
            (void)shop::ShelfDataManager::Load(resources, log);
            break;
    }
    return 0;
}
