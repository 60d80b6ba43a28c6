#pragma once
// SignInPanel: one day's panel of the sign-in, drawn by SignInManager. Its two claim buttons:
//   GetReward: the event Click {"id": 40001}, then SignInManager.GetRewardByDay(currentDay, false);
//   GetDoubleReward: the event Video {"id": 30003, "statu": "点击"} and a rewarded video; only when it
//     was watched to the end: Video {"id": 30003, "statu": "成功"}, Click {"id": 40001}, then
//     GetRewardByDay(currentDay, true). A video closed early, or answered after the panel is gone, gives
//     nothing.

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace shop {

class SignInPanel : public engine::Component {
    ENGINE_COMPONENT(SignInPanel)
public:
    static constexpr int kClaimEventId = 40001;
    static constexpr int kDoubleVideoId = 30003;

    int currentDay = 0;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Image> rewardIcon;
    engine::Ref<engine::Image> backgroundPanel;
    engine::Ref<engine::GameObject> claimablePanel;
    engine::Ref<engine::GameObject> unclaimablePanel;
    engine::Ref<engine::Text> unclaimablePanelText;

    void Fields(engine::FieldList& f) override;

    void GetReward();
    void GetDoubleReward();
};

}  // namespace shop
