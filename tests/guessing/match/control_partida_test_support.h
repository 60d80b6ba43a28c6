#pragma once
// A small match world for the match controller's tests: a main camera, the coin, the two seats and their
// look-at points, boards built from the shipped content, an optional message banner, and the controller on
// the object tagged "GameController". No match interface unless a test adds one (the controller skips the
// interface's panels without it), so the tests see the controller's own decisions.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "guessing/match/control_partida.h"
#include "guessing/match/ficha_atributos.h"
#include "guessing/match/tablero.h"
#include "guessing/match/transicion_mensaje.h"
#include "platform/camera/camera.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/test_scene.h"
#include "platform/prefs/pref_store.h"
#include "platform/random/random.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace guessing::partida_test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStop = -1.5f;

struct RigOptions {
    int players = 1;
    int whoStarts = 0;
    int board = 0;         // "BOARD" before set-up
    int variants = 1;      // board pairs the scene lists
    int forceBoard = -1;   // forceBoardIndex
    bool banner = false;   // a "mensaje" banner
    bool physics = false;  // the physics test room: a floor and a real coin
    std::uint32_t seed = 1;
    // Runs after the scene is built and before the controller wakes.
    std::function<void(engine::World&)> beforeSetUp;
};

class Rig {
public:
    explicit Rig(const RigOptions& o = {}) {
        world.SetFrameLength(kFrame);
        world.SetRandom(std::make_unique<engine::Random>(o.seed));
        engine::PrefStore& prefs = world.prefs();
        prefs.SetInt("PLAYERS", o.players);
        prefs.SetInt("WHOSTARTS", o.whoStarts);
        prefs.SetInt("BOARD", o.board);

        if (o.physics) {
            engine::BuildPhysicsTestScene(world);
            camera = world.FindWithTag("MainCamera");
            coin = world.FindWithTag("coin");
            // Resting on the floor of the room, face +Y up.
            coin->transform().SetPosition({0, 0.015f, 0});
        } else {
            camera = &world.CreateObject("Main Camera");
            camera->SetTag("MainCamera");
            camera->AddComponent<engine::Camera>();
            camera->transform().SetPosition({0.5f, 1.6f, -3});
            coin = &world.CreateObject("coin");
            coin->SetTag("coin");
            // Kinematic: it stays as a test lays it, so its reading is the test's choice.
            auto& body = coin->AddComponent<engine::Rigidbody>();
            body.isKinematic = true;
            body.useGravity = false;
        }
        spot1 = &world.CreateObject("spot1");
        spot1->SetTag("spot1");
        spot1->transform().SetPosition({0, 1.4f, -1});
        spot2 = &world.CreateObject("spot2");
        spot2->SetTag("spot2");
        spot2->transform().SetPosition({0, 1.4f, 1});
        world.CreateObject("lookAt1").transform().SetPosition({0, 0.8f, 0.2f});
        world.CreateObject("lookAt2").transform().SetPosition({0, 0.8f, -0.2f});

        for (int v = 0; v < o.variants; ++v) {
            p1Boards.push_back(BuildBoard(world, v, "tableroP1_" + std::to_string(v)));
            p2Boards.push_back(BuildBoard(world, v, "tableroP2_" + std::to_string(v)));
        }
        if (o.banner) {
            engine::GameObject& canvas = world.CreateObjectWith<engine::RectTransform>("Canvas");
            canvas.AddComponent<engine::Canvas>();
            banner = &world.CreateObjectWith<engine::RectTransform>("mensaje", &canvas.transform());
            banner->SetTag("mensaje");
            bannerText = &banner->AddComponent<engine::Text>();
            banner->AddComponent<transicionMensaje>();
        }
        if (o.beforeSetUp) o.beforeSetUp(world);

        controller = &world.CreateObject("GameController");
        controller->SetTag("GameController");
        controller->SetActive(false);
        ctrl = &controller->AddComponent<ControlPartida>();
        ctrl->GoToTable_Stop = kStop;
        ctrl->forceBoardIndex = o.forceBoard;
        for (auto* b : p1Boards) ctrl->allP1Boards.emplace_back(b);
        for (auto* b : p2Boards) ctrl->allP2Boards.emplace_back(b);
        controller->SetActive(true);  // set-up
    }

    // Steps frames until `seconds` of game time have passed.
    void Run(float seconds) {
        const double end = world.time().time + seconds - 1e-6;
        while (world.time().time < end) world.Step(kFrame);
    }
    // Steps frames until `done` holds; false when `seconds` ran out first.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        const double end = world.time().time + seconds;
        while (world.time().time < end) {
            world.Step(kFrame);
            if (done()) return true;
        }
        return done();
    }

    engine::Transform& cam() const { return camera->transform(); }
    fichaAtributos* Tile(int player, int n) const {
        engine::GameObject* board = player == 1 ? ctrl->tableroJugador.get() : ctrl->tableroJugador2.get();
        engine::Transform* t = board ? board->transform().Find("fichas/" + TileName(n)) : nullptr;
        return t ? t->gameObject().GetComponent<fichaAtributos>() : nullptr;
    }
    // Runs the approach, then confirms the characters (p2 only counts with two players).
    void Choose(int p1, int p2 = 1) {
        Run(3);
        ctrl->player1CharId = p1;
        ctrl->ConfirmarPersonaje();
        if (world.prefs().GetInt("PLAYERS") != 1) {
            ctrl->player2CharId = p2;
            ctrl->ConfirmarPersonaje();
        }
    }
    bool LogHas(std::string_view needle) { return world.log().Contains(needle); }

    engine::World world;
    engine::GameObject* camera = nullptr;
    engine::GameObject* coin = nullptr;
    engine::GameObject* spot1 = nullptr;
    engine::GameObject* spot2 = nullptr;
    engine::GameObject* banner = nullptr;
    engine::Text* bannerText = nullptr;
    std::vector<engine::GameObject*> p1Boards, p2Boards;
    engine::GameObject* controller = nullptr;
    ControlPartida* ctrl = nullptr;
};

}  // namespace guessing::partida_test
