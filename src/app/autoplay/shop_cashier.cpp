// The shop bot and the hired cashier. When a customer waits at the till while the shop is open and the
// cashier is offered, the bot hires one by its video (a free trial) and leaves the till to it while it
// works elsewhere. A person sees each of the cashier's sales as the "收银：" popup of the customer's
// total; so does the bot: every such popup that is not one of its own sales (each of which shows one,
// card or cash) is booked as the cashier's sale, with the cards the bot saw lying on the counter. The
// customer the cashier served walks out paid: the next unpaid customer to leave is not counted as
// turned away for each sale the cashier made.

#include <string>
#include <string_view>

#include "app/autoplay/shop_bot.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "shop/stock/card.h"

namespace app::autoplay {

namespace {

constexpr const char* kHireCashier = "gameCanvas/cashierPanel/hireCashier";
constexpr const char* kCashier = "aICashier";
constexpr std::string_view kSalePopup = "收银：";
// The trial (120 s, four game hours) ends before closing time when it starts by 18:00.
// Goods on the counter lie within this distance of its first spot, sliding ones included.
constexpr float kCounterReach = 3;
constexpr int kHireFrom = 8 * 60, kHireUntil = 18 * 60;

}  // namespace

bool ShopBot::CashierServing() const {
    return pilot_.Shown(kCashier);
}

bool ShopBot::HireCashier() {
    const int now = Minutes();
    if (!signOpen_ || now < kHireFrom || now >= kHireUntil || !pilot_.Pressable(kHireCashier)) return false;
    Doing("hiring a cashier by its video");
    if (!LeaveTill() || !Rewarded(pilot_.Find(kHireCashier))) return false;
    if (!WaitFor([&] { return CashierServing(); }, 30)) return false;
    ++summary_.cashiersHired;
    return true;
}

void ShopBot::WatchCashier() {
    if (!CashierServing()) return;
    // The cards among the goods the cashier rings up, seen on the counter: on their way to their spot,
    // lying there or sliding off once scanned (the cashier may scan one before it has settled).
    engine::GameObject* spots = pilot_.Find("Places/checkoutProductPoints");
    if (!spots || spots->transform().childCount() == 0) return;
    const engine::Vec3 counter = spots->transform().children().front()->position();
    // A card on the counter lies loose: it is one of the scenes' root objects (on a cabinet, in a box or
    // in a hand it has a parent). Looking at the roots spares a search of every component each frame.
    for (engine::Scene* scene : {world_.activeScene(), &world_.persistentScene()}) {
        if (!scene) continue;
        for (engine::GameObject* root : scene->roots()) {
            if (!root->activeInHierarchy() || !root->GetComponent<shop::Card>()) continue;
            const engine::Vec3 d = root->transform().position() - counter;
            if (d.x * d.x + d.z * d.z <= kCounterReach * kCounterReach) NoteScanned(*root);
        }
    }
}

void ShopBot::WatchSalePopup(std::string_view text) {
    if (text.substr(0, kSalePopup.size()) != kSalePopup) return;
    if (ownSalePopups_ > 0) {
        --ownSalePopups_;
        return;
    }
    const std::optional<Cents> total = ParseCents(text.substr(kSalePopup.size()));
    if (!total) return;
    BookScannedCards();
    ++summary_.cashierSales;
    summary_.sales.push_back(double(*total) / 100);
    today_.revenue += double(*total) / 100;
    ++today_.served;
    ++cashierPaid_;
    Progress();
}

}  // namespace app::autoplay
