#pragma once
// A small shop for the ordering computer's tests: catalogues written to a scratch asset folder (goods
// with prices that expose float totals, every furniture kind), the save manager, the furniture manager
// with enough inactive pieces of every kind, the floor's enlargement steps, the popup service, the box
// and product templates, and the computer with its stock point. Rows are added by the tests.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/resources/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/catalogue/product_manager.h"
#include "shop/progression/task_manager.h"
#include "shop/stock/box.h"
#include "shop/stock/pc.h"
#include "shop/stock/popup_text_manager.h"
#include "shop/stock/prefab_library.h"
#include "shop/stock/product.h"
#include "shop/stock/shelf_manager.h"
#include "shop/stock/store_expansion_manager.h"

namespace shop::test {

class PcShop : public ::testing::Test {
protected:
    static constexpr int kExpansionSteps = 7;

    void SetUp() override {
        ASSERT_EQ(ProductManager::instance, nullptr);
        ASSERT_FALSE(ShelfManager::instance);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::temp_directory_path() / ("duopack-pc-" + std::to_string(::getpid()) + "-" +
                                                         info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "M62/Data");
        WriteCatalogues();

        world = std::make_unique<engine::World>();
        world->SetResources(std::make_unique<engine::Resources>(root, world->log()));
        engine::World& w = *world;

        w.CreateObject("ProductManager").AddComponent<ProductManager>();
        save = &w.CreateObject("GameManager").AddComponent<PlayerPrefsManager>();
        BuildFurniture();
        BuildFloor();
        BuildUi();
        BuildTemplates();
        engine::GameObject& taskObject = w.CreateObject("TaskManager");
        taskObject.SetActive(false);
        tasks = &taskObject.AddComponent<TaskManager>();
        tasks->randomTasks.clear();
        taskObject.SetActive(true);
        ActiveTask(TaskName::采购1个商品);

        engine::GameObject& stock = w.CreateObject("stockPoint");
        stock.transform().SetPosition({4, 0, -2});
        stock.transform().SetEulerAngles({0, 90, 0});
        stockPoint = &stock.transform();
        engine::GameObject& desk = w.CreateObject("PC");
        desk.transform().SetPosition({-3, 0, 5});
        pc = &desk.AddComponent<PC>();
        pc->stockPoint = stockPoint;
        w.Frames(1);
        // A fresh save starts with these; the tests set what they need.
        save->SetMoney(0);
        w.log().Drain();
    }

    void TearDown() override {
        world.reset();
        std::filesystem::remove_all(root);
    }

    // Goods: Cereal 25 a box of 12, Milk 12.35 a box of 6 (fridge), Water 1.1 a box of 24. Every
    // furniture kind has a record; the prices differ per kind.
    void WriteCatalogues() const {
        auto product = [](std::string_view kind, std::string_view shelf, double priceAbox, int perBox) {
            return engine::Json{{"shelfType", shelf},
                                {"objectType", kind},
                                {"productName", std::string(kind) + "名"},
                                {"cost", 1},
                                {"marketPrice", 2},
                                {"quantityABox", perBox},
                                {"priceAbox", priceAbox},
                                {"productImage", "M62/Sprites/" + std::string(kind)},
                                {"productPrefab", "M62/InteractableObject/" + std::string(kind)}};
        };
        engine::Json products = {{"productDataList",
                                  {product("Cereal", "Normal", 25, 12), product("Milk", "Fridge", 12.35, 6),
                                   product("Water", "Normal", 1.1, 24)}}};
        engine::Json shelves = {{"shelfDataList", engine::Json::array()}};
        const std::pair<const char*, double> kinds[] = {
            {"Shelf", 120},   {"ShelfDouble", 200}, {"Fridge", 300}, {"FridgeDouble", 450},
            {"Freezer", 350}, {"CardShelf", 150},   {"Table", 500}};
        for (const auto& [kind, price] : kinds)
            shelves["shelfDataList"].push_back({{"shelfType", kind},
                                                {"shelfName", std::string(kind) + "名"},
                                                {"price", price},
                                                {"shelfImage", "M62/Sprites/" + std::string(kind)}});
        std::ofstream(root / "M62/Data/ProductDataManager.json") << products.dump();
        std::ofstream(root / "M62/Data/ShelfDataManager.json") << shelves.dump();
    }

    // Nine inactive pieces of every kind, more than any limit table asks for.
    void BuildFurniture() {
        engine::World& w = *world;
        shelfManager = &w.CreateObject("ShelfManager").AddComponent<ShelfManager>();
        engine::GameObject& furniture = w.CreateObject("Furniture");
        for (int t = 0; t <= int(ShelfType::Table); ++t) {
            const auto type = ShelfType(t);
            for (int i = 0; i < 9; ++i) {
                engine::GameObject& piece = w.CreateObject(
                    "piece" + std::to_string(t) + "_" + std::to_string(i), &furniture.transform());
                piece.SetActive(false);
                shelfManager->ListOf(type).emplace_back(&piece);
            }
        }
    }

    void BuildFloor() {
        engine::World& w = *world;
        expansion = &w.CreateObject("storeExpansion").AddComponent<StoreExpansionManager>();
        for (int k = 0; k < kExpansionSteps; ++k) {
            engine::GameObject& barrier =
                w.CreateObject("expansionLevels" + std::to_string(k), &expansion->transform());
            engine::GameObject& floor =
                w.CreateObject("unExpansionLevels" + std::to_string(k), &expansion->transform());
            floor.SetActive(false);
            expansion->expansionLevels.emplace_back(&barrier);
            expansion->unExpansionLevels.emplace_back(&floor);
        }
    }

    void BuildUi() {
        engine::World& w = *world;
        engine::GameObject& canvas = w.CreateObjectWith<engine::RectTransform>("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvasTransform = &canvas.transform();
        popups = &w.CreateObjectWith<engine::RectTransform>("PopupTextManager", &canvas.transform())
                      .AddComponent<PopupTextManager>();
        // The screen starts hidden, as in the shop; rows wake when it first opens.
        pcCanvas = &w.CreateObjectWith<engine::RectTransform>("pcCanvas", &canvas.transform());
        pcCanvas->SetActive(false);
    }

    void BuildTemplates() {
        engine::World& w = *world;
        engine::GameObject& templates = w.CreatePrefab("Templates");
        engine::GameObject& popup =
            w.CreateObjectWith<engine::RectTransform>("popupText", &templates.transform());
        popup.AddComponent<engine::Image>();
        w.CreateObjectWith<engine::RectTransform>("Text", &popup.transform()).AddComponent<engine::Text>();
        popups->popupTextPrefab = &popup;

        engine::GameObject& box = w.CreateObject("Box", &templates.transform());
        Box& boxComponent = box.AddComponent<Box>();
        for (int i = 0; i < Box::kCapacity; ++i) {
            engine::GameObject& anchor = w.CreateObject("point" + std::to_string(i), &box.transform());
            anchor.transform().SetLocalPosition({0.05f * float(i % 5), 0.1f * float(i / 5), 0});
            boxComponent.points.emplace_back(&anchor.transform());
        }
        PrefabLibrary::Of(w).Register(InteractableObject::kBoxPath, box);
        for (const char* kind : {"Cereal", "Milk", "Water"}) {
            engine::GameObject& item = w.CreateObject(kind, &templates.transform());
            item.AddComponent<Product>();
            PrefabLibrary::Of(w).Register(std::string("M62/InteractableObject/") + kind, item);
        }
    }

    // Makes `name` the only task, far from done, so that the reports for it can be read off its progress
    // (the task manager counts only the active task).
    void ActiveTask(TaskName name) {
        tasks->fixedTasks = {Task{name, 1000, 0, 0, "fixed_0"}};
        tasks->currentFixedTaskIndex = 0;
    }
    [[nodiscard]] int TaskProgress() const { return tasks->currentFixedTask()->currentAmount; }

    // A text label under the screen, named after the row field it stands for.
    engine::Ref<engine::Text> Label(engine::GameObject& row, const char* name) {
        return &world->CreateObjectWith<engine::RectTransform>(name, &row.transform())
                    .AddComponent<engine::Text>();
    }
    engine::GameObject& Row(const char* name) {
        return world->CreateObjectWith<engine::RectTransform>(name, &pcCanvas->transform());
    }

    // Opens and closes the screen as the seat does; rows refresh when it opens.
    void OpenScreen() {
        pcCanvas->SetActive(true);
        world->Frames(1);
    }
    void CloseScreen() { pcCanvas->SetActive(false); }

    // Texts of the screen popups showing or waiting, in order.
    std::vector<std::string> Popups() const {
        std::vector<std::string> out;
        for (engine::Transform* child : popups->transform().children())
            if (child->gameObject().activeSelf())
                out.push_back(child->gameObject().GetComponentInChildren<engine::Text>(true)->text());
        out.insert(out.end(), popups->messageQueue.begin(), popups->messageQueue.end());
        return out;
    }

    // The delivered boxes in the scene, in spawn order.
    std::vector<Box*> Boxes() const {
        std::vector<Box*> out;
        for (Box* box : world->FindObjectsOfType<Box>())
            if (!box->gameObject().destroyRequested()) out.push_back(box);
        return out;
    }

    std::filesystem::path root;
    std::unique_ptr<engine::World> world;
    PlayerPrefsManager* save = nullptr;
    ShelfManager* shelfManager = nullptr;
    StoreExpansionManager* expansion = nullptr;
    PopupTextManager* popups = nullptr;
    engine::Transform* canvasTransform = nullptr;
    engine::GameObject* pcCanvas = nullptr;
    engine::Transform* stockPoint = nullptr;
    PC* pc = nullptr;
    TaskManager* tasks = nullptr;
};

}  // namespace shop::test
