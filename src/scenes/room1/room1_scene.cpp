#include "scenes/room1/room1_scene.h"

#include <array>
#include <string>
#include <vector>

#include "guessing/match/control_interfaz.h"
#include "guessing/match/control_partida.h"
#include "guessing/match/ficha_mover.h"
#include "guessing/match/tablero.h"
#include "guessing/match/touch_camera.h"
#include "guessing/menu/claves.h"
#include "guessing/menu/options.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "scenes/common/guessing_sound_players.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/test_scene.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Vec3;

// The table top is the plane y = 0. Player 1 sits at +x, player 2 at -x; each looks across the table at
// the boards, player 1's board being the nearer one to seat 1.
constexpr Vec3 kSeat1{2.2f, 1.5f, 0};
constexpr Vec3 kSeat2{-2.2f, 1.5f, 0};
constexpr Vec3 kLookAt1{0.5f, 0, 0};
constexpr Vec3 kLookAt2{-0.5f, 0, 0};
constexpr Vec3 kBoard1{0.9f, 0, 0};
constexpr Vec3 kBoard2{-0.9f, 0, 0};
// The camera starts behind seat 1 and the approach ends on it: with the stop at depth 0 the approach
// step, (|z0| - stop) / steps, carries it there in exactly the approach time.
constexpr Vec3 kCameraStart{2.2f, 1.5f, -2};
constexpr float kApproachStop = 0;

// Tiles are built one unit apart; on this table they stand a quarter of that apart, 0.28 high.
constexpr float kTileSpacing = 0.25f;
constexpr Vec3 kTileScale{0.2f, 0.28f, 0.02f};

engine::MaterialRef BoardMaterial(const std::string& name) {
    return engine::MaterialInstance::Create(name);
}

GameObject* Board(engine::World& w, int variant, bool player1, GameObject& parent) {
    const bool active = true;
    auto onTile = [player1](GameObject& tile, guessing::fichaAtributos&) {
        engine::Transform& t = tile.transform();
        Vec3 p = t.localPosition() * kTileSpacing;
        p.y = kTileScale.y / 2;
        t.SetLocalPosition(p);
        t.SetLocalScale(kTileScale);
        auto& mover = tile.AddComponent<guessing::fichaMover>();
        mover.posVisible = 0;
        mover.posOculta = -90;
        mover.isPlayer1 = player1;
        tile.AddComponent<engine::BoxCollider>();
    };
    GameObject* board = guessing::BuildBoard(w, variant, player1 ? "allP1Boards" : "allP2Boards",
                                             &parent.transform(), onTile);
    if (!board) return nullptr;
    board->transform().SetLocalPosition(player1 ? kBoard1 : kBoard2);
    // Player 2's board faces the other way: a turn about y, so that its tiles tilt towards their owner.
    if (!player1) board->transform().SetLocalEulerAngles({0, 180, 0});
    if (engine::Transform* card = board->transform().Find("fichaPropia")) {
        card->SetLocalPosition({0.85f, kTileScale.y / 2, 0});
        card->SetLocalScale(kTileScale);
        card->SetLocalEulerAngles({0, 90, 0});
    }
    GameObject& base = w.CreateObject("base", &board->transform());
    base.SetTag(std::string(player1 ? guessing::options::kPlayer1ColorifyTag
                                    : guessing::options::kPlayer2ColorifyTag));
    base.transform().SetLocalScale({1.6f, 0.02f, 1.3f});
    base.AddComponent<engine::Renderer>().SetSharedMaterial(BoardMaterial("tablero"));
    board->SetActive(active);
    return board;
}

// Sounds have no files in a headless build: clips of their length only.
engine::AudioClipRef Clip(const char* name, float seconds) {
    return engine::AudioClip::Create(name, seconds);
}

}  // namespace

void BuildRoom1Scene(engine::World& w) {
    // The table, the coin and the places around it.
    GameObject& table = w.CreateObject("table");
    table.transform().SetPosition({0, -0.05f, 0});
    table.AddComponent<engine::BoxCollider>().size = {4, 0.1f, 2.4f};
    table.AddComponent<engine::Renderer>().SetSharedMaterial(BoardMaterial("mesa"));

    GameObject& coin = w.CreateObject("coin");
    coin.SetTag("coin");
    coin.transform().SetPosition({0, 0.015f, 0});
    auto& disc = coin.AddComponent<engine::MeshCollider>();
    disc.convex = true;
    // The same hull for every match: worked out once.
    static const std::vector<Vec3> kCoinHull = engine::CoinHull(0.15f, 0.03f);
    disc.SetMesh(kCoinHull, {});
    coin.AddComponent<engine::Rigidbody>().angularDrag = 4;
    coin.AddComponent<engine::Renderer>().SetSharedMaterial(BoardMaterial("moneda"));

    const std::array<std::pair<const char*, Vec3>, 4> places{
        {{"spot1", kSeat1}, {"spot2", kSeat2}, {"lookAt1", kLookAt1}, {"lookAt2", kLookAt2}}};
    for (const auto& [name, at] : places) {
        GameObject& place = w.CreateObject(name);
        place.transform().SetPosition(at);
        if (std::string_view(name).starts_with("spot")) place.SetTag(name);
    }

    // Every variant's pair of boards; the controller keeps the chosen one active.
    GameObject& boards = w.CreateObject("boards");
    std::vector<engine::Ref<GameObject>> p1, p2;
    for (int b = 0; b < guessing::claves::kNumBoards; ++b) p1.emplace_back(Board(w, b, true, boards));
    for (int b = 0; b < guessing::claves::kNumBoards; ++b) p2.emplace_back(Board(w, b, false, boards));

    GameObject& camera = w.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition(kCameraStart);
    camera.AddComponent<engine::Camera>();
    camera.AddComponent<guessing::TouchCamera>();
    camera.AddComponent<engine::AudioListener>();

    scenes::blocks::GuessingSoundPlayers(w, Clip("musicaPartida", 90));

    // The match logic. The controller's set-up runs when the scene wakes, before the interface starts.
    GameObject& gc = w.CreateObject("GameController");
    gc.SetTag("GameController");
    auto& partida = gc.AddComponent<guessing::ControlPartida>();
    partida.GoToTable_Stop = kApproachStop;
    partida.allP1Boards = std::move(p1);
    partida.allP2Boards = std::move(p2);

    GameObject& uic = w.CreateObject("UIController");
    uic.SetTag("UIController");
    auto& ui = uic.AddComponent<guessing::ControlInterfaz>();
    ui.CtrlPartida = &partida;
    // Scene wiring rather than the set-up's look-up: objects later in the hierarchy are not awake yet when
    // the controller sets up.
    partida.CtrlUI = &ui;
    ui.SoundClick = Clip("click", 0.1f);
    ui.SoundCoin = Clip("coin", 1.2f);
    ui.SoundCorrect = Clip("correct", 0.8f);
    ui.SoundIncorrect = Clip("incorrect", 0.8f);
    ui.SoundLose = Clip("lose", 2.5f);
    ui.SoundWin = Clip("win", 2.5f);
    ui.SoundTouchCard = Clip("touchCard", 0.2f);

    // The captions of the tile panel carry the names of the variant the match will use.
    std::vector<std::string> nombres(guessing::kFichasPorTablero);
    const int board = guessing::claves::ReadBoard(w.prefs(), guessing::claves::kNumBoards);
    if (auto content = guessing::LoadBoardContent(w, board))
        for (const guessing::CharacterEntry& e : *content)
            nombres[static_cast<size_t>(e.n - 1)] = e.ficha.nombre;
    room1::BuildInterface(w, ui, nombres);
}

}  // namespace scenes
