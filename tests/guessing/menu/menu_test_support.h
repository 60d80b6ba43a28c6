#pragma once
// The menu scene "menu" loaded in a world of its own, with a host whose video answers the test gives by
// hand (as often as it likes), taps through the interface's hit testing, and the wall clock moved by the
// test.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "guessing/menu/gifts_controller.h"
#include "guessing/menu/menu_control.h"
#include "platform/clock/wall_clock.h"
#include "platform/core/world.h"
#include "platform/host/desktop_host.h"
#include "platform/host/host.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "scenes/scene_catalogue.h"

namespace guessing::testing {

class MenuHost final : public engine::Host {
public:
    bool IsAndroid() const override { return false; }
    int CallInt(std::string_view) override { return 0; }
    bool CallBool(std::string_view) override { return false; }
    std::string CallString(std::string_view) override { return {}; }
    void Call(std::string_view method, const std::vector<engine::HostArg>& args) override {
        if (method == "changeState") states.push_back(std::get<int>(args.at(0)));
        if (method == "openVideo") ++videos;
    }
    void Quit() override { ++quits; }
    // The host's report of a video watched to the end.
    void CompleteVideo() { DeliverReward(); }

    std::vector<int> states;
    int videos = 0;
    int quits = 0;
};

class MenuScene : public ::testing::Test {
protected:
    // A fresh world: a table of cases calls it once per case.
    void SetUp() override {
        worldPtr = std::make_unique<engine::World>();
        auto h = std::make_unique<MenuHost>();
        host = h.get();
        world().SetHost(std::move(h));
        scenes::RegisterAll(world().sceneRegistry());
    }
    engine::World& world() { return *worldPtr; }

    void Load() {
        ASSERT_TRUE(world().LoadSceneNow("menu"));
        menu = world().FindObjectOfType<menuControl>();
        gifts = world().FindObjectOfType<giftsController>(true);
        ASSERT_TRUE(menu && gifts);
    }

    engine::PrefStore& Prefs() { return world().prefs(); }
    int Int(const char* key) { return Prefs().GetInt(key); }

    engine::GameObject* At(const std::string& path) { return world().FindByPath("Canvas/" + path); }
    bool Active(const std::string& path) {
        engine::GameObject* go = At(path);
        return go && go->activeInHierarchy();
    }
    std::string Text(const std::string& path) {
        engine::GameObject* go = At(path);
        auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    bool Pressable(const std::string& path) {
        engine::GameObject* go = At(path);
        auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
        return button && go->activeInHierarchy() && button->IsInteractable();
    }
    // A tap at the element's centre; it must reach that element.
    void Click(const std::string& path) {
        engine::GameObject* go = At(path);
        ASSERT_TRUE(go) << path;
        ASSERT_TRUE(go->activeInHierarchy()) << path;
        engine::GameObject* received = world().GetSystem<engine::EventSystem>().Click(*go);
        ASSERT_EQ(received, go) << path << " taken by " << (received ? received->Path() : "nothing");
    }
    void Step(float seconds) { world().RunFor(seconds); }
    void JumpClock(std::chrono::seconds by) { world().clock().Advance(by); }

    std::unique_ptr<engine::World> worldPtr;
    MenuHost* host = nullptr;
    menuControl* menu = nullptr;
    giftsController* gifts = nullptr;
};

}  // namespace guessing::testing
