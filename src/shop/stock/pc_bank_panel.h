#pragma once
// PCBankPanel: the bank tab of the computer screen, which pays money for a rewarded video. GetMoney(num)
// (its buttons, each with the amount the scene gives) reports the analytics event {"id": 30001,
// "statu": "点击"} and asks the host for a rewarded video. Only when the video has been watched to the
// end: the event {"id": 30001, "statu": "成功"}, money += num, the popup "金钱获取成功！" and the host
// notice showTip("金钱获取成功！"). A video closed early, or answered after the panel is gone, grants
// nothing.

#include <functional>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace shop {

class PCBankPanel : public engine::Component {
    ENGINE_COMPONENT(PCBankPanel)
public:
    static constexpr int kVideoId = 30001;
    static constexpr std::string_view kClicked = "点击";
    static constexpr std::string_view kWatched = "成功";
    static constexpr std::string_view kGranted = "金钱获取成功！";

    // The host bridge (Constant.openVideo, Constant.showTip), set by the scene. openVideo plays a
    // rewarded video and runs `onWatched` once if it was watched to the end. Unset, no video plays and
    // nothing is granted; without showTip the host hears no notice.
    std::function<void(std::function<void()> onWatched)> openVideo;
    std::function<void(std::string_view text)> showTip;
    // The analytics service (DataEmbeddingPointManager.ReportAnalytics with the kind AnalyticType::Video),
    // set by the scene: receives the event's data {"id", "statu"}. Unset, events go nowhere.
    std::function<void(const engine::Json& data)> reportVideoEvent;

    void GetMoney(float num);

private:
    void Report(std::string_view statu) const;
    void Grant(float num);
};

}  // namespace shop
