#pragma once
// MainUIManager: the title screen of the shop's scene "Main".
//
// When it starts it tells the host state code 1 and, the first time in the life of the analytics service
// (its `firstLoad`), reports the start event {"id": 10000}. GameStart() (the start button) reports
// {"id": 10001} the first time in the life of the service (`firstLoadGameScene`), loads the shop scene
// "Game" through the loading screen and tells the host state code 2.
//
// The shell's operations come from the scene: `changeState` (the host bridge) and `loadScene` (the
// loading screen's Load). Unset, changeState is skipped and the scene loads at the end of the frame
// without a loading screen.

#include <functional>
#include <string>

#include "platform/core/component.h"

namespace shop {

class MainUIManager : public engine::Component {
    ENGINE_COMPONENT(MainUIManager)
public:
    static constexpr const char* kGameScene = "Game";
    static constexpr int kTitleStateCode = 1;
    static constexpr int kGameStateCode = 2;

    std::function<void(int code)> changeState;
    std::function<void(const std::string& scene)> loadScene;

    void Start() override;
    void GameStart();
};

}  // namespace shop
