#pragma once
// Scratch asset folders for catalogue tests: each test writes only the assets
// it needs below a fresh root and reads them through a world of its own.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/resources/resources.h"
#include "shop/catalogue/card_manager.h"
#include "shop/catalogue/product_manager.h"

namespace shop::test {

// Complete records with every member the asset requires.
inline engine::Json ProductRecord(std::string_view kind, double cost = 1, double market = 2) {
    return {{"shelfType", "Normal"},  {"objectType", kind},    {"productName", std::string(kind) + " name"},
            {"cost", cost},           {"marketPrice", market}, {"quantityABox", 10},
            {"priceAbox", cost * 10}, {"productImage", ""},    {"productPrefab", ""}};
}
inline engine::Json CardRecord(std::string_view type, double basePrice = 1) {
    return {{"cardName", type},       {"cardType", type},         {"cardAttributeType", "Fire"},
            {"basePrice", basePrice}, {"marketPrice", basePrice}, {"cardImage", ""},
            {"factionPanelImage", ""}};
}
inline engine::Json ShelfRecord(std::string_view type, double price = 100) {
    return {{"shelfType", type},
            {"shelfName", std::string(type) + " name"},
            {"price", price},
            {"shelfImage", ""}};
}

inline std::vector<std::string> LinesAt(engine::World& w, engine::LogLevel level) {
    std::vector<std::string> out;
    for (const auto& line : w.log().Pending())
        if (line.level == level) out.push_back(line.text);
    return out;
}

class CatalogueScratch : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::temp_directory_path() / ("duopack-catalogue-" + std::to_string(::getpid()) +
                                                         "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "M62/Data");
        // A service left registered by an earlier test would turn every new one into a duplicate.
        ASSERT_EQ(ProductManager::instance, nullptr);
        ASSERT_EQ(CardManager::instance, nullptr);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // Writes "M62/Data/<name>.json" from a text or a document.
    void WriteText(std::string_view name, const std::string& text) const {
        std::ofstream(root / "M62/Data" / (std::string(name) + ".json")) << text;
    }
    void Write(std::string_view name, const engine::Json& doc) const { WriteText(name, doc.dump()); }

    std::unique_ptr<engine::World> NewWorld() const {
        auto w = std::make_unique<engine::World>();
        w->SetResources(std::make_unique<engine::Resources>(root, w->log()));
        return w;
    }

    std::filesystem::path root;
};

}  // namespace shop::test
