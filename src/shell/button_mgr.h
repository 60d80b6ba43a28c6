#pragma once
// ButtonMgr: a shell button for one of the host's services. Before its first frame it wires the button
// on the same object (`btn`, found when the component is created) to OnClick, asks the host bridge for
// the channel c and shows the button only where its kind is offered:
//
//   kind         shown when                           a click
//   REWARD       the host's getReward() is true        clickReward()
//   MOREGAME     c is "oppo"                           moreGame()
//   YINSI        c is neither "none" nor "overseas"    the privacy policy (clickYS)
//   KEFU         c is neither "none" nor "overseas"    the customer-service dialog (clickKF)
//   EXIT         always                                exit()
//   AGE          c is not "overseas"                   nothing; its image shows "My/Textrues/{age}"
//   LANG         c is "hw"                             changeLang()
//   INSTALL, NATIVEICON  never                         nothing
//
// A click runs its kind's operation exactly once (the scene binds nothing else to these buttons).
// clickReward() plays a rewarded video whose answer only logs "激励回调成功". changeLang() switches the
// stored "lang" between "zh" and "en" (anything but "zh" becomes "zh") and applies it to the shell's
// texts through LocalizationManager.

#include <span>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class Button;
}

namespace shell {

enum class BtnName { REWARD, MOREGAME, YINSI, KEFU, EXIT, AGE, LANG, INSTALL, NATIVEICON };
std::span<const std::string_view> EnumNames(BtnName);

class ButtonMgr : public engine::Component {
    ENGINE_COMPONENT(ButtonMgr)
public:
    static constexpr std::string_view kAgePictures = "My/Textrues/";
    static constexpr std::string_view kRewardLine = "激励回调成功";

    BtnName btnName = BtnName::EXIT;
    engine::Ref<engine::Button> btn;

    void Fields(engine::FieldList& f) override;
    void Awake() override;
    void Start() override;

    void OnClick();
    void clickReward();
    void changeLang();
};

}  // namespace shell
