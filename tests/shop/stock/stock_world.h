#pragma once
// A small shop for stock tests: the real product catalogue, the save manager on an in-memory store, the
// HUD objects the shelves and boxes use (named as in the shop scene), the popup service, the player with
// its box anchor, the price panel, templates for the box and a few products, and shelves built to order.
// Nothing else of the shop scene is there.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/pref_store.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/world_text.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/catalogue/product_data.h"
#include "shop/catalogue/product_manager.h"
#include "shop/progression/game_ui_manager.h"
#include "shop/progression/guide_mask.h"
#include "shop/stock/box.h"
#include "shop/stock/player_controller.h"
#include "shop/stock/player_state_manager.h"
#include "shop/stock/popup_text_manager.h"
#include "shop/stock/prefab_library.h"
#include "shop/stock/price_panel.h"
#include "shop/stock/price_tag.h"
#include "shop/stock/product.h"
#include "shop/stock/shelf.h"
#include "shop/stock/shelf_layer.h"
#include "shop/stock/shelf_manager.h"

namespace shop::test {

inline constexpr float kFrame = 1.0f / 60.0f;

// Runs routines for others, as the ordering computer runs the encasements.
class RoutineHost : public engine::Component {
    ENGINE_COMPONENT(RoutineHost)
};

class StockWorld : public ::testing::Test {
public:
    StockWorld() {
        // Shop services that register statically must start from none in every test.
        EXPECT_EQ(ProductManager::instance, nullptr);
        world.CreateObject("ProductManager").AddComponent<ProductManager>();
        // A finished tutorial, so that start-up keeps the store as the test sets it.
        world.prefs().SetInt("Guided", 1);

        engine::GameObject& canvas = world.CreateObjectWith<engine::RectTransform>("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvasT = &canvas.transform();
        for (const char* name : {"actionButton", "throwBoxButton", "openCardPackButton", "putInProductButton",
                                 "takeOutProductButton", "setPriceButton"})
            Ui(name).AddComponent<engine::Button>();
        Ui("objectInfoText").AddComponent<engine::Text>();
        Ui("shelfButtons");
        Ui("virtualJoystickCanvas");
        engine::GameObject& panel = Ui("setPriceCanvas");
        ui = &world.CreateObject("GameUIManager").AddComponent<GameUIManager>();

        engine::GameObject& popupGo =
            world.CreateObjectWith<engine::RectTransform>("PopupTextManager", canvasT);
        popups = &popupGo.AddComponent<PopupTextManager>();
        templates = &world.CreatePrefab("Templates");
        engine::GameObject& popupTemplate =
            world.CreateObjectWith<engine::RectTransform>("popupText", &templates->transform());
        popupTemplate.AddComponent<engine::Image>();
        world.CreateObjectWith<engine::RectTransform>("Text", &popupTemplate.transform())
            .AddComponent<engine::Text>();
        popups->popupTextPrefab = &popupTemplate;

        player = &world.CreateObject("PlayerStateManager").AddComponent<PlayerStateManager>();
        engine::GameObject& body = world.CreateObject("Player");
        body.transform().SetPosition({0, 0, -5});
        controller = &body.AddComponent<PlayerController>();
        controller->boxPoint = &world.CreateObject("boxPoint", &body.transform()).transform();
        controller->boxPoint->SetLocalPosition({0, 1, 0.6f});

        // The price panel, inside its (shown) canvas.
        priceManager = &panel.AddComponent<ProductPriceManager>();
        const auto label = [&](const char* name) {
            engine::GameObject& go = world.CreateObjectWith<engine::RectTransform>(name, &panel.transform());
            return &go.AddComponent<engine::Text>();
        };
        priceManager->productNameText = label("productNameText");
        priceManager->costText = label("costText");
        priceManager->marketPriceText = label("marketPriceText");
        priceManager->myPriceText = label("myPriceText");
        priceManager->profitText = label("profitText");
        priceManager->productImage =
            &world.CreateObjectWith<engine::RectTransform>("productImage", &panel.transform())
                 .AddComponent<engine::Image>();
        priceManager->myPriceSlider =
            &world.CreateObjectWith<engine::RectTransform>("myPriceSlider", &panel.transform())
                 .AddComponent<engine::Slider>();
        priceManager->Awake();  // fields set after creation: register the slider now
        priceManager->changeState = [this](int code) { stateCodes.push_back(code); };
        panel.SetActive(false);

        BoxTemplate();
        for (const char* kind : {"Cereal", "Flour", "Milk", "Cheese", "Cake", "CommonCardPack"})
            ProductTemplate(kind);

        engine::GameObject& managerGo = world.CreateObject("ShelfManager");
        managerGo.SetActive(false);
        shelfManager = &managerGo.AddComponent<ShelfManager>();

        prefsGo = &world.CreateObject("PlayerPrefsManager");
        prefsGo->SetActive(false);
        prefs = &prefsGo->AddComponent<PlayerPrefsManager>();
        prefs->participants.initShelves = [] {
            if (ShelfManager* m = ShelfManager::instance.get()) m->Init();
        };
    }

    ~StockWorld() override = default;

    // Activates the furniture manager and the save manager and runs the first frame: the owned shelves
    // are activated and the saved contents restored.
    void Open() {
        shelfManager->gameObject().SetActive(true);
        prefsGo->SetActive(true);
        world.Step(kFrame);
    }

    engine::GameObject& Ui(const char* name) {
        return world.CreateObjectWith<engine::RectTransform>(name, canvasT);
    }

    void BoxTemplate() {
        engine::GameObject& box = world.CreateObject("Box", &templates->transform());
        box.AddComponent<engine::Rigidbody>();
        auto& solid = box.AddComponent<engine::BoxCollider>();
        Box& component = box.AddComponent<Box>();
        component.objectType = ObjectType::Box;
        component.objectInfo = "箱子";
        component.boxCollider = &solid;
        for (int i = 0; i < Box::kCapacity; ++i) {
            engine::GameObject& point = world.CreateObject("point" + std::to_string(i), &box.transform());
            point.transform().SetLocalPosition({0.05f * float(i), 0.1f, 0});
            component.points.emplace_back(&point.transform());
        }
        PrefabLibrary::Of(world).Register(InteractableObject::kBoxPath, box);
    }

    void ProductTemplate(const char* kind) {
        engine::GameObject& go = world.CreateObject(kind, &templates->transform());
        go.AddComponent<Product>();
        PrefabLibrary::Of(world).Register(std::string(InteractableObject::kObjectPathPrefix) + kind, go);
    }

    // A shelf of `layers` layers with `points` placement points each, inactive until activated (Open, or
    // Activate), so that it registers as the shop would register it.
    Shelf& MakeShelf(std::string name, DepositType type, int layers, int points) {
        engine::GameObject& go = world.CreateObject(name);
        go.SetActive(false);
        Shelf& shelf = go.AddComponent<Shelf>();
        shelf.objectInfo = std::move(name);
        shelf.shelfType = type;
        for (int l = 0; l < layers; ++l) {
            engine::GameObject& layerGo = world.CreateObject("layer" + std::to_string(l), &go.transform());
            layerGo.transform().SetLocalPosition({0, float(l), 0});
            ShelfLayer& layer = layerGo.AddComponent<ShelfLayer>();
            layer.objectInfo = std::to_string(l + 1) + "层";
            for (int p = 0; p < points; ++p) {
                engine::GameObject& point =
                    world.CreateObject("point" + std::to_string(p), &layerGo.transform());
                point.transform().SetLocalPosition({0.2f * float(p), 0, 0});
                layer.productPoints.emplace_back(&point.transform());
            }
            engine::GameObject& tag = world.CreateObject("PriceTag", &layerGo.transform());
            tag.AddComponent<PriceTag>();
            tag.AddComponent<engine::WorldText>();
        }
        return shelf;
    }

    // A shelf that is active (registered) and started.
    Shelf& ActiveShelf(std::string name, DepositType type, int layers, int points) {
        Shelf& shelf = MakeShelf(std::move(name), type, layers, points);
        shelf.gameObject().SetActive(true);
        world.Step(kFrame);
        return shelf;
    }

    const ProductData& Record(ObjectType kind) const {
        const ProductData* d = ProductManager::instance->GetProductByType(kind);
        EXPECT_NE(d, nullptr);
        return *d;
    }

    // A box lying in the shop, filled with `count` items of `kind` (the encasement run to its end).
    Box& FilledBox(ObjectType kind, int count) {
        engine::GameObject& go =
            world.Instantiate(*PrefabLibrary::Of(world).Load(InteractableObject::kBoxPath));
        Box& box = *go.GetComponent<Box>();
        box.Init();
        host().StartRoutine(box.Encasement(Record(kind), count));
        world.Frames(Box::kEncasementFrames * count + 1);
        return box;
    }

    // Picks `box` up.
    Box& Carry(Box& box) {
        box.Action();
        return box;
    }

    // The object the ordering computer would run encasements on.
    engine::Component& host() {
        if (!host_) host_ = &world.CreateObject("PC").AddComponent<RoutineHost>();
        return *host_;
    }

    // Looks at `layer` (the camera's selection).
    void LookAt(ShelfLayer& layer) {
        if (ShelfLayer* old = player->currentShelfLayer.get(); old && old != &layer) old->selected(false);
        layer.selected(true);
    }

    // Every popup asked for since the last Popups(): the one on screen and those waiting. Reading them
    // lets the queue play out, so that the next call sees only new ones.
    std::vector<std::string> Popups() {
        std::vector<std::string> out;
        for (engine::Transform* child : popups->transform().children())
            if (child->gameObject().activeSelf())
                if (auto* text = child->gameObject().GetComponentInChildren<engine::Text>())
                    if (!text->text().empty()) out.push_back(text->text());
        for (const std::string& m : popups->messageQueue) out.push_back(m);
        popups->messageQueue.clear();
        for (engine::Transform* child : popups->transform().children()) {
            if (auto* text = child->gameObject().GetComponentInChildren<engine::Text>()) text->SetText("");
            engine::Tweens(world).KillTweensOf(&child->gameObject(), true);
        }
        world.Step(kFrame);
        return out;
    }

    std::string SavedShelfInfo() { return world.prefs().GetString("ShelfInfo"); }

    engine::Button& button(const char* name) {
        return *world.FindAllByName(name, true).front()->GetComponent<engine::Button>();
    }
    bool Enabled(const char* name) { return button(name).interactable(); }
    void Click(const char* name) { button(name).onClick().Invoke(); }
    std::string Description() {
        return world.FindAllByName("objectInfoText", true).front()->GetComponent<engine::Text>()->text();
    }
    engine::Color DescriptionColour() {
        return world.FindAllByName("objectInfoText", true).front()->GetComponent<engine::Text>()->color();
    }

    engine::World world;
    engine::Transform* canvasT = nullptr;
    engine::GameObject* templates = nullptr;
    GameUIManager* ui = nullptr;
    PopupTextManager* popups = nullptr;
    PlayerStateManager* player = nullptr;
    PlayerController* controller = nullptr;
    ProductPriceManager* priceManager = nullptr;
    ShelfManager* shelfManager = nullptr;
    engine::GameObject* prefsGo = nullptr;
    PlayerPrefsManager* prefs = nullptr;
    std::vector<int> stateCodes;

private:
    engine::Component* host_ = nullptr;
};

}  // namespace shop::test
