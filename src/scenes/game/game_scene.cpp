/*
 * Assembles the shop scene in one pass, with BuildGameScene at its centre. Helpers first create
 * the world objects, the player, the fixtures and the prefab templates, and hand them back as
 * small structs of raw pointers. BuildGameScene then adds the manager components and copies those
 * pointers into their fields. Components that need each other are joined by callbacks that test a
 * Ref or a static instance when called, so most of them hold no direct pointer to one another. The
 * order of the calls matters: builders take objects made by earlier ones, and the click sounds are
 * wired last.
 */
#include "scenes/game/game_scene.h"

#include <string>

#include "platform/animation/animator.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/lighting/light.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/common/interface_blocks.h"
#include "scenes/common/shell_calls.h"
#include "scenes/game/game_hud.h"
#include "scenes/game/game_layout.h"
#include "scenes/game/game_parts.h"
#include "shell/host/constant.h"
#include "shop/catalogue/card_manager.h"
#include "shop/catalogue/enum_identifier.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/catalogue/product_manager.h"
#include "shop/catalogue/shop_enums.h"
#include "shop/floor/board.h"
#include "shop/floor/checkout_money.h"
#include "shop/floor/game_manager.h"
#include "shop/floor/level_manager.h"
#include "shop/floor/npc_controller.h"
#include "shop/floor/point_movement_manager.h"
#include "shop/floor/pool_mgr.h"
#include "shop/floor/time_manager.h"
#include "shop/progression/audio_manager.h"
#include "shop/progression/card_pack.h"
#include "shop/progression/game_canvas_manager.h"
#include "shop/progression/game_ui_manager.h"
#include "shop/progression/guide_mask.h"
#include "shop/progression/setting_manager.h"
#include "shop/progression/task_manager.h"
#include "shop/progression/walk_audio.h"
#include "shop/stock/box.h"
#include "shop/stock/camera_manager.h"
#include "shop/stock/player_controller.h"
#include "shop/stock/player_state_manager.h"
#include "shop/stock/popup_text_manager.h"
#include "shop/stock/prefab_library.h"
#include "shop/stock/price_panel.h"
#include "shop/stock/product.h"
#include "shop/stock/shelf_manager.h"
#include "shop/stock/store_expansion_manager.h"
#include "shop/stock/virtual_joystick.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vec3;
using namespace scenes::game;
using scenes::blocks::Wire;

// Handles to the templates made by BuildTemplates, valid as long as the prefab tree under `root`
// stands. BuildGameScene passes them on to the game manager, the popup manager and the prefab
// library. Product templates have no field here because ProductTemplates registers them itself.
struct Templates {
    GameObject* root = nullptr;
    GameObject* customer = nullptr;
    // Ordered by value: index 0 is the 1 note and index 4 the 50 note. BuildTemplates fills the
    // array in that order and BuildGameScene reads it back by fixed index, so both must change
    // together.
    GameObject* dollar[5] = {};
    GameObject* bankCard = nullptr;
    GameObject* cards = nullptr;
    GameObject* popupText = nullptr;
    GameObject* popupTextContinue = nullptr;
    GameObject* npcTips = nullptr;
    GameObject* box = nullptr;
};

// A delivered box: a falling body with 20 item anchors in a 5 x 4 grid, two layers of 10.
GameObject& BoxTemplate(engine::World& w, Transform& parent) {
    GameObject& go = w.CreateObject("Box", &parent);
    go.SetLayer(kInteractableLayer);
    // The solid body, which lets the box rest on the floor or on another box. The trigger added
    // next is 0.04 larger in each dimension, so it reaches 0.02 beyond every face and overlaps a
    // neighbour slightly before the solid faces touch.
    auto& collider = go.AddComponent<engine::BoxCollider>();
    collider.size = {0.6f, 0.4f, 0.4f};
    auto& trigger = go.AddComponent<engine::BoxCollider>();
    trigger.size = {0.64f, 0.44f, 0.44f};
    trigger.isTrigger = true;
    go.AddComponent<engine::Rigidbody>().mass = 2;
    auto& box = go.AddComponent<shop::Box>();
    // The box is given the solid collider explicitly. Two BoxColliders sit on this object, so a
    // lookup by type alone would not say which one is meant.
    box.boxCollider = &collider;
    box.objectInfo = "箱子";
    GameObject& anchors = w.CreateObject("points", &go.transform());
    for (int i = 0; i < shop::Box::kCapacity; ++i) {
        GameObject& point = w.CreateObject(std::to_string(i), &anchors.transform());
        // The index runs along x first, then z, then up. Index 17 gives column 2, row 1, level 1,
        // which is the local position (0, 0.08, 0.08). A capacity above 20 would start a third
        // level at y 0.28, above the collider's top at 0.2.
        const int column = i % 5, row = (i / 5) % 2, level = i / 10;
        point.transform().SetLocalPosition(
            {-0.24f + 0.12f * float(column), -0.12f + 0.2f * float(level), -0.08f + 0.16f * float(row)});
        // Anchors are appended in index order, so points[i] is the child named i and the lower
        // layer comes before the upper one.
        box.points.emplace_back(&point.transform());
    }
    return go;
}

// One template per sellable kind, registered under its catalogue record's productPrefab path: an item on
// the interactable layer (the till scans it by a tap).
void ProductTemplates(engine::World& w, Transform& parent) {
    const auto catalogue = shop::ProductDataManager::Load(w.resources(), w.log());
    // Without a catalogue no product template is registered, but the rest of the scene is still
    // built.
    if (!catalogue) return;
    GameObject& products = w.CreateObject("Products", &parent);
    for (const shop::ProductData& data : catalogue->productDataList) {
        // The single card has a template of its own (BuildCards).
        if (data.objectType == shop::ObjectType::Card) continue;
        // Named after the identifier of its kind, while the lookup key is the record's prefab path
        // registered below; the two need not match.
        GameObject& go =
            w.CreateObject(std::string(shop::IdentifierOf(data.objectType)), &products.transform());
        go.SetLayer(kInteractableLayer);
        go.AddComponent<engine::BoxCollider>().size = {0.1f, 0.2f, 0.1f};
        // Card packs get the derived CardPack component and the other kinds a plain Product. Both
        // are then handled as Product&, so the kind is set the same way for either.
        shop::Product& product = shop::IsCardPack(data.objectType)
                                     ? static_cast<shop::Product&>(go.AddComponent<shop::CardPack>())
                                     : go.AddComponent<shop::Product>();
        product.objectType = data.objectType;
        shop::PrefabLibrary::Of(w).Register(data.productPrefab, go);
    }
}

// Builds a coloured 600 x 90 panel with one centred label as its child and returns the panel. The
// popups and the customer's speech bubble share it; a caller that needs it in the world adds a
// canvas and a scale to the result.
GameObject& UiTemplate(engine::World& w, const char* name, Transform& parent, engine::Color color) {
    GameObject& root = w.CreateObjectWith<engine::RectTransform>(name, &parent);
    static_cast<engine::RectTransform&>(root.transform()).SetSizeDelta({600, 90});
    root.AddComponent<engine::Image>().SetColor(color);
    GameObject& label = w.CreateObjectWith<engine::RectTransform>("Text", &root.transform());
    auto& text = label.AddComponent<engine::Text>();
    text.SetFontSize(40);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    // The label is left out of pointer hits, so a tap on the words goes to whatever lies beneath
    // them.
    text.SetRaycastTarget(false);
    return root;
}

// A small object a customer holds out or a pool hands out: a box collider on the interactable layer so
// that the till can be tapped through it.
GameObject& PropTemplate(engine::World& w, std::string name, Transform& parent, Vec3 size) {
    GameObject& go = w.CreateObject(std::move(name), &parent);
    go.SetLayer(kInteractableLayer);
    go.AddComponent<engine::BoxCollider>().size = size;
    return go;
}

// Creates every template below one prefab root, so that a single transform is enough to add more
// later: BuildCards receives the same root. The product templates are only registered by path and
// do not appear in the result.
Templates BuildTemplates(engine::World& w) {
    Templates t;
    t.root = &w.CreatePrefab("Templates");
    Transform& root = t.root->transform();

    // The customer: a walking character with its animator, its hand and its footsteps.
    GameObject& customer = w.CreateObject("Customer", &root);
    customer.SetTag("NPC");
    auto& body = customer.AddComponent<engine::CapsuleCollider>();
    // Half the height of 1.8, which puts the capsule's bottom at the object's origin, so a
    // customer placed at y = 0 stands on the ground.
    body.center = {0, 0.9f, 0};
    body.radius = 0.3f;
    body.height = 1.8f;
    // As a trigger the capsule reports overlaps without pushing anything away; the customer is
    // moved by its navigation agent.
    body.isTrigger = true;
    auto& agent = customer.AddComponent<engine::NavMeshAgent>();
    agent.speed = 1.5f;
    agent.radius = 0.3f;
    customer.AddComponent<engine::Animator>().SetController("M62/Animator/Customer");
    GameObject& hand = w.CreateObject("rightHand", &customer.transform());
    hand.transform().SetLocalPosition({0.35f, 1.1f, 0.3f});
    customer.AddComponent<shop::NPCController>().rightHand = &hand.transform();
    // Keeps a newly spawned customer silent until something starts its source.
    customer.AddComponent<engine::AudioSource>().SetPlayOnAwake(false);
    customer.AddComponent<shop::WalkAudio>();
    t.customer = &customer;

    // The same order as Templates::dollar. The name becomes the object's name, and the loop below
    // relies on there being exactly five.
    const char* notes[] = {"dollar1", "dollar5", "dollar10", "dollar20", "dollar50"};
    for (int i = 0; i < 5; ++i) {
        t.dollar[i] = &PropTemplate(w, notes[i], root, {0.15f, 0.01f, 0.07f});
        t.dollar[i]->AddComponent<shop::Money>().objectInfo = "现金";
    }
    t.bankCard = &PropTemplate(w, "bankCard", root, {0.085f, 0.005f, 0.054f});
    auto& card = t.bankCard->AddComponent<shop::Money>();
    // Notes and the bank card carry the same Money component; this flag is what tells them apart.
    card.isBankCard = true;
    card.objectInfo = "银行卡";
    // Gets only the collider and the layer, with no Money component, unlike the notes and the bank
    // card above.
    t.cards = &PropTemplate(w, "cards", root, {0.07f, 0.02f, 0.1f});

    t.popupText = &UiTemplate(w, "popupText", root, {0.1f, 0.1f, 0.1f, 0.85f});
    t.popupTextContinue = &UiTemplate(w, "popupTextContinue", root, {0.1f, 0.2f, 0.4f, 0.9f});
    // The customer's speech bubble: a small world-space panel.
    GameObject& tips = UiTemplate(w, "NPCTips", root, {1, 1, 1, 0.9f});
    tips.AddComponent<engine::Canvas>().SetRenderMode(engine::CanvasRenderMode::WorldSpace);
    // Turns interface units into metres: the 600 x 90 panel becomes 2.4 m wide and 0.36 m high.
    tips.transform().SetLocalScale({0.004f, 0.004f, 0.004f});
    t.npcTips = &tips;
    t.box = &BoxTemplate(w, root);
    ProductTemplates(w, root);
    return t;
}

// Three nested objects: the camera is a child of the body and the box point a child of the camera.
// Turning the body turns all three, while tilting the camera moves the carried box but leaves the
// body upright.
struct Player {
    GameObject* body = nullptr;
    GameObject* camera = nullptr;
    GameObject* boxPoint = nullptr;
};

// Creates the player's objects with only the platform's own components. The shop's components for
// walking and for the view are added by BuildGameScene.
Player BuildPlayer(engine::World& w) {
    Player p;
    GameObject& body = w.CreateObject("Player");
    body.SetTag("Player");
    body.transform().SetPosition(kPlayerStart);
    body.transform().SetEulerAngles({0, 270, 0});
    auto& mover = body.AddComponent<engine::CharacterController>();
    // Half the height again, so the body's origin is at its feet and the camera's local height is
    // the eye height above the floor.
    mover.center = {0, 0.9f, 0};
    mover.radius = 0.3f;
    mover.height = 1.8f;
    GameObject& camera = w.CreateObject("playerCamera", &body.transform());
    camera.SetTag("MainCamera");
    camera.transform().SetLocalPosition({0, kEyeHeight, 0});
    camera.AddComponent<engine::Camera>();
    camera.AddComponent<engine::AudioListener>();
    // Where a carried box sits: in front of the eyes, a little low.
    GameObject& boxPoint = w.CreateObject("boxPoint", &camera.transform());
    // Relative to the camera: looking level from a height of 1.6, the box is held at 1.15 above
    // the floor and 0.8 ahead.
    boxPoint.transform().SetLocalPosition({0, -0.45f, 0.8f});
    p.body = &body;
    p.camera = &camera;
    p.boxPoint = &boxPoint;
    return p;
}

// The till counter, the ordering computer's desk and the open/closed sign.
struct Fixtures {
    GameObject* counter = nullptr;
    GameObject* pc = nullptr;
    GameObject* board = nullptr;
};

// Creates the bare objects with their colliders. What they do is added later: BuildTill and
// BuildComputer take the counter and the desk, and the sign gets its Board component in
// BuildGameScene.
Fixtures BuildFixtures(engine::World& w) {
    Fixtures f;
    GameObject& counter = StaticBox(w, "Counter", kCounter, kCounterSize, Nav::Obstacle);
    // The selection ray only meets this layer, so without it the player could not pick the
    // counter. The desk and the sign need it for the same reason.
    counter.SetLayer(kInteractableLayer);
    f.counter = &counter;
    // The desk with its screen on top: taller than the eyes, so the player selects it looking straight on.
    GameObject& pc = StaticBox(w, "PC", kPC, {1.4f, 1.8f, 0.8f}, Nav::Obstacle);
    pc.SetLayer(kInteractableLayer);
    f.pc = &pc;
    // A plain object rather than a StaticBox, so the sign adds nothing to the navigation mesh. The
    // quarter turn below lays its 0.05 thickness along x, flat against the west wall.
    GameObject& board = w.CreateObject("Board");
    board.transform().SetPosition(kBoard);
    board.transform().SetEulerAngles({0, 90, 0});
    board.SetLayer(kInteractableLayer);
    board.AddComponent<engine::BoxCollider>().size = {0.8f, 0.5f, 0.05f};
    f.board = &board;
    return f;
}

}  // namespace

// Builds the objects first and connects them afterwards. Most callbacks capture a Ref or look up a
// static instance and test it when called, falling back to a neutral answer or doing nothing.
// Those that reach the host bridge or the pool capture the world pointer itself, so the world has
// to outlive the components holding them.
void BuildGameScene(engine::World& w) {
    engine::World* world = &w;
    BuildAnalyticsService(w);
    GameObject& sun = w.CreateObject("Directional Light");
    sun.transform().SetEulerAngles({50, -30, 0});
    auto& light = sun.AddComponent<engine::Light>();

    Building building = BuildBuilding(w);
    Places places = BuildPlaces(w);
    Fixtures fixtures = BuildFixtures(w);
    Player player = BuildPlayer(w);
    Templates templates = BuildTemplates(w);
    Hud hud = BuildHud(w);

    // The catalogue services, each on an object of its own (they survive the scene; a second one goes).
    w.CreateObject("ProductManager").AddComponent<shop::ProductManager>();
    w.CreateObject("CardManager").AddComponent<shop::CardManager>();

    // The furniture manager on an object of its own (it survives the scene; a later scene's one hands its
    // lists over and goes).
    GameObject& shelfManagerObject = w.CreateObject("ShelfManager");
    auto& shelfManager = shelfManagerObject.AddComponent<shop::ShelfManager>();
    Furniture furniture = BuildFurniture(w, shelfManager);
    // Where the first shelf stands is known only once the furniture is built, so the tutorial's
    // shelf point is moved here. The movement manager below refers to this same transform and so
    // sees the new position.
    places.shelfPoint->SetPosition(furniture.firstShelfFront);

    // The HUD registry finds every object by its field's name.
    GameObject& ui = w.CreateObject("GameUIManager");
    ui.AddComponent<shop::GameUIManager>();
    w.CreateObject("PlayerStateManager").AddComponent<shop::PlayerStateManager>();

    // The player: walking, the view and the selection ray, the joystick.
    auto& walker = player.body->AddComponent<shop::PlayerController>();
    walker.boxPoint = &player.boxPoint->transform();
    auto& view = player.body->AddComponent<shop::CameraManager>();
    view.playerCamera = player.camera->GetComponent<engine::Camera>();
    auto& moves = player.body->AddComponent<shop::PointMovementManager>();
    // The builders return raw pointers in short-lived structs, while the components keep Refs. The
    // list version preserves the order, which carries meaning: entry 0 of the checkout positions
    // is the till itself and the rest follow down the queue.
    auto ref = [](Transform* t) { return Ref<Transform>(t); };
    auto refs = [](const std::vector<Transform*>& list) {
        return std::vector<Ref<Transform>>(list.begin(), list.end());
    };
    moves.pcPoint = ref(places.pcPoint);
    moves.counterPoint = ref(places.counterPoint);
    moves.boxPoint = ref(places.boxPoint);
    moves.shelfPoint = ref(places.shelfPoint);
    moves.boardPoint = ref(places.boardPoint);
    moves.guidePCPoint = ref(places.guidePCPoint);
    moves.guideCounterPoint = ref(places.guideCounterPoint);
    moves.guideNPCPoint = ref(places.guideNPCPoint);
    moves.checkoutPoint = ref(places.checkoutPoint);
    moves.checkoutPositions = refs(places.checkoutPositions);
    moves.npcPoints = refs(places.npcPoints);
    moves.destroyPoint = ref(places.destroyPoint);
    moves.checkoutProductPoints = refs(places.checkoutProductPoints);
    auto& joystick = hud.joystick->AddComponent<shop::VirtualJoystick>();
    // These casts are unchecked. They hold only while the HUD creates the handle and the rotation
    // area with a RectTransform as their transform.
    joystick.handle = static_cast<engine::RectTransform*>(&hud.handle->transform());
    joystick.rotationArea = static_cast<engine::RectTransform*>(&hud.rotationArea->transform());

    // The sound service (survives the scene; a second one goes).
    GameObject& audio = w.CreateObject("AudioManager");
    auto& sounds = audio.AddComponent<shop::AudioManager>();
    // Each pair joins a child's name to the service field that will refer to its source: "music"
    // creates the child "music" and stores its source in sounds.music. Inside the loop `player` is
    // that field's address and hides the Player struct of the same name.
    for (auto [name, player] : {std::pair{"sound", &sounds.sound}, std::pair{"music", &sounds.music},
                                std::pair{"walk", &sounds.walk}}) {
        auto& source = w.CreateObject(name, &audio.transform()).AddComponent<engine::AudioSource>();
        source.SetPlayOnAwake(false);
        *player = &source;
    }

    // The shop's central object: store control, the day clock, the levels and the save state.
    GameObject& managers = w.CreateObject("GameManager");
    // The four managers share one object, and so one lifetime and one active state.
    auto& gameManager = managers.AddComponent<shop::GameManager>();
    auto& timeManager = managers.AddComponent<shop::TimeManager>();
    auto& levelManager = managers.AddComponent<shop::LevelManager>();
    auto& prefs = managers.AddComponent<shop::PlayerPrefsManager>();

    gameManager.timeManager = &timeManager;
    gameManager.npcPrefabs = {templates.customer};
    gameManager.dollar1 = templates.dollar[0];
    gameManager.dollar5 = templates.dollar[1];
    gameManager.dollar10 = templates.dollar[2];
    gameManager.dollar20 = templates.dollar[3];
    gameManager.dollar50 = templates.dollar[4];
    gameManager.bankCard = templates.bankCard;
    gameManager.cards = templates.cards;
    gameManager.maxCustomers = 8;

    timeManager.globalLight = &light;
    timeManager.skyBox = engine::MaterialInstance::Create("Skybox");
    // The clock receives just the three HUD elements it drives, instead of reaching into the HUD
    // registry.
    timeManager.gameUIManager.timeText = hud.timeText;
    timeManager.gameUIManager.sleepButton = hud.sleepButton;
    timeManager.gameUIManager.sleepPanel = hud.sleepPanel;
    Ref<shop::GameManager> gm = &gameManager;
    // Reads the flag anew on each call. Once the game manager is gone the answer is false, so the
    // clock then sees no checkout in progress.
    timeManager.isCheckoutActive = [gm] { return gm && gm->isCheckoutActive; };
    Wire(*hud.sleepButton, timeManager, &shop::TimeManager::Sleep);

    levelManager.experienceSlider = hud.experienceSlider;
    levelManager.levelText = hud.levelText;
    Ref<shop::PlayerPrefsManager> save = &prefs;
    // Four functions in a fixed order: read level, write level, read experience, write experience.
    // The level manager thus works on the values held by the save manager. If that one is gone,
    // reads give level 1 and 0 experience, and writes are dropped.
    levelManager.playerPrefsManager = {
        [save] { return save ? save->level() : 1; },
        [save](int level) {
            if (save) save->SetLevel(level);
        },
        [save] { return save ? save->experience() : 0.0f; },
        [save](float exp) {
            if (save) save->SetExperience(exp);
        },
    };

    prefs.gameUIManager.pcMoney = hud.pcMoney;
    prefs.gameUIManager.gameMoney = hud.gameMoney;
    prefs.gameUIManager.leftUpUI = hud.leftUpUI;
    prefs.gameUIManager.cashierPanel = hud.cashierPanel;
    Ref<shop::LevelManager> levels = &levelManager;
    // The opposite direction to the functions above: the save manager asks the level manager to
    // add experience. Each reaches the other only through a tested Ref, so neither depends on the
    // other being destroyed last.
    prefs.participants.addExperience = [levels] {
        if (levels) levels->AddExperience();
    };

    auto& board = fixtures.board->AddComponent<shop::Board>();
    // The sign reads and changes the open state through the game manager, so there is one value to
    // keep right. The same method name serves as getter without an argument and as setter with
    // one; a missing manager reads as closed.
    board.getIsBusiness = [gm] { return gm && gm->isBusiness(); };
    board.setIsBusiness = [gm](bool open) {
        if (gm) gm->isBusiness(open);
    };
    board.objectInfo = "营业牌";

    gameManager.table = furniture.tableSeats;
    // This and the two sign hooks below look the guide up when they are called, which is why they
    // can be set before the guide component exists. With no guide they report that no tutorial is
    // running and skip the step change.
    gameManager.guideing = [] { return shop::GuideMask::instance && shop::GuideMask::instance->guideing; };
    board.guideAtStep = [](int step) {
        return shop::GuideMask::instance && shop::GuideMask::instance->IsAtStep(step);
    };
    board.guideNextStep = [] {
        if (shop::GuideMask::instance) shop::GuideMask::instance->NextStep();
    };

    auto& guide = hud.guideMask->AddComponent<shop::GuideMask>();
    guide.SetColor(guide._backgroundColor);  // drawn dim from the start, not in a graphic's default white
    Ref<shop::GuideMask> guideRef = &guide;
    // Start and hide act on the guide made by this scene through its Ref, not on the static
    // instance used by the hooks above.
    prefs.participants.startGuide = [guideRef] {
        if (guideRef) guideRef->StartGuide();
    };
    prefs.participants.hideGuide = [guideRef] {
        // Deactivates the whole overlay object, so the mask stops being drawn along with the
        // component.
        if (guideRef) guideRef->gameObject().SetActive(false);
    };
    // The run's furniture manager, which may be one that survived from an earlier visit of the shop.
    prefs.participants.initShelves = [] {
        if (shop::ShelfManager::instance) shop::ShelfManager::instance->Init();
    };

    // Host reports from the shop's components go through the host bridge.
    auto changeState = [world](int code) { shell::Constant::Instance(*world).changeState(code); };
    guide.changeState = changeState;
    moves.changeState = changeState;
    // This line also builds the price panel; removing it would remove the panel and not just its
    // reports.
    BuildPricePanel(w, hud).changeState = changeState;

    // The HUD shortcuts and the settings panel.
    auto& shortcuts = hud.gameCanvas->AddComponent<shop::GameCanvasManager>();
    Wire(*hud.goToStock, shortcuts, &shop::GameCanvasManager::GoToStock);
    Wire(*hud.goToCounter, shortcuts, &shop::GameCanvasManager::GoToCounter);
    Wire(*hud.openCardBook, shortcuts, &shop::GameCanvasManager::OpenCardBook);
    auto& settings = hud.settingCanvas->AddComponent<shop::SettingManager>();
    settings.soundText = hud.soundText;
    settings.musicText = hud.musicText;
    settings.settingPanel = hud.settingPanel;
    settings.changeState = changeState;
    settings.loadScene = shell_calls::LoadThroughLoadingScreen(*world);
    shop::SettingManager* setting = &settings;
    // Opening and closing are one method with a bool, which the member-pointer form of Wire has no
    // place for, so these two buttons use lambdas.
    Wire(*hud.settingButton, setting, [setting] { setting->OpenOrCloseSettingPanel(true); });
    Wire(*hud.closeSettingButton, setting, [setting] { setting->OpenOrCloseSettingPanel(false); });
    Wire(*hud.soundButton, settings, &shop::SettingManager::SoundMute);
    Wire(*hud.musicButton, settings, &shop::SettingManager::MusicMute);
    Wire(*hud.backHomeButton, settings, &shop::SettingManager::BackHome);

    // The computer, the till and the tasks.
    BuildComputer(w, hud, *fixtures.pc, *places.stockPoint, building, *building.root);
    BuildTill(w, hud, *fixtures.counter);
    w.CreateObject("TaskManager").AddComponent<shop::TaskManager>();
    // Looks the enlargement manager up at the moment the save manager calls it, and does nothing
    // if there is none.
    prefs.participants.initStoreExpansion = [] {
        if (shop::StoreExpansionManager::instance) shop::StoreExpansionManager::instance->Init();
    };

    // Templates by resource path.
    shop::PrefabLibrary::Of(w).Register("M62/InteractableObject/Box", *templates.box);

    auto& popups = hud.popupTextManager->AddComponent<shop::PopupTextManager>();
    popups.popupTextPrefab = templates.popupText;
    popups.popupTextContinuePrefab = templates.popupTextContinue;
    popups.NPCTipsPrefab = templates.npcTips;
    // Popups are taken from the shared pool and given back to it through these two hooks, so the
    // popup manager itself needs no knowledge of the pool. Get returns a reference, which is
    // passed on as a pointer.
    popups.poolGet = [world](GameObject& prefab) { return &shop::PoolMgr::Instance(*world).Get(prefab); };
    popups.poolPush = [world](GameObject& object) { shop::PoolMgr::Instance(*world).Push(object); };
    // Uses the template root and the player's camera as parents, so both must exist by now.
    BuildCards(w, hud, templates.root->transform(), player.camera->transform());
    BuildTutorialSteps(w, hud, guide);
    BuildSignIn(w, hud, prefs);
    BuildRewards(w, hud, gameManager, *fixtures.counter);
    WireAnalytics(w);
    // Has to stay below the last builder that adds buttons. BuildRewards, for one, creates the
    // video buttons, and a button made after this call would get no click sound.
    WireSound(w, hud);
}

}  // namespace scenes
