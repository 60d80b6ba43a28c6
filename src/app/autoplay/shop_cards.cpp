// The shop bot's card play: opening packs, filling the card cabinets from the card book, pricing the cards,
// the play table and its fee, and booking card sales and table fees.

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/autoplay/shop_bot.h"
#include "app/autoplay/shop_hud.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/log/records.h"
#include "platform/core/world.h"
#include "platform/ui/world_text.h"
#include "platform/ui/button.h"
#include "shop/catalogue/card_collection_snapshot.h"
#include "shop/catalogue/shelf_snapshot.h"
#include "platform/prefs/pref_store.h"
#include "shop/progression/card_pack.h"
#include "shop/progression/card_ui.h"
#include "shop/stock/card.h"
#include "shop/stock/card_shelf_layer.h"
#include "shop/stock/product.h"
#include "shop/stock/shelf.h"

namespace app::autoplay {

namespace {

using engine::Vec3;

// Card work is done one job at a time. PlayCards picks the most pressing job and hands it to a
// routine that works the shop's interface through pilot_ and waits for a panel to open or close as
// proof that a step took effect. An opened pack fills the card book, DisplayCard moves a card from
// the book to an empty cabinet layer, and PriceCard sets its price. Money is kept in whole cents
// and divided by 100 only when booked into today_ and summary_. The noPackAt_, tableFeeSet_ and
// bankVideoDay_ members carry over between calls to keep the bot from repeating fruitless work.
constexpr const char* kOpenPackButton = "gameCanvas/openCardPackButton";
// Visible for as long as a pack's show runs; WatchShow takes its disappearance as the end.
constexpr const char* kBackdrop = "cardBookCanvas/openCardPackBackGround";
constexpr const char* kCardValue = "cardBookCanvas/openCardPackBackGround/price";
constexpr const char* kPackValue = "cardBookCanvas/openCardPackBackGround/totalPrice";
constexpr const char* kBookPanel = "cardBookCanvas/cardBookPanel";
constexpr const char* kBookView = "cardBookCanvas/cardBookPanel/catalogScrollRect";
constexpr const char* kBookEntries = "cardBookCanvas/cardBookPanel/catalogScrollRect/catalogContent";
constexpr const char* kPutInCard = "gameCanvas/cardShelfButtons/putInCardButton";
constexpr const char* kCardSetPrice = "gameCanvas/cardShelfButtons/cardSetPriceButton";
constexpr const char* kCardPriceCanvas = "cardSetPriceCanvas";
constexpr const char* kCardPriceWindow = "cardSetPriceCanvas/cardSetPricePanel/window";
// The table is looked up even before it is bought: present but inactive means not bought yet,
// active means it stands in the shop.
constexpr const char* kTable = "Furniture/tables/0";
constexpr const char* kTableRow = "pcCanvas/pcScreen/pcScrollRect/Content/shelfTable";
constexpr const char* kBankRow = "pcCanvas/pcScreen/pcScrollRect/Content/bank";
// What a card player holds once seated (the pool's copies of the scene's template "cards").
constexpr std::string_view kHandOfCards = "cards";
constexpr const char* kTableSetPrice = "gameCanvas/tableButtons/tableSetPriceButton";
constexpr const char* kTableCanvas = "tableSetPriceCanvas";
constexpr const char* kTableWindow = "tableSetPriceCanvas/tableSetPricePanel/window";
constexpr std::string_view kFeePopup = "收银拍卡桌小时费：";
// A show: seven cards and the spread, each waiting for a tap; the bot looks a few times a second.
constexpr int kShowFrames = 60 * 60;
constexpr int kShowLookFrames = 6;
// Upper bound on the price presses in PriceCard, so that a label that never changes cannot hold
// the bot there.
constexpr int kMaxPriceSteps = 120;
// The table is bought once this is left for goods after it: a day's restocking of the shelves.
constexpr Cents kTableReserve = 60 * 100;
// The table's price as the computer lists it (680 in the shop's catalogue).
constexpr Cents kTablePrice = 680 * 100;
// The fee the bot charges: the panel's highest, 20 (card players pay whatever it is), in slider steps
// of 0.01 from the default of 15.
constexpr int kFeeSteps = 500;
// Exclusive end of the card day: 22 * 60 = 1320, so 21:59 (1319) still counts and 22:00 does not.
constexpr int kLastCardWork = 22 * 60;
// Game minutes before the bot looks again for a pack to open after finding none.
constexpr int kPackLookAgain = 60;

// Passing position 0 to rfind makes it a test of the start of the text, not a search. A label with
// another prefix gives nullopt, which callers must keep apart from an amount of zero.
std::optional<Cents> CentsAfter(const std::string& text, std::string_view prefix) {
    if (text.rfind(prefix, 0) != 0) return std::nullopt;
    return ParseCents(text.substr(prefix.size()));
}

}  // namespace

// Built afresh from the scene on each call, so a card placed a moment ago is seen. Layers without
// a shelf or hidden in the hierarchy are left out. The views point at scene objects without owning
// them, so use them at once and don't store them.
std::vector<ShopScreen::Layer> ShopBot::CardLayers() const {
    std::vector<ShopScreen::Layer> out;
    for (shop::CardShelfLayer* layer : world_.FindObjectsOfType<shop::CardShelfLayer>()) {
        const shop::Shelf* shelf = layer->shelf.get();
        if (!shelf || !layer->gameObject().activeInHierarchy()) continue;
        ShopScreen::Layer view;
        view.object = &layer->gameObject();
        view.name = shelf->objectInfo + "_" + layer->objectInfo;
        view.storage = shelf->shelfType;
        view.capacity = static_cast<int>(layer->productPoints.size());
        // Null slots stop the test before the increment, so they are not counted, and the kind
        // comes from the first real card: slots null, A, B give items 2 and the kind of A.
        for (const engine::Ref<shop::Product>& p : layer->products)
            if (p && view.items++ == 0) view.kind = p->objectType;
        if (const engine::Transform* tag = layer->transform().Find("priceTag"))
            if (const auto* label = tag->gameObject().GetComponent<engine::WorldText>()) view.tag = label->text();
        // The layer's local -x axis is its open side. Dropping y before normalizing leaves a
        // purely horizontal direction.
        Vec3 front = layer->transform().TransformDirection({-1, 0, 0});
        front.y = 0;
        view.front = front.Normalized();
        out.push_back(std::move(view));
    }
    return out;
}

// Does at most one job per call and returns whether it succeeded. The order matters: the table's
// fee first, then cards lying without a price, and only then empty layers. A failed fee or pricing
// attempt ends the call instead of falling through to the next kind of work.
bool ShopBot::PlayCards() {
    const int now = Minutes();
    if (now < kOpens || now >= kLastCardWork) return false;
    if (const engine::GameObject* table = pilot_.Find(kTable); !tableFeeSet_ && table && table->activeInHierarchy())
        return SetTableFee();
    for (const ShopScreen::Layer& layer : CardLayers()) {
        if (layer.items > 0 && layer.tag == kNoPrice) return PriceCard(layer);
    }
    // Only the first empty layer is tried, since each path below returns. The layers are read
    // again here because the loop above keeps no list.
    for (const ShopScreen::Layer& layer : CardLayers()) {
        if (layer.items > 0) continue;
        if (DisplayCard(layer)) return true;
        // A negative noPackAt_ means no wait is running. After a fruitless look at minute 600 the
        // bot waits through 659 and looks again at 660. The last test covers a clock that has
        // started a new day: 480 is not past a mark of 1300, so the old wait no longer holds.
        if (stopped_ || (noPackAt_ >= 0 && Minutes() - noPackAt_ < kPackLookAgain && Minutes() >= noPackAt_))
            return false;
        // The book is empty: a pack gives seven cards.
        return OpenPack();
    }
    return false;
}

// Takes the first shelf layer that holds packs. If that layer can't be reached the call fails
// without setting noPackAt_, so the next call may try at once; the wait starts only when no layer
// has a pack.
bool ShopBot::OpenPack() {
    for (const ShopScreen::Layer& layer : screen_.Layers()) {
        if (!shop::IsCardPack(layer.kind) || layer.items == 0) continue;
        Doing(fmt::format("opening a pack from {}", layer.name));
        if (!FreeHands() || !SelectLayer(layer) || !pilot_.Pressable(kOpenPackButton)) return false;
        if (!pilot_.Press(kOpenPackButton)) return false;
        // The pack has left its shelf, so the shelf contents read before the press must not be
        // used again.
        screen_.Invalidate();
        return WatchShow();
    }
    // Nothing to open: look again in a while, once a box of packs may have been shelved.
    noPackAt_ = Minutes();
    return false;
}

// Succeeds when the backdrop is gone, and only then counts the cards as dealt. The limit of 3600
// in steps of 6 allows 600 looks; the extra frame each tap takes is not counted against it.
bool ShopBot::WatchShow() {
    Doing("watching a pack's show");
    engine::Input& input = world_.GetSystem<engine::Input>();
    const engine::Vec2 centre = world_.screenSize() * 0.5f;
    for (int i = 0; i < kShowFrames && !stopped_; i += kShowLookFrames) {
        if (!pilot_.Shown(kBackdrop)) {
            summary_.cardsDealt += shop::CardPack::kCardsPerPack;
            Progress();
            return true;
        }
        if (pilot_.Shown(kCardValue) || pilot_.Shown(kPackValue)) {
            // A finger on the screen: the card (or the spread) is seen.
            input.QueueTouch(0, engine::TouchPhase::Began, centre);
            // A frame has to pass between touch down and touch up so that they arrive as two
            // separate events; the wait at the bottom of the loop then delivers the release.
            if (!Frame()) return false;
            input.QueueTouch(0, engine::TouchPhase::Ended, centre);
            Progress();
        }
        if (!Wait(kShowLookFrames)) return false;
    }
    return false;
}

// Takes the empty layer through the whole sequence: select it, open the book, choose a card, wait
// for the book to close, set the price. The result is that of the pricing, so false can also mean
// that the card is in place but unpriced; PlayCards finds such a layer by its tag on a later call.
bool ShopBot::DisplayCard(const ShopScreen::Layer& layer) {
    Doing(fmt::format("putting a card on {}", layer.name));
    if (!FreeHands() || !SelectLayer(layer)) return false;
    // Greyed out while the book holds no card.
    if (!pilot_.Pressable(kPutInCard)) return false;
    if (!pilot_.Press(kPutInCard) || !WaitFor([&] { return pilot_.Shown(kBookPanel); }, kReactFrames) ||
        !Wait(kReactFrames))
        return false;
    // The most valuable entry: what its print and character are worth on the market.
    engine::GameObject* entries = pilot_.Find(kBookEntries);
    engine::GameObject* best = nullptr;
    // Starting below zero lets an entry worth 0 still be chosen. The strict comparison below keeps
    // the first of several equal entries.
    float bestValue = -1;
    // Without the entries object the loop runs over an empty list, best stays null and the check
    // after it gives up.
    for (engine::Transform* child : entries ? entries->transform().children() : std::vector<engine::Transform*>{}) {
        const auto* view = child->gameObject().GetComponent<shop::CardUI>();
        if (!view || !child->gameObject().activeInHierarchy()) continue;
        const float value = shop::CardMarketPrice(view->cost, view->cardQualityType);
        if (value > bestValue) bestValue = value, best = &child->gameObject();
    }
    engine::GameObject* view = pilot_.Find(kBookView);
    // The entry must be scrolled into view first, because a press lands on its centre and would
    // miss it outside the visible part of the list.
    if (!best || !view || !pilot_.ScrollIntoView(*best, *view) || !pilot_.Press(best)) return false;
    // The card counts as placed once the book has closed and the joystick is back, which is what
    // CanWalk tests.
    if (!WaitFor([&] { return !pilot_.Shown(kBookPanel) && pilot_.CanWalk(); }, kReactFrames * 2)) return false;
    Progress();
    return PriceCard(layer);
}

bool ShopBot::PriceCard(const ShopScreen::Layer& layer) {
    Doing(fmt::format("pricing the card on {}", layer.name));
    // Straight after DisplayCard the layer may still be selected with its price button ready;
    // walking up and selecting it again is then skipped.
    if (!pilot_.Pressable(kCardSetPrice) && (!FreeHands() || !SelectLayer(layer))) return false;
    if (!pilot_.Pressable(kCardSetPrice) || !pilot_.Press(kCardSetPrice)) return false;
    if (!WaitFor([&] { return pilot_.Shown(kCardPriceCanvas); }, kReactFrames)) return false;
    const std::string window = kCardPriceWindow;
    // Reads the label anew on each call, so the loop below sees the effect of its last press.
    auto amount = [&](const char* label, std::string_view prefix) {
        return CentsAfter(screen_.TextAt(window + "/" + label), prefix);
    };
    const std::optional<Cents> market = amount("marketPriceText", "市场价：");
    // One step below the market price: every customer buys under it.
    for (int step = 0; market && step < kMaxPriceSteps; ++step) {
        const std::optional<Cents> mine = amount("myPriceText", "我的定价：");
        // With a market price of 500 cents, a reading of 500 leads to another press and 499 stops.
        // The floor of one cent keeps the price from reaching zero. If either label can't be read,
        // the price is confirmed as it stands.
        if (!mine || *mine < *market || *mine <= 1) break;
        if (!pilot_.Press(window + "/subtractPrice") || !Frame()) break;
    }
    if (!pilot_.Press(window + "/setPrice")) return false;
    if (!WaitFor([&] { return !pilot_.Shown(kCardPriceCanvas); }, kReactFrames)) return false;
    Progress();
    return true;
}

// Needs 68000 + 6000 = 74000 cents on screen, a table not yet bought and a time within card hours.
// An unreadable balance counts as no.
bool ShopBot::WantsTable() const {
    const engine::GameObject* table = pilot_.Find(kTable);
    if (!table || table->activeInHierarchy()) return false;
    const std::optional<Cents> money = screen_.Money();
    return money && *money >= kTablePrice + kTableReserve && Minutes() >= kOpens && Minutes() < kLastCardWork;
}

// Tells whether paying this price would leave less than the table and its reserve: with 78000
// cents a purchase of 5000 leaves 73000, under 74000, so the answer is true. Once the table stands
// it is false.
bool ShopBot::SavingForTable(Cents price) const {
    const engine::GameObject* table = pilot_.Find(kTable);
    const std::optional<Cents> money = screen_.Money();
    return table && !table->activeInHierarchy() && money && *money < kTablePrice + kTableReserve + price;
}

bool ShopBot::WatchBankVideo() {
    engine::GameObject* row = pilot_.Find(kBankRow);
    engine::GameObject* button = pilot_.Find(std::string(kBankRow) + "/getMoney");
    if (bankVideoDay_ == today_.day || !row || !button || !row->activeInHierarchy() || !ShowRow(*row)) return false;
    // Marked before the button is checked, so a greyed button also uses up the day's try. A row
    // that is missing or can't be scrolled to does not.
    bankVideoDay_ = today_.day;
    if (!pilot_.Pressable(button->Path())) return false;
    Doing("watching the bank's video for money");
    return Rewarded(button);
}

// Matching the start of the name accepts pooled copies that carry a suffix. Inactive hand objects
// are ignored, as they are not being held at the moment.
bool ShopBot::PlaysCards(const engine::GameObject& customer) const {
    const engine::GameObject* table = pilot_.Find(kTable);
    if (!table || !table->activeInHierarchy()) return false;
    const engine::Transform* hand = customer.transform().Find("rightHand");
    if (!hand) return false;
    for (const engine::Transform* held : hand->children())
        if (held->gameObject().activeInHierarchy() && held->gameObject().name().starts_with(kHandOfCards))
            return true;
    return false;
}

bool ShopBot::BuyTable() {
    engine::GameObject* row = pilot_.Find(kTableRow);
    const std::optional<Cents> money = screen_.Money();
    if (!row || !money) return false;
    const std::optional<Cents> price = CentsAfter(screen_.TextAt(std::string(kTableRow) + "/priceText"), "定价：");
    // Goes by the price shown in the row, not by kTablePrice, and insists that the reserve is left
    // over afterwards.
    if (!price || *price + kTableReserve > *money) return false;
    engine::GameObject* view = pilot_.Find("pcCanvas/pcScreen/pcScrollRect");
    engine::GameObject* buy = pilot_.Find(std::string(kTableRow) + "/buyBtn");
    if (!view || !buy || !pilot_.ScrollIntoView(*row, *view) || !pilot_.Pressable(buy->Path())) return false;
    Doing("buying the play table");
    if (!pilot_.Press(buy) || !Frame()) return false;
    const std::optional<Cents> after = screen_.Money();
    // The balance falling by exactly the price is the proof of purchase: 80000 must become 12000
    // for a price of 68000. Otherwise nothing is booked.
    if (!after || *after != *money - *price) return false;
    summary_.purchases.push_back(double(*price) / 100);
    today_.spent += double(*price) / 100;
    // Makes PlayCards set the fee as soon as it finds the new table active.
    tableFeeSet_ = false;
    screen_.Invalidate();
    Progress();
    return true;
}

bool ShopBot::SetTableFee() {
    engine::GameObject* table = pilot_.Find(kTable);
    if (!table) return false;
    Doing("setting the play table's fee");
    tableFeeSet_ = true;  // once, whether or not the panel could be reached
    // Points from the table to the player, so the table is approached from the side the player is
    // already on.
    Vec3 side = pilot_.Feet() - ShopPilot::CentreOf(*table);
    side.y = 0;
    if (!FreeHands() || !SelectObject(*table, side.Normalized()) || !pilot_.Pressable(kTableSetPrice)) return false;
    if (!pilot_.Press(kTableSetPrice) || !WaitFor([&] { return pilot_.Shown(kTableCanvas); }, kReactFrames))
        return false;
    const std::string window = kTableWindow;
    // 500 steps of 0.01 make the 5 between 15 and 20. No frame passes between presses, unlike in
    // PriceCard, because nothing is read back here.
    for (int i = 0; i < kFeeSteps; ++i) pilot_.Press(window + "/addPrice");
    if (!pilot_.Press(window + "/setPrice")) return false;
    if (!WaitFor([&] { return !pilot_.Shown(kTableCanvas); }, kReactFrames)) return false;
    Progress();
    return true;
}

// Reads the popups for both kinds of income: whatever is not a table fee goes on to
// WatchSalePopup, which would otherwise not get it from here. A fee whose amount can't be parsed
// is skipped.
void ShopBot::WatchTableFees() {
    for (const nlohmann::json& popup : engine::Records::Of(world_).Drain("popups")) {
        const std::string text = popup.value("text", std::string());
        if (text.rfind(kFeePopup, 0) != 0) {
            WatchSalePopup(text);
            continue;
        }
        const std::optional<Cents> fee = ParseCents(text.substr(kFeePopup.size()));
        if (!fee) continue;
        summary_.tableFees.push_back(double(*fee) / 100);
        today_.tableFees += double(*fee) / 100;
        Progress();
    }
}

// Adds the cards in the saved book to those on the saved cabinets: quantities 3 and 1 plus two
// cabinet entries give 6. With neither key stored the result is nullopt, which is not the same as
// owning no cards.
std::optional<int> StoredCards(engine::PrefStore& prefs) {
    if (!prefs.HasKey("CardCollectionInfo") && !prefs.HasKey("ShelfInfo")) return std::nullopt;
    int n = 0;
    for (const shop::CardInfo& c : shop::ParseCardCollection(prefs.GetString("CardCollectionInfo")).cards)
        n += c.quantity;
    // Each card on a cabinet layer is one "CardData:" entry of the shelf snapshot.
    const std::string shelves = prefs.GetString("ShelfInfo");
    for (std::size_t at = shelves.find("CardData:"); at != std::string::npos; at = shelves.find("CardData:", at + 1))
        ++n;
    return n;
}

void ShopBot::NoteScanned(engine::GameObject& item) {
    // The card's price is the one on its cabinet's tag, which the item carries.
    if (const auto* card = item.GetComponent<shop::Card>())
        scannedCards_[&item] = static_cast<Cents>(std::llround(double(card->productLayerPrice) * 100));
}

// Adds the noted cards to the day's card figures, then empties the list so that the next sale
// starts from nothing. The map is keyed by object, so a card noted in many frames is booked once.
// WatchSalePopup adds the sale's total to the revenue separately.
void ShopBot::BookScannedCards() {
    for (const auto& [item, price] : scannedCards_) {
        ++today_.cardsSold;
        today_.cardRevenue += double(price) / 100;
    }
    scannedCards_.clear();
}

}  // namespace app::autoplay
