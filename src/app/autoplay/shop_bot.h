#pragma once
// The shop bot's parts (internal to the autoplay): the run and its books (shop_autoplay.cpp), stocking
// (shop_stocking.cpp: the computer, boxes, layers, prices), selling (shop_selling.cpp: the sign, the till,
// the customers, the night), cards (shop_cards.cpp: packs, the card book, cabinets, the play table). See shop_autoplay.h for how it plays.

#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay/shop_autoplay.h"
#include "app/autoplay/shop_pilot.h"
#include "app/autoplay/shop_screen.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "shop/catalogue/product_data.h"

namespace engine {
class PrefStore;
}  // namespace engine

namespace app::autoplay {

// The cards a store holds: in the book and on cabinet layers (none without either snapshot).
std::optional<int> StoredCards(engine::PrefStore& prefs);

class ShopBot {
public:
    ShopBot(const ShopOptions& options, std::ostream& progress);
    ShopSummary Run();
    // Plays the day until the sleep button has been pressed (true) or the run stops (false).
    bool PlayDay();
    void WaitForDelivery();

    // --- set-up and the frame (shop_autoplay.cpp) ------------------------------------------------------
    bool Boot(ShopSummary& summary);
    // The way in as the app opens (shop_startup.cpp): the notice "health", the chooser's shop button,
    // the title screen's start button and the loading screen, until the shop scene is active and the
    // loading screen gone. Says what did not come when something is missing.
    std::optional<std::string> EnterShop();
    // Frames of the world without the bot's watching, until `done` holds; false when it did not within
    // `frames`.
    template <class F>
    bool StartUpUntil(F&& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            world_.Frames(1);
            ++frames_;
        }
        return done();
    }
    // One frame of the world, with the bot's watching (customers, the clock); false once the run stops.
    bool Frame();
    bool Wait(int frames) { return pilot_.Wait(frames); }
    // Passes frames until `done` holds (checked before each); false when it did not within `frames`.
    template <class F>
    bool WaitFor(F&& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            if (!Frame()) return false;
        }
        return done();
    }
    // Back to walking: off the till, away from the computer, out of a price panel; false when the
    // joystick does not come back.
    bool FreeHands();
    // Something the bot set out to do has happened: the stuck clock starts again.
    void Progress();
    void Doing(std::string what) { activity_ = std::move(what); }
    int Minutes() const;
    void CloseDay(bool slept);
    void ReportHour(int minutes);
    // Empties the world's log and host record (a long run would otherwise keep every line); the game's
    // warnings and errors go to the progress lines, each once.
    void ForwardLog();

    // --- stocking (shop_stocking.cpp) ------------------------------------------------------------------
    // The catalogue record a person knows the product by.
    const shop::ProductData* Record(shop::ObjectType kind) const;
    // Layer places still free for items of `kind`: room on layers holding it, plus whole free layers of
    // its storage kind.
    int RoomFor(shop::ObjectType kind) const;
    bool HasLayersOf(shop::DepositType storage) const;
    // The layer a carried box of `kind` goes to next, or none.
    std::optional<ShopScreen::Layer> LayerFor(shop::ObjectType kind) const;
    // Shelves every box that lies about and has somewhere to go; true when it did something.
    bool ShelveBoxes();
    // Carries the box, fills layers from it, drops what is left.
    bool ShelveBox(engine::GameObject& box);
    bool PickUp(engine::GameObject& box);
    bool PutAwayCarried();
    bool DropCarried();
    bool SelectLayer(const ShopScreen::Layer& layer);
    // Prices every layer whose tag shows no price; true when it priced one.
    bool PriceLayers();
    bool PriceLayer(const ShopScreen::Layer& layer);
    // What to order now (kinds and boxes), given money and room; empty when nothing.
    std::vector<std::pair<shop::ObjectType, int>> PlanOrder() const;
    bool WantsFurniture() const;
    // Goes to the computer, buys the plan (and furniture when it can), leaves; true when it bought.
    bool Order();
    bool OpenComputer();
    bool CloseComputer();
    bool BuyGoods(shop::ObjectType kind, int boxes);
    // Scrolls the computer's list until the row shows.
    bool ShowRow(engine::GameObject& row);
    bool BuyFurniture();
    bool BuyExpansion();
    // The description label's text for an object: its display name (for a layer, its shelf's, "_" and
    // its own), which is what the label shows while it is looked at.
    static std::string LabelOf(const engine::GameObject& object);
    // Looks at the object from `side`, trying the other sides when that one cannot be reached.
    bool SelectObject(const engine::GameObject& object, engine::Vec3 side);
    // Boxes on their way from the computer, not yet seen at the stock point.
    int expectedBoxes_ = 0;
    // What the goods catalogue says (a person knows the goods, their storage and their prices).
    std::optional<shop::ProductDataManager> catalogue_;
    // Money at the last look at the furniture rows that found nothing to buy: the bot looks again once
    // the money has grown well beyond it.
    std::optional<Cents> furnitureLookedAt_;

    // --- selling (shop_selling.cpp) --------------------------------------------------------------------
    bool OpenSign();
    // A customer stands at the till or in its queue, or goods or a payment wait on the counter.
    bool CustomerWaiting() const;
    // A customer stands at the till spot (where it lays its goods out).
    bool CustomerAtTill() const;
    // Walks behind the till and serves until nobody waits (or, with `hold`, until `hold` frames pass
    // without a customer); true when it served someone.
    bool Serve(int hold);
    bool GoToTill();
    bool LeaveTill();
    bool AtTill() const;
    bool TakePayment(engine::GameObject& payment);
    bool PayByCard(Cents due);
    bool PayCash(Cents change);
    bool Sleep();
    // Follows the customers: who walked into the shop and left, paid or not.
    void WatchCustomers();

    // --- cards (shop_cards.cpp) -------------------------------------------------------------------------
    // The card cabinet layers that stand in the shop, as the screen's layers.
    std::vector<ShopScreen::Layer> CardLayers() const;
    // One piece of card work, most useful first: a free cabinet layer gets the book's most valuable card
    // (a pack opened first when the book is empty), a card without a price is priced one step below its
    // market price, a new play table gets its fee. True when it did something.
    bool PlayCards();
    bool OpenPack();
    // Taps through the pack's show until the shop is back.
    bool WatchShow();
    bool DisplayCard(const ShopScreen::Layer& layer);
    bool PriceCard(const ShopScreen::Layer& layer);
    // Whether a play table could be bought now, and buying it on the open computer.
    bool WantsTable() const;
    // The table is not bought yet and spending `price` now would leave less than it and the goods after
    // it need: the table's fees earn far more than any shelf, so other furniture waits for it.
    bool SavingForTable(Cents price) const;
    // On the open computer while saving for the table: the bank row's money video too, once a day.
    bool WatchBankVideo();
    int bankVideoDay_ = 0;
    // The customer sits at the play table with a hand of cards (a card player, who pays at the table).
    bool PlaysCards(const engine::GameObject& customer) const;
    bool BuyTable();
    bool SetTableFee();
    // The table fees the shop took since the last look (the fee popups), booked into the day.
    void WatchTableFees();
    // Cards on the counter by their scan, booked as card sales when the customer has paid.
    void NoteScanned(engine::GameObject& item);
    void BookScannedCards();
    std::map<engine::GameObject*, Cents> scannedCards_;
    // When (game minutes) a free card layer found an empty book and no pack to open; -1 for never.
    int noPackAt_ = -1;
    bool tableFeeSet_ = false;

    // --- rewards (shop_rewards.cpp) -------------------------------------------------------------------
    // Presses a rewarded-video button and books the money it paid as a reward; false if it could not.
    bool Rewarded(engine::GameObject* button);
    // Claims today's sign-in (doubled by its video) when the panel is open or can be opened, then closes
    // it; true when it claimed.
    bool ClaimSignIn();
    // On the open computer, the video for money once a day.
    bool WatchMoneyVideo();
    // Today's money video is still to be watched (a reason to go to the computer).
    bool WantsMoneyVideo() const;
    // Takes the cover off a computer row by its video, if it has one; false when it stays covered.
    bool Uncover(engine::GameObject& row);
    int signInLooked_ = 0;
    int moneyVideoDay_ = 0;

    // --- the tutorial (shop_tutorial.cpp) ------------------------------------------------------------
    // On a shop that shows the tutorial's overlay, plays its steps as a person does, until it is gone;
    // false when a step did not move on.
    bool PlayTutorial();
    bool TutorialStep(int step);
    // The step the overlay shows, or -1 when there is none.
    int CurrentGuideStep() const;
    // A finger pressed at `from`, dragged to `to` and lifted.
    bool Touch(engine::Vec2 from, engine::Vec2 to, int finger);
    // A touch of the screen where the object shows.
    bool TapOnScreen(const engine::GameObject& object);

    // --- the hired cashier (shop_cashier.cpp) ---------------------------------------------------------
    // The hired cashier stands behind the till and serves.
    bool CashierServing() const;
    // Hires a cashier by its video when it is offered, the shop is open and there is time left in the
    // day; true when the cashier stands behind the till.
    bool HireCashier();
    // Notes the cards among the goods on the counter while the cashier serves.
    void WatchCashier();
    // A popup shown: a "收银：" one that is not the bot's own sale is the cashier's, booked here.
    void WatchSalePopup(std::string_view text);
    // The bot's own sales whose "收银：" popup has not been seen yet.
    int ownSalePopups_ = 0;
    // Customers the cashier served who have not walked out yet.
    int cashierPaid_ = 0;

    // --- state ------------------------------------------------------------------------------------------
    ShopOptions options_;
    std::ostream& progress_;
    engine::World world_;
    ShopPilot pilot_;
    ShopScreen screen_;
    ShopSummary summary_;
    ShopDay today_;
    long long frames_ = 0;
    double lastProgress_ = 0;
    std::string activity_ = "starting";
    bool stopped_ = false;
    int lastHour_ = -1;
    std::set<std::string> logSeen_;
    bool sleeping_ = false;
    bool signOpen_ = false;
    // The sign could not be turned: the bot tries again in the next game hour.
    bool signFailed_ = false;
    engine::Ref<engine::GameObject> counterPlace_;
    // The till spot and the queue spots, where waiting customers stand.
    std::vector<engine::Vec3> queueSpots_;

    struct Visit {
        engine::Ref<engine::GameObject> customer;
        bool paid = false;
        // Seen playing at the table: a card player, who pays there and never at the till.
        bool atTable = false;
    };
    // Customers inside the shop, by object (pooled customers come back as the same object).
    std::map<engine::GameObject*, Visit> visits_;
};

}  // namespace app::autoplay
