// The shop bot's selling: the sign, the till (scanning, the card terminal, the cash drawer), the
// customers it follows, and the night.

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "app/autoplay/shop_bot.h"
#include "app/autoplay/shop_hud.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace app::autoplay {

namespace {

using engine::Vec3;

constexpr const char* kLeaveCounter = "gameCanvas/leaveCounter";
constexpr const char* kSleepButton = "gameCanvas/sleepButton";
constexpr const char* kSleepPanel = "sleepCanvas/sleepPanel";
constexpr const char* kCheckOutPanel = "checkOutCanvas/checkOutPanel";
constexpr const char* kMoneyPanel = "checkOutCanvas/checkOutMoneyPanel";

constexpr std::string_view kNeedChange = "需找钱:";
constexpr std::string_view kChangeMade = "已找钱:";

// A customer counts as waiting at the till within this distance of the till spot or a queue spot.
constexpr float kQueueReach = 0.8f;
// Frames between two looks, while waiting at the till, at whether a restock has become possible.
constexpr int kRestockLookFrames = 300;
// Frames between two looks at the counter and the queue while serving.
constexpr int kLookFrames = 6;
// Frames between two taps on the same product (a tap before it has settled on the counter is ignored).
constexpr int kRetapFrames = 10;
// Frames the bot stays behind the till with nobody waiting before it goes back to its other work.
constexpr int kIdleAtTill = 90;

float FlatDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

Vec3 FlatUnit(Vec3 v) {
    v.y = 0;
    const float length = v.Length();
    return length > 1e-6f ? v * (1 / length) : Vec3{1, 0, 0};
}

std::string CaptionOf(const engine::GameObject& go) {
    const engine::Text* label = go.GetComponentInChildren<engine::Text>();
    return label ? label->text() : std::string();
}

// The buttons that show at or below `panel`, with their captions.
std::vector<std::pair<engine::GameObject*, std::string>> ButtonsOf(engine::GameObject& panel) {
    std::vector<std::pair<engine::GameObject*, std::string>> out;
    for (engine::Button* b : panel.GetComponentsInChildren<engine::Button>())
        out.emplace_back(&b->gameObject(), CaptionOf(b->gameObject()));
    return out;
}

bool IsConfirm(const engine::GameObject& go, const std::string& caption) {
    for (std::string_view c : {"确定", "确认", "确认支付", "确认找零", "收款", "OK", "confirm"})
        if (caption == c) return true;
    std::string name = go.name();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
    return name.find("confirm") != std::string::npos;
}

engine::GameObject* CustomerOf(engine::GameObject& held) {
    for (engine::Transform* t = &held.transform(); t; t = t->parent())
        if (t->gameObject().CompareTag("NPC")) return &t->gameObject();
    return nullptr;
}

}  // namespace

bool ShopBot::FreeHands() {
    if (AtTill()) LeaveTill();
    if (pilot_.Shown(kPcCanvas)) CloseComputer();
    if (pilot_.Shown(kPriceCanvas)) pilot_.Press("setPriceCanvas/setPricePanel/window/setPrice");
    return WaitFor([&] { return pilot_.CanWalk(); }, 90);
}

// --- the sign ----------------------------------------------------------------------------------------------

bool ShopBot::OpenSign() {
    engine::GameObject* board = pilot_.Find("Board");
    if (!board) {
        signFailed_ = true;
        return false;
    }
    Doing("turning the sign to open");
    if (!FreeHands()) return false;
    const float yaw = board->transform().eulerAngles().y;
    if (!SelectObject(*board, FlatUnit(pilot_.Feet() - ShopPilot::CentreOf(*board))) ||
        !pilot_.Press(kActionButton)) {
        signFailed_ = true;
        return false;
    }
    // The sign turns half round in a second; it is open once it has.
    const bool turned = WaitFor(
        [&] {
            const float d = std::fabs(std::remainder(board->transform().eulerAngles().y - yaw, 360.0f));
            return d > 179;
        },
        120);
    signOpen_ = turned;
    signFailed_ = !turned;
    if (turned) Progress();
    return turned;
}

// --- the till ----------------------------------------------------------------------------------------------

bool ShopBot::AtTill() const {
    return pilot_.Shown(kLeaveCounter);
}

bool ShopBot::CustomerWaiting() const {
    // Goods lie on the counter only while their customer stands at the till, so a look at the till spot
    // and the queue tells as much as a look at the counter.
    if (screen_.HeldPayment() || pilot_.Shown(kCheckOutPanel)) return true;
    for (engine::GameObject* c : screen_.Customers())
        for (const Vec3& s : queueSpots_)
            if (FlatDistance(c->transform().position(), s) <= kQueueReach) return true;
    return false;
}

bool ShopBot::CustomerAtTill() const {
    if (queueSpots_.empty()) return false;
    for (engine::GameObject* c : screen_.Customers())
        if (FlatDistance(c->transform().position(), queueSpots_.front()) <= kQueueReach) return true;
    return false;
}

bool ShopBot::GoToTill() {
    if (AtTill()) return true;
    engine::GameObject* counter = pilot_.Find("Counter");
    if (!counter) return false;
    Doing("walking behind the till");
    if (screen_.CarriedBox()) PutAwayCarried();
    if (!FreeHands()) return false;
    // The till is worked from its north side, where the player's place is.
    Vec3 side{0, 0, 1};
    if (counterPlace_) side = FlatUnit(counterPlace_->transform().position() - ShopPilot::CentreOf(*counter));
    if (!SelectObject(*counter, side) || !pilot_.Press(kActionButton)) return false;
    // The player glides behind the till in a second.
    return WaitFor([&] { return AtTill(); }, 120) && Wait(10);
}

bool ShopBot::LeaveTill() {
    if (!AtTill()) return true;
    if (!pilot_.Press(kLeaveCounter)) return false;
    return WaitFor([&] { return pilot_.CanWalk(); }, kReactFrames);
}

bool ShopBot::Serve(int hold) {
    if (!GoToTill()) {
        // Nowhere to serve from: pass the time rather than spin.
        Wait(30);
        return false;
    }
    Doing("serving at the till");
    bool served = false;
    std::map<engine::GameObject*, long long> tapped;
    const int patience = std::max(hold, kIdleAtTill);
    for (int idle = 0; idle < patience && !stopped_;) {
        if (engine::GameObject* payment = screen_.HeldPayment()) {
            if (TakePayment(*payment)) served = true;
            idle = 0;
            continue;
        }
        bool acted = false;
        // A look at the counter a few times a second is as quick as a person reacts.
        if (frames_ % kLookFrames == 0 && CustomerAtTill())
            for (engine::GameObject* item : screen_.GoodsOnCounter()) {
                auto it = tapped.find(item);
                if (it != tapped.end() && frames_ - it->second < kRetapFrames) continue;
                tapped[item] = frames_;
                NoteScanned(*item);
                pilot_.Tap(item);
                acted = true;
            }
        if (acted || (frames_ % kLookFrames == 0 && CustomerWaiting())) {
            idle = 0;
        } else {
            ++idle;
        }
        if (!Frame()) return served;
        // With `hold`, a restock that has become possible ends the wait early.
        if (hold > 0 && idle > kIdleAtTill && idle % kRestockLookFrames == 0 &&
            (!PlanOrder().empty() || !screen_.Boxes().empty()))
            break;
    }
    return served;
}

bool ShopBot::TakePayment(engine::GameObject& payment) {
    engine::Ref<engine::GameObject> customer = CustomerOf(payment);
    // The till screen shows the amount due once the last product is scanned.
    const std::optional<std::string> receive = screen_.LabelAfter(kReceive);
    const Cents due = receive ? ParseCents(*receive).value_or(-1) : -1;
    Doing("taking a customer's payment");
    if (due < 0 || !pilot_.Tap(&payment)) return false;
    if (!WaitFor([&] { return pilot_.Shown(kCardPanel) || pilot_.Shown(kMoneyPanel); }, kReactFrames))
        return false;
    bool paid = false;
    const bool card = pilot_.Shown(kCardPanel);
    if (card) {
        paid = PayByCard(due);
    } else {
        const std::optional<std::string> change = screen_.LabelAfter(kNeedChange);
        const Cents c = change ? ParseCents(*change).value_or(-1) : -1;
        paid = c >= 0 && PayCash(c);
    }
    if (!paid) return false;
    // Every sale shows its "收银：" popup, card or cash.
    ++ownSalePopups_;
    BookScannedCards();
    ++(card ? summary_.cardPayments : summary_.cashPayments);
    summary_.sales.push_back(double(due) / 100);
    today_.revenue += double(due) / 100;
    ++today_.served;
    if (customer) visits_[customer.get()] = Visit{customer, true};
    Progress();
    return true;
}

bool ShopBot::PayByCard(Cents due) {
    engine::GameObject* panel = pilot_.Find(kCardPanel);
    if (!panel) return false;
    Doing(fmt::format("typing {} on the card terminal", FormatCents(due)));
    std::map<char, engine::GameObject*> keys;
    engine::GameObject* confirm = nullptr;
    for (auto& [button, caption] : ButtonsOf(*panel)) {
        if (caption.size() == 1 &&
            (std::isdigit(static_cast<unsigned char>(caption[0])) || caption[0] == '.'))
            keys[caption[0]] = button;
        else if (IsConfirm(*button, caption))
            confirm = button;
    }
    if (!confirm) return false;
    for (char ch : FormatCents(due)) {
        auto it = keys.find(ch);
        if (it == keys.end() || !pilot_.Press(it->second)) return false;
    }
    if (!Frame() || !pilot_.Press(confirm)) return false;
    return WaitFor([&] { return !pilot_.Shown(kCardPanel); }, kReactFrames);
}

bool ShopBot::PayCash(Cents change) {
    engine::GameObject* panel = pilot_.Find(kMoneyPanel);
    if (!panel) return false;
    Doing(fmt::format("counting out {} of change", FormatCents(change)));
    std::vector<std::pair<Cents, engine::GameObject*>> notes;
    engine::GameObject* confirm = nullptr;
    for (auto& [button, caption] : ButtonsOf(*panel)) {
        if (const std::optional<Cents> value = ParseCents(caption); value && *value > 0)
            notes.emplace_back(*value, button);
        else if (IsConfirm(*button, caption))
            confirm = button;
    }
    if (!confirm) return false;
    std::sort(notes.begin(), notes.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // The largest notes and coins first; every amount down to the smallest coin can be made.
    Cents left = change;
    for (const auto& [value, button] : notes)
        while (left >= value) {
            if (!pilot_.Press(button)) return false;
            left -= value;
        }
    if (left != 0) return false;
    if (!Frame()) return false;
    // The till shows what has been counted out; it must be the change due before confirming.
    const std::optional<std::string> made = screen_.LabelAfter(kChangeMade);
    if (change > 0 && (!made || ParseCents(*made) != change)) return false;
    if (!pilot_.Press(confirm)) return false;
    return WaitFor([&] { return !pilot_.Shown(kMoneyPanel); }, kReactFrames);
}

// --- the customers -----------------------------------------------------------------------------------------

void ShopBot::WatchCustomers() {
    for (engine::GameObject* c : screen_.Customers())
        if (screen_.InShop(c->transform().position()) && !visits_.count(c)) visits_[c] = Visit{c, false};
    for (auto it = visits_.begin(); it != visits_.end();) {
        engine::GameObject* c = it->second.customer.get();
        const bool gone = !c || !c->activeInHierarchy() || !screen_.InShop(c->transform().position());
        if (!gone) {
            // Card players are counted as they sit down to play (when they pay the table's fee).
            if (!it->second.atTable && PlaysCards(*c)) {
                it->second.atTable = true;
                ++today_.tablePlayers;
            }
            ++it;
            continue;
        }
        if (!it->second.paid && !it->second.atTable) {
            // Someone the hired cashier served walks out paid.
            if (cashierPaid_ > 0)
                --cashierPaid_;
            else
                ++today_.turnedAway;
        }
        it = visits_.erase(it);
    }
}

// --- the night ---------------------------------------------------------------------------------------------

bool ShopBot::Sleep() {
    Doing("going to sleep");
    if (!pilot_.Press(kSleepButton)) return false;
    if (!WaitFor([&] { return pilot_.Shown(kSleepPanel); }, kReactFrames)) return false;
    // The panel fades in and out, a second each; the clock jumps to 08:00 in between, which is the next
    // day's morning (its progress line comes with the next day).
    sleeping_ = true;
    const bool woke = WaitFor([&] { return !pilot_.Shown(kSleepPanel); }, 60 * 5);
    sleeping_ = false;
    if (!woke) return false;
    Progress();
    return true;
}

}  // namespace app::autoplay
