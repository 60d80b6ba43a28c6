// The shop bot's tutorial: on a fresh shop the overlay shows, and the bot does what each step's hole
// shows, with the touches a person uses: a drag of the joystick, a swipe across the look-around area,
// presses of the buttons in the hole (through the interface's hit testing, so the overlay would take any
// that missed it), a drag of the price slider, and touches of the screen where the goods and the bank
// card show in the hole. The purchase and the guided customer's sale are booked like any other.

#include <fmt/format.h>

#include "app/autoplay/shop_bot.h"
#include "app/autoplay/shop_hud.h"
#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_space.h"
#include "shop/progression/guide_mask.h"

namespace app::autoplay {

namespace {

using engine::Vec2;

constexpr const char* kGuide = "guideCanvas/GuideMask";
constexpr const char* kSlider = "setPriceCanvas/setPricePanel/window/myPriceSlider/handle";
constexpr const char* kConfirmPrice = "setPriceCanvas/setPricePanel/window/setPrice";
constexpr const char* kLeavePC = "pcCanvas/pcScreen/leavePC";
// Frames to wait for a walk, a panel or the guided customer.
constexpr int kWalkFrames = 60 * 5;
constexpr int kCustomerFrames = 60 * 120;
constexpr int kStepFrames = 60 * 20;

Vec2 CentreOnScreen(engine::GameObject& element) {
    engine::RectTransform* rect = engine::AsRect(element);
    return rect ? engine::ScreenRect(*rect).Center() : Vec2{};
}

}  // namespace

bool ShopBot::Touch(Vec2 from, Vec2 to, int finger) {
    engine::Input& input = world_.GetSystem<engine::Input>();
    input.QueueDrag(from, to, 20, finger);
    while (input.hasPendingEvents())
        if (!Frame()) return false;
    return Wait(10);
}

bool ShopBot::TapOnScreen(const engine::GameObject& object) {
    // Where a person sees the object: its collider's centre through the main camera. The finger goes
    // down and up there, so the overlay decides, as for a person, whether the touch reaches the game.
    engine::Camera* camera = engine::Camera::main(world_);
    if (!camera) return false;
    const engine::Vec3 p = camera->WorldToScreenPoint(ShopPilot::CentreOf(object));
    if (p.z <= 0) return false;
    const Vec2 at{p.x, p.y};
    return Touch(at, at, 0);
}

bool ShopBot::TutorialStep(int step) {
    auto pressWhenShown = [&](const char* path) {
        return WaitFor([&] { return pilot_.Pressable(path); }, kWalkFrames) && pilot_.Press(path);
    };
    switch (step) {
        case 0: {
            engine::GameObject* stick = pilot_.Find("virtualJoystickCanvas/joystick");
            if (!stick) return false;
            const Vec2 at = CentreOnScreen(*stick);
            return Touch(at, at + Vec2{0, 120}, 0);
        }
        case 1: {
            engine::GameObject* area = pilot_.Find("virtualJoystickCanvas/rotationArea");
            if (!area) return false;
            const Vec2 at = CentreOnScreen(*area);
            return Touch(at, at + Vec2{200, 0}, 1);
        }
        case 3:
            // One item per press, until the box is empty and the guide moves on.
            for (int i = 0; i < 30 && CurrentGuideStep() == 3; ++i)
                if (!pressWhenShown(kPutInButton) || !Wait(40)) return false;
            return true;
        case 4:
            return pressWhenShown(kSetPriceButton);
        case 5: {
            if (!WaitFor([&] { return pilot_.Shown(kSlider); }, kWalkFrames) || !Wait(40)) return false;
            // A little below where the slider opens, so that the customers take the packs.
            const Vec2 at = CentreOnScreen(*pilot_.Find(kSlider));
            return Touch(at, at - Vec2{30, 0}, 0);
        }
        case 6:
            return pressWhenShown(kConfirmPrice);
        case 7:
            // The sign the guide walked the player to is turned to open: the shop opens with it.
            if (!Wait(30) || !pressWhenShown(kActionButton)) return false;
            signOpen_ = true;
            return true;
        case 2:
        case 8:
        case 11:
            // The guide walked the player up to the box, the sign, the computer or the till.
            return Wait(30) && pressWhenShown(kActionButton);
        case 9: {
            engine::GameObject* rows = pilot_.Find(kPcRows);
            if (!rows || !WaitFor([&] { return pilot_.Shown(kPcRows); }, kWalkFrames) || !Wait(40)) return false;
            engine::GameObject& row = rows->transform().children().front()->gameObject();
            engine::Transform* add = row.transform().Find("add");
            engine::Transform* buy = row.transform().Find("buy");
            const std::optional<Cents> before = screen_.Money();
            if (!add || !buy || !before || !pilot_.Press(&add->gameObject()) || !Frame() ||
                !pilot_.Press(&buy->gameObject()) || !Frame())
                return false;
            const std::optional<Cents> after = screen_.Money();
            if (after && *after < *before) {
                summary_.purchases.push_back(double(*before - *after) / 100);
                today_.spent += double(*before - *after) / 100;
                ++expectedBoxes_;
                screen_.Invalidate();
            }
            return true;
        }
        case 10:
            return pressWhenShown(kLeavePC);
        case 12: {
            if (!WaitFor([&] { return !screen_.GoodsOnCounter().empty(); }, kCustomerFrames) || !Wait(90))
                return false;
            for (engine::GameObject* item : screen_.GoodsOnCounter())
                if (!TapOnScreen(*item)) return false;
            return true;
        }
        case 13: {
            engine::GameObject* card = nullptr;
            if (!WaitFor([&] { return (card = screen_.HeldPayment()) != nullptr; }, kWalkFrames)) return false;
            return TapOnScreen(*card);
        }
        case 14: {
            const std::optional<std::string> receive = screen_.LabelAfter(kReceive);
            const Cents due = receive ? ParseCents(*receive).value_or(-1) : -1;
            if (due < 0 || !WaitFor([&] { return pilot_.Shown(kCardPanel); }, kWalkFrames) || !PayByCard(due))
                return false;
            ++summary_.cardPayments;
            ++ownSalePopups_;
            summary_.sales.push_back(double(due) / 100);
            today_.revenue += double(due) / 100;
            ++today_.served;
            return true;
        }
        default:
            return false;
    }
}

int ShopBot::CurrentGuideStep() const {
    engine::GameObject* mask = world_.FindByPath(kGuide);
    const shop::GuideMask* guide = mask ? mask->GetComponent<shop::GuideMask>() : nullptr;
    return guide && mask->activeInHierarchy() ? guide->_currentStep : -1;
}

bool ShopBot::PlayTutorial() {
    if (CurrentGuideStep() < 0) return true;
    const double start = world_.time().time;
    while (!stopped_) {
        const int step = CurrentGuideStep();
        if (step < 0) break;
        Doing(fmt::format("playing the tutorial's step {}", step));
        if (!TutorialStep(step)) return false;
        if (!WaitFor([&] { return CurrentGuideStep() != step; }, kStepFrames)) return false;
        Progress();
    }
    summary_.tutorialSeconds = world_.time().time - start;
    // The player stands behind the till, where the tutorial ended.
    return FreeHands();
}

}  // namespace app::autoplay
