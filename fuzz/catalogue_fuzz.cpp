// The catalogue readers (products, cards, shelves) on an arbitrary data asset:
// the bytes are written as each of the three assets under a scratch folder and
// read as the game reads them. Never a crash or undefined behaviour.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log/log.h"
#include "platform/resources/resources.h"
#include "shop/catalogue/card_data.h"
#include "shop/catalogue/product_data.h"
#include "shop/catalogue/shelf_data.h"

namespace {

std::filesystem::path Root() {
    static const std::filesystem::path root = [] {
        auto p = std::filesystem::temp_directory_path() / ("duopack-fuzz-catalogue-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p / "M62/Data");
        return p;
    }();
    return root;
}

void Write(std::string_view path, const uint8_t* data, size_t size) {
    std::ofstream(Root() / (std::string(path) + ".json"), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Write(shop::ProductDataManager::kResourcePath, data, size);
    Write(shop::CardDataManager::kResourcePath, data, size);
    Write(shop::ShelfDataManager::kResourcePath, data, size);
    engine::Log log;
    engine::Resources resources(Root(), log);
    (void)shop::ProductDataManager::Load(resources, log);
    (void)shop::CardDataManager::Load(resources, log);
    (void)shop::ShelfDataManager::Load(resources, log);
    return 0;
}
