// The tutorial's steps: for each, the control the overlay's hole highlights, the hint shown and where it
// stands. The scripted events of the steps (the delivery, the walks, the guided customer) are the
// guide's own; the scene adds none.

#include <string>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "scenes/common/interface_blocks.h"
#include "scenes/game/game_hud.h"
#include "scenes/game/game_parts.h"
#include "shop/progression/guide_mask.h"

namespace scenes::game {

namespace {

using namespace scenes::blocks;

// The hint stands at the top of the screen, clear of every control the steps highlight.
constexpr Vec2 kHintHigh{0, 400};
// Over the till's panels, which fill the middle of the screen, the hint moves to the very top.
constexpr Vec2 kHintTop{0, 470};

engine::RectTransform* RectOf(const engine::Ref<engine::GameObject>& go) {
    return go ? engine::AsRect(*go) : nullptr;
}
engine::RectTransform* RectOf(engine::Component* c) {
    return c ? engine::AsRect(c->gameObject()) : nullptr;
}

}  // namespace

void BuildTutorialSteps(engine::World& w, const Hud& hud, shop::GuideMask& guide) {
    // The overlay draws itself (its frame around the hole); it starts at the dimmer of its two shades.
    guide.SetColor({0, 0, 0, 0.5f});

    // The places on screen of the steps done on 3D objects: the goods on the counter, seen from behind
    // the till, and the bank card the customer holds out over it. Invisible, they take no taps.
    GameObject& canvas = hud.guideMask->transform().parent()->gameObject();
    GameObject& targets = Stretched(w, "guideTargets", canvas);
    // Seen from behind the till the counter's spots lie in the lower left of the screen, the customer
    // across the counter in the middle.
    GameObject& counterGoods = Element(w, "counterGoods", targets, {0, 0}, {650, 375}, {1300, 750});
    GameObject& bankCard = Centered(w, "bankCard", targets, {-100, -50}, {1400, 700});
    // Behind the overlay in drawing order; without a graphic they never receive a tap.
    targets.transform().SetAsFirstSibling();

    engine::RectTransform* firstProductRow = nullptr;
    if (engine::ScrollRect* scroll = hud.pcScrollRect.get())
        if (engine::RectTransform* content = scroll->content(); content && !content->children().empty())
            firstProductRow = engine::AsRect(content->children().front()->gameObject());
    engine::RectTransform* priceSlider = nullptr;
    engine::RectTransform* confirmPrice = nullptr;
    if (hud.setPricePanel) {
        if (engine::GameObject* slider = w.FindByPath("setPriceCanvas/setPricePanel/window/myPriceSlider"))
            priceSlider = engine::AsRect(*slider);
        if (engine::GameObject* ok = w.FindByPath("setPriceCanvas/setPricePanel/window/setPrice"))
            confirmPrice = engine::AsRect(*ok);
    }
    engine::RectTransform* leavePC = nullptr;
    if (engine::GameObject* leave = w.FindByPath("pcCanvas/pcScreen/leavePC")) leavePC = engine::AsRect(*leave);

    auto step = [&](engine::RectTransform* target, std::string text, Vec2 position = kHintHigh) {
        shop::GuideStep s;
        s.target = target;
        s.textContent = std::move(text);
        s.textPosition = position;
        guide._steps.push_back(std::move(s));
    };
    engine::RectTransform* action = RectOf(hud.actionButton.get());
    step(RectOf(hud.joystick), "按住左下角的摇杆并拖动，就可以在店里走动");
    step(RectOf(hud.rotationArea), "在屏幕右侧滑动手指，转动视角看看四周");
    step(action, "送货到了！对准门口的箱子，点击「使用」把它拿起来");
    step(RectOf(hud.putInProductButton.get()), "对准货架的一层，点击「放入商品」，把箱子里的卡包全部摆上去");
    step(RectOf(hud.setPriceButton.get()), "点击「设置价格」，给这一层的商品定价");
    step(priceSlider, "拖动滑块，调整这件商品的售价");
    step(confirmPrice, "价格合适了就点击「确定」");
    step(action, "点击「使用」翻转营业牌，超市开门营业");
    step(action, "有顾客来了！先去电脑订些货：点击「使用」打开电脑");
    step(firstProductRow, "点击「+」选好数量，再点击「购买」订一箱商品", kHintTop);
    step(leavePC, "货订好了，点击「离开电脑」", kHintTop);
    step(action, "顾客在等着结账：点击「使用」站到收银台后面");
    step(engine::AsRect(counterGoods), "点击柜台上顾客的商品，一件一件扫码");
    step(engine::AsRect(bankCard), "顾客要刷卡付款：点击顾客手里的银行卡");
    step(RectOf(hud.checkOutBankCardPanel), "在刷卡机上输入应收的金额，再点击「确认」", kHintTop);
}

}  // namespace scenes::game
