#include "scenes/game/game_scene.h"

#include <string>

#include "platform/animation/animator.h"
#include "platform/audio/audio_listener.h"
#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/lighting/light.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/game/game_hud.h"
#include "scenes/game/game_layout.h"
#include "scenes/game/game_parts.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/floor/board.h"
#include "shop/floor/game_manager.h"
#include "shop/floor/level_manager.h"
#include "shop/floor/pool_mgr.h"
#include "shop/floor/time_manager.h"
#include "shop/stock/popup_text_manager.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vec3;
using namespace scenes::game;

// Physics layer of everything the player can use (the selection ray's mask is this layer).
constexpr int kInteractableLayer = 9;

struct Templates {
    GameObject* root = nullptr;
    GameObject* customer = nullptr;
    GameObject* dollar[5] = {};
    GameObject* bankCard = nullptr;
    GameObject* cards = nullptr;
    GameObject* popupText = nullptr;
    GameObject* popupTextContinue = nullptr;
    GameObject* npcTips = nullptr;
};

GameObject& UiTemplate(engine::World& w, const char* name, Transform& parent, engine::Color color) {
    GameObject& root = w.CreateObjectWith<engine::RectTransform>(name, &parent);
    static_cast<engine::RectTransform&>(root.transform()).SetSizeDelta({600, 90});
    root.AddComponent<engine::Image>().SetColor(color);
    GameObject& label = w.CreateObjectWith<engine::RectTransform>("Text", &root.transform());
    auto& text = label.AddComponent<engine::Text>();
    text.SetFontSize(40);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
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

Templates BuildTemplates(engine::World& w) {
    Templates t;
    t.root = &w.CreatePrefab("Templates");
    Transform& root = t.root->transform();

    // The customer: a walking character with its animator, its hand and its footsteps.
    GameObject& customer = w.CreateObject("Customer", &root);
    customer.SetTag("NPC");
    auto& body = customer.AddComponent<engine::CapsuleCollider>();
    body.center = {0, 0.9f, 0};
    body.radius = 0.3f;
    body.height = 1.8f;
    body.isTrigger = true;
    auto& agent = customer.AddComponent<engine::NavMeshAgent>();
    agent.speed = 1.5f;
    agent.radius = 0.3f;
    customer.AddComponent<engine::Animator>().SetController("M62/Animator/Customer");
    GameObject& hand = w.CreateObject("rightHand", &customer.transform());
    hand.transform().SetLocalPosition({0.35f, 1.1f, 0.3f});
    t.customer = &customer;

    const char* notes[] = {"dollar1", "dollar5", "dollar10", "dollar20", "dollar50"};
    for (int i = 0; i < 5; ++i) t.dollar[i] = &PropTemplate(w, notes[i], root, {0.15f, 0.01f, 0.07f});
    t.bankCard = &PropTemplate(w, "bankCard", root, {0.085f, 0.005f, 0.054f});
    t.cards = &PropTemplate(w, "cards", root, {0.07f, 0.02f, 0.1f});

    t.popupText = &UiTemplate(w, "popupText", root, {0.1f, 0.1f, 0.1f, 0.85f});
    t.popupTextContinue = &UiTemplate(w, "popupTextContinue", root, {0.1f, 0.2f, 0.4f, 0.9f});
    // The customer's speech bubble: a small world-space panel.
    GameObject& tips = UiTemplate(w, "NPCTips", root, {1, 1, 1, 0.9f});
    tips.AddComponent<engine::Canvas>().SetRenderMode(engine::CanvasRenderMode::WorldSpace);
    tips.transform().SetLocalScale({0.004f, 0.004f, 0.004f});
    t.npcTips = &tips;
    return t;
}

struct Player {
    GameObject* body = nullptr;
    GameObject* camera = nullptr;
    GameObject* boxPoint = nullptr;
};

Player BuildPlayer(engine::World& w) {
    Player p;
    GameObject& body = w.CreateObject("Player");
    body.SetTag("Player");
    body.transform().SetPosition(kPlayerStart);
    body.transform().SetEulerAngles({0, 270, 0});
    auto& mover = body.AddComponent<engine::CharacterController>();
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

Fixtures BuildFixtures(engine::World& w) {
    Fixtures f;
    GameObject& counter = StaticBox(w, "Counter", kCounter, kCounterSize, Nav::Obstacle);
    counter.SetLayer(kInteractableLayer);
    f.counter = &counter;
    GameObject& pc = StaticBox(w, "PC", kPC, {1.4f, 1, 0.8f}, Nav::Obstacle);
    pc.SetLayer(kInteractableLayer);
    f.pc = &pc;
    GameObject& board = w.CreateObject("Board");
    board.transform().SetPosition(kBoard);
    board.transform().SetEulerAngles({0, 90, 0});
    board.SetLayer(kInteractableLayer);
    board.AddComponent<engine::BoxCollider>().size = {0.8f, 0.5f, 0.05f};
    f.board = &board;
    return f;
}

}  // namespace

void BuildGameScene(engine::World& w) {
    GameObject& sun = w.CreateObject("Directional Light");
    sun.transform().SetEulerAngles({50, -30, 0});
    auto& light = sun.AddComponent<engine::Light>();

    Building building = BuildBuilding(w);
    (void)building;
    Places places = BuildPlaces(w);
    Fixtures fixtures = BuildFixtures(w);
    Player player = BuildPlayer(w);
    (void)player;
    Templates templates = BuildTemplates(w);
    Hud hud = BuildHud(w);

    // The shop's central object: store control, the day clock, the levels and the save state.
    GameObject& managers = w.CreateObject("GameManager");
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
    timeManager.gameUIManager.timeText = hud.timeText;
    timeManager.gameUIManager.sleepButton = hud.sleepButton;
    timeManager.gameUIManager.sleepPanel = hud.sleepPanel;
    Ref<shop::GameManager> gm = &gameManager;
    timeManager.isCheckoutActive = [gm] { return gm && gm->isCheckoutActive; };

    levelManager.experienceSlider = hud.experienceSlider;
    levelManager.levelText = hud.levelText;
    Ref<shop::PlayerPrefsManager> save = &prefs;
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
    prefs.participants.addExperience = [levels] {
        if (levels) levels->AddExperience();
    };

    auto& board = fixtures.board->AddComponent<shop::Board>();
    board.getIsBusiness = [gm] { return gm && gm->isBusiness(); };
    board.setIsBusiness = [gm](bool open) {
        if (gm) gm->isBusiness(open);
    };
    board.actionButton = &hud.actionButton->gameObject();

    auto& popups = hud.popupTextManager->AddComponent<shop::PopupTextManager>();
    popups.popupTextPrefab = templates.popupText;
    popups.popupTextContinuePrefab = templates.popupTextContinue;
    popups.NPCTipsPrefab = templates.npcTips;
    engine::World* world = &w;
    popups.poolGet = [world](GameObject& prefab) { return &shop::PoolMgr::Instance(*world).Get(prefab); };
    popups.poolPush = [world](GameObject& object) { shop::PoolMgr::Instance(*world).Push(object); };
}

}  // namespace scenes
