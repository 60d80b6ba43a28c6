#pragma once
// A small first-person rig for the player tests: a screen-space canvas at the reference resolution (one
// interface unit is one screen pixel), the movement joystick at the lower left with its knob, a
// look-around area over the right half of the screen, the player body with its character mover and
// camera, the camera manager, and the HUD registry with the description label and the action button.
// Interactable boxes on layer 9 are placed on the camera's line of sight (+Z from the origin).

#include <gtest/gtest.h>

#include <string>

#include "platform/camera/camera.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shop/progression/game_ui_manager.h"
#include "shop/stock/camera_manager.h"
#include "shop/stock/interactable_object.h"
#include "shop/stock/player_controller.h"
#include "shop/stock/virtual_joystick.h"

namespace shop::test {

// An interactable that counts its uses.
class CountingObject : public InteractableObject {
    ENGINE_COMPONENT(CountingObject)
public:
    void Action() override { ++actions; }
    int actions = 0;
};

class PlayerRig : public ::testing::Test {
protected:
    static constexpr engine::Vec2 kJoystickCentre{250, 250};
    static constexpr int kInteractableLayer = 9;

    PlayerRig() {
        engine::GameObject& canvasObject = world.CreateObjectWith<engine::RectTransform>("Canvas");
        canvasObject.AddComponent<engine::Canvas>();
        canvas = &canvasObject;

        engine::GameObject& area = Element("rotationArea", {810, 960}, {540, 1920});
        rotationArea = engine::AsRect(area);

        joystickBase = &Element("joystick", kJoystickCentre, {300, 300});
        joystickBase->AddComponent<engine::Image>();
        engine::GameObject& knob = Element("handle", {0, 0}, {100, 100}, joystickBase);
        knob.AddComponent<engine::Image>();
        AsRect(knob)->SetAnchorMin({0.5f, 0.5f});
        AsRect(knob)->SetAnchorMax({0.5f, 0.5f});
        AsRect(knob)->SetAnchoredPosition({0, 0});
        joystick = &joystickBase->AddComponent<VirtualJoystick>();
        joystick->handle = engine::AsRect(knob);
        joystick->rotationArea = rotationArea;

        engine::GameObject& label = Element("objectInfoText", {540, 1200}, {600, 80});
        label.AddComponent<engine::Text>();
        engine::GameObject& button = Element("actionButton", {900, 400}, {200, 100});
        button.AddComponent<engine::Image>();
        button.AddComponent<engine::Button>();
        ui = &world.CreateObject("GameUIManager").AddComponent<GameUIManager>();

        // The floor's top lies where the capsule (height 2 about the body's origin, skin 0.08) rests with the
        // body at y = 0, so walking keeps the camera at the height of the boxes.
        engine::GameObject& floor = world.CreateObject("floor");
        floor.transform().SetPosition({0, -1.58f, 0});
        floor.AddComponent<engine::BoxCollider>().size = {40, 1, 40};

        player = &world.CreateObject("player");
        mover = &player->AddComponent<engine::CharacterController>();
        playerController = &player->AddComponent<PlayerController>();
        engine::GameObject& cameraObject = world.CreateObject("playerCamera", &player->transform());
        cameraObject.SetTag("MainCamera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        cameras = &world.CreateObject("CameraManager").AddComponent<CameraManager>();
        cameras->playerCamera = camera;
    }

    // An interface element centred at `centre` (screen pixels for children of the canvas).
    engine::GameObject& Element(std::string name, engine::Vec2 centre, engine::Vec2 size,
                                engine::GameObject* parent = nullptr) {
        engine::GameObject& go = world.CreateObjectWith<engine::RectTransform>(
            std::move(name), &(parent ? *parent : *canvas).transform());
        engine::RectTransform& rect = *engine::AsRect(go);
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0.5f, 0.5f});
        rect.SetAnchoredPosition(centre);
        rect.SetSizeDelta(size);
        return go;
    }

    // A 0.2-unit interactable box whose near face is `faceDistance` ahead of the camera, outlined through
    // one renderer with one material of its own.
    CountingObject& Interactable(std::string name, float faceDistance, int layer = kInteractableLayer) {
        engine::GameObject& go = world.CreateObject(std::move(name));
        go.SetLayer(layer);
        go.transform().SetPosition({0, 0, faceDistance + 0.1f});
        go.AddComponent<engine::BoxCollider>().size = {0.2f, 0.2f, 0.2f};
        go.AddComponent<engine::Renderer>().SetSharedMaterial(engine::MaterialInstance::Create("Wood"));
        auto& object = go.AddComponent<CountingObject>();
        object.objectInfo = go.name();
        return object;
    }

    engine::Input& input() { return world.GetSystem<engine::Input>(); }
    engine::Text& label() const { return *ui->objectInfoText; }
    engine::Button& actionButton() const { return *ui->actionButton; }

    // One frame of one physics step, so that touch turning runs exactly once per frame.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(world.time().fixedDeltaTime);
    }

    engine::World world;
    engine::GameObject* canvas = nullptr;
    engine::RectTransform* rotationArea = nullptr;
    engine::GameObject* joystickBase = nullptr;
    VirtualJoystick* joystick = nullptr;
    GameUIManager* ui = nullptr;
    engine::GameObject* player = nullptr;
    engine::CharacterController* mover = nullptr;
    PlayerController* playerController = nullptr;
    engine::Camera* camera = nullptr;
    CameraManager* cameras = nullptr;
};

}  // namespace shop::test
