// The shop's click sounds through the driver: the HUD's click, the computer's own click, and none while
// effects are muted.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver_session.h"

namespace {

class ShopSound : public scenes_test::DriverSession {
protected:
    std::vector<std::string> Clips() {
        std::vector<std::string> clips;
        const nlohmann::json sounds = Cmd({{"cmd", "sounds"}})["sounds"];
        for (const nlohmann::json& s : sounds)
            if (s.value("volume", 0.0) > 0) clips.push_back(s["clip"]);
        return clips;
    }
};

TEST_F(ShopSound, ButtonsClickAndTheEffectsSwitchSilencesThem) {
    Cmd({{"cmd", "setpref"}, {"key", "Guided"}, {"int", 1}});
    Cmd({{"cmd", "load"}, {"scene", "Game"}});
    Cmd({{"cmd", "step"}, {"frames", 2}});
    Clips();
    Cmd({{"cmd", "click"}, {"path", "gameCanvas/settingButton"}});
    EXPECT_EQ(Clips(), (std::vector<std::string>{"buttonClick"}));
    // Effects off: the switch's own click is the last one heard.
    Cmd({{"cmd", "click"}, {"path", "settingCanvas/settingPanel/soundButton"}});
    Clips();
    Cmd({{"cmd", "click"}, {"path", "settingCanvas/settingPanel/close"}});
    EXPECT_TRUE(Clips().empty());
}

}  // namespace
