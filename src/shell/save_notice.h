#pragma once
// Tells the player once that progress is not being saved: when the preference
// store could not be opened or written, the first frame after that shows a
// tip through the host bridge (a toast on the phone) and logs a warning. The
// store itself reports the technical reason in its error lines; this is the
// player's side of it. Runs that keep preferences in memory by design report
// nothing, so they never see it.

#include <string_view>

#include "platform/core/world_system.h"

namespace shell {

class SaveNotice final : public engine::WorldSystem {
public:
    static constexpr std::string_view kText = "存储不可用，游戏进度将不会被保存";

    explicit SaveNotice(engine::World& world);
    void OnLateUpdate() override;
    bool shown() const { return shown_; }

private:
    bool shown_ = false;
};

}  // namespace shell
