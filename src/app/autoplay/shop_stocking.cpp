// The shop bot's stocking: ordering on the computer, carrying boxes to the layers, putting the items in,
// pricing the layers.

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/autoplay/shop_bot.h"
#include "app/autoplay/shop_hud.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shop/stock/interactable_object.h"
#include "shop/stock/shelf.h"
#include "shop/stock/shelf_layer.h"

namespace app::autoplay {

namespace {

using engine::Vec3;
using shop::ObjectType;

constexpr std::string_view kBoxLabel = "箱子";
constexpr const char* kThrowBoxButton = "gameCanvas/throwBoxButton";
constexpr const char* kPriceWindow = "setPriceCanvas/setPricePanel/window";
// Where the bot leaves a box it cannot empty: by the stock point, out of the aisles.
constexpr const char* kBoxPlace = "Places/boxPoint";

// Frames a delivered box's count must stay the same before it counts as filled.
constexpr int kSettledFrames = 8;
// Presses of the price panel's minus button at most (one step is 1 % of the slider).
constexpr int kMaxPriceSteps = 120;
constexpr int kLastOrder = 21 * 60 + 30;
// Money kept back when buying furniture, to stock it.
constexpr Cents kFurnitureReserve = 100 * 100;
// The cheapest piece of furniture the bot looks at the rows for (an ordinary shelf).
constexpr Cents kCheapestFurniture = 120 * 100;
// Money kept back when buying an enlargement, for the furniture and goods it makes room for.
constexpr Cents kExpansionReserve = 600 * 100;
// The bot looks at the furniture rows again when its money has grown this much since the last look.
constexpr Cents kFurnitureLookAgain = 150 * 100;

Vec3 FlatUnit(Vec3 v) {
    v.y = 0;
    const float length = v.Length();
    return length > 1e-6f ? v * (1 / length) : Vec3{1, 0, 0};
}

std::optional<Cents> CentsAfter(const std::string& text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) != prefix) return std::nullopt;
    return ParseCents(std::string_view(text).substr(prefix.size()));
}

// The texts of the labels at or below `root` that show, in hierarchy order.
std::vector<std::string> TextsBelow(engine::GameObject& root) {
    std::vector<std::string> out;
    for (engine::Text* t : root.GetComponentsInChildren<engine::Text>()) out.push_back(t->text());
    return out;
}

// The button at or below `root` whose caption (or name) is one of `captions`, showing; null if none.
engine::GameObject* ButtonCaptioned(engine::GameObject& root,
                                    std::initializer_list<std::string_view> captions) {
    for (engine::Button* b : root.GetComponentsInChildren<engine::Button>()) {
        engine::GameObject& go = b->gameObject();
        const engine::Text* label = go.GetComponentInChildren<engine::Text>();
        for (std::string_view c : captions)
            if ((label && label->text() == c) || go.name() == c) return &go;
    }
    return nullptr;
}

// One row's text that starts with `prefix`, as an amount.
std::optional<Cents> RowAmount(engine::GameObject& row, std::string_view prefix) {
    for (const std::string& t : TextsBelow(row))
        if (std::optional<Cents> v = CentsAfter(t, prefix)) return v;
    return std::nullopt;
}

bool RowShows(engine::GameObject& row, std::string_view text) {
    for (const std::string& t : TextsBelow(row))
        if (t == text) return true;
    return false;
}

}  // namespace

// --- what the bot knows ----------------------------------------------------------------------------------

const shop::ProductData* ShopBot::Record(ObjectType kind) const {
    return catalogue_ ? catalogue_->GetProductByType(kind) : nullptr;
}

std::string ShopBot::LabelOf(const engine::GameObject& object) {
    if (const auto* layer = object.GetComponent<shop::ShelfLayer>())
        return (layer->shelf ? layer->shelf->objectInfo : std::string()) + "_" + layer->objectInfo;
    const auto* interactable = object.GetComponent<shop::InteractableObject>();
    return interactable ? interactable->objectInfo : std::string();
}

bool ShopBot::SelectObject(const engine::GameObject& object, Vec3 side) {
    const std::string label = LabelOf(object);
    if (label.empty()) return false;  // nothing the description label would name
    const Vec3 first = FlatUnit(side);
    // The square sides, then the corners between them: something lying beside the object (furniture, a
    // wall, another box) may take every square side's standing place, never all eight.
    constexpr float kDiagonal = 0.70710678f;
    const Vec3 sides[] = {first,
                          {1, 0, 0},
                          {-1, 0, 0},
                          {0, 0, 1},
                          {0, 0, -1},
                          {kDiagonal, 0, kDiagonal},
                          {-kDiagonal, 0, kDiagonal},
                          {kDiagonal, 0, -kDiagonal},
                          {-kDiagonal, 0, -kDiagonal}};
    // The sides where the player can stand first; then, as a last resort, the others, from as close as
    // the walk gets.
    for (ShopPilot::Standing standing : {ShopPilot::Standing::Clear, ShopPilot::Standing::Blocked})
        for (size_t i = 0; i < std::size(sides); ++i) {
            // No side of its own when the object lies right at the player's feet.
            if (sides[i].SqrLength() == 0 || (i > 0 && Vec3::Dot(sides[i], first) > 0.99f)) continue;
            if (pilot_.Select(object, sides[i], label, standing)) return true;
            if (stopped_ || !pilot_.CanWalk()) return false;
        }
    return false;
}

bool ShopBot::HasLayersOf(shop::DepositType storage) const {
    for (const ShopScreen::Layer& l : screen_.Layers())
        if (l.storage == storage) return true;
    return false;
}

int ShopBot::RoomFor(ObjectType kind) const {
    const shop::ProductData* record = Record(kind);
    if (!record) return 0;
    int room = 0;
    for (const ShopScreen::Layer& l : screen_.Layers()) {
        if (l.storage != record->shelfType) continue;
        if (l.kind == kind) room += std::max(0, l.capacity - l.items);
        if (l.items == 0) room += l.capacity;
    }
    return room;
}

std::optional<ShopScreen::Layer> ShopBot::LayerFor(ObjectType kind) const {
    const shop::ProductData* record = Record(kind);
    if (!record) return std::nullopt;
    std::optional<ShopScreen::Layer> freeLayer;
    for (const ShopScreen::Layer& l : screen_.Layers()) {
        if (l.storage != record->shelfType) continue;
        if (l.kind == kind && l.items < l.capacity) return l;
        if (l.items == 0 && !freeLayer) freeLayer = l;
    }
    return freeLayer;
}

// --- boxes -------------------------------------------------------------------------------------------------

bool ShopBot::ShelveBoxes() {
    for (const ShopScreen::Box& box : screen_.Boxes()) {
        if (box.carried || box.items == 0 || !box.object) continue;
        if (!LayerFor(box.kind)) continue;
        if (ShelveBox(*box.object)) return true;
        if (stopped_) return false;
    }
    return false;
}

bool ShopBot::ShelveBox(engine::GameObject& box) {
    Doing("fetching a delivered box");
    engine::Ref<engine::GameObject> ref = &box;
    // A box being filled grows by an item every few frames: wait until it has stopped growing.
    auto count = [&] {
        for (const ShopScreen::Box& b : screen_.Boxes())
            if (b.object.get() == ref.get()) return b.items;
        return -1;
    };
    for (int last = count(), tries = 0; tries < 100; ++tries) {
        if (!Wait(kSettledFrames)) return false;
        const int now = count();
        if (now < 0) return false;
        if (now == last) break;
        last = now;
    }
    if (!ref || !PickUp(*ref)) return false;
    if (expectedBoxes_ > 0) --expectedBoxes_;
    return PutAwayCarried();
}

bool ShopBot::PickUp(engine::GameObject& box) {
    engine::Ref<engine::GameObject> ref = &box;
    Doing("picking up a box");
    if (!FreeHands()) return false;
    const Vec3 towardPlayer = FlatUnit(pilot_.Feet() - ShopPilot::CentreOf(box));
    if (!SelectObject(box, towardPlayer) || !ref) return false;
    if (pilot_.Selection() != kBoxLabel || !pilot_.Press(kActionButton)) return false;
    if (!WaitFor([&] { return screen_.CarriedBox().has_value(); }, kReactFrames)) return false;
    Progress();
    return true;
}

bool ShopBot::PutAwayCarried() {
    for (int failures = 0; failures < 3 && !stopped_;) {
        const std::optional<ShopScreen::Box> box = screen_.CarriedBox();
        if (!box) return true;
        if (box->items == 0) return DropCarried();
        const std::optional<ShopScreen::Layer> layer = LayerFor(box->kind);
        if (!layer) return DropCarried();
        const shop::ProductData* record = Record(box->kind);
        Doing(fmt::format("putting {} on {}", record ? record->productName : "goods", layer->name));
        if (!SelectLayer(*layer)) {
            ++failures;
            continue;
        }
        int put = 0;
        for (int room = layer->capacity - layer->items; put < room && screen_.CarriedBox();) {
            // An item on its way from the box to the layer may cross the centre of the view and take the
            // selection for a moment; the layer's buttons come back once it has passed.
            if (!WaitFor([&] { return pilot_.Pressable(kPutInButton); }, kReactFrames * 2)) break;
            if (!pilot_.Press(kPutInButton)) break;
            ++put;
            if (!Frame()) return false;
        }
        if (put == 0) {
            ++failures;
            continue;
        }
        Progress();
    }
    return !screen_.CarriedBox() || DropCarried();
}

bool ShopBot::DropCarried() {
    Doing("putting a box down by the stock point");
    if (engine::GameObject* place = pilot_.Find(kBoxPlace))
        pilot_.WalkTo(place->transform().position(), 0.3f);
    if (!pilot_.Press(kThrowBoxButton)) return false;
    return WaitFor([&] { return !screen_.CarriedBox(); }, kReactFrames);
}

bool ShopBot::SelectLayer(const ShopScreen::Layer& layer) {
    return layer.object && pilot_.Select(*layer.object, layer.front, layer.name);
}

// --- prices ------------------------------------------------------------------------------------------------

bool ShopBot::PriceLayers() {
    for (const ShopScreen::Layer& l : screen_.LayersTagged(kNoPrice)) {
        if (l.items == 0) continue;
        if (PriceLayer(l)) return true;
        if (stopped_) return false;
    }
    return false;
}

bool ShopBot::PriceLayer(const ShopScreen::Layer& layer) {
    Doing(fmt::format("pricing {}", layer.name));
    if (!FreeHands()) return false;
    if (!SelectLayer(layer) || !pilot_.Pressable(kSetPriceButton) || !pilot_.Press(kSetPriceButton))
        return false;
    if (!WaitFor([&] { return pilot_.Shown(kPriceCanvas); }, kReactFrames)) return false;
    const std::string window = kPriceWindow;
    auto amount = [&](const char* label, std::string_view prefix) {
        return CentsAfter(screen_.TextAt(window + "/" + label), prefix);
    };
    const std::optional<Cents> market = amount("marketPriceText", "市场价：");
    // One step below the market price at least: every customer buys at a price under it.
    for (int step = 0; market && step < kMaxPriceSteps; ++step) {
        const std::optional<Cents> mine = amount("myPriceText", "我的定价：");
        if (!mine || *mine < *market) break;
        if (!pilot_.Press(window + "/subtractPrice") || !Frame()) break;
    }
    if (!pilot_.Press(window + "/setPrice")) return false;
    if (!WaitFor([&] { return !pilot_.Shown(kPriceCanvas); }, kReactFrames)) return false;
    Progress();
    return true;
}

// --- the computer ------------------------------------------------------------------------------------------

std::vector<std::pair<ObjectType, int>> ShopBot::PlanOrder() const {
    std::vector<std::pair<ObjectType, int>> plan;
    if (!catalogue_) return plan;
    // Late in the day what comes in would not sell before closing; the next morning orders again.
    const int now = Minutes();
    if (now >= kLastOrder || now < kOpens) return plan;
    const std::optional<Cents> money = screen_.Money();
    if (!money) return plan;
    // What the layers could take: a copy that the plan fills box by box.
    struct Slot {
        shop::DepositType storage;
        ObjectType kind;
        int items, capacity;
    };
    std::vector<Slot> slots;
    for (const ShopScreen::Layer& l : screen_.Layers())
        slots.push_back({l.storage, l.kind, l.items, l.capacity});
    // Boxes lying about will take their share first.
    auto place = [&](ObjectType kind, shop::DepositType storage, int items, bool commit) {
        std::vector<Slot> trial = slots;
        for (int pass = 0; pass < 2 && items > 0; ++pass)
            for (Slot& s : trial) {
                if (s.storage != storage || items == 0) continue;
                const bool fits = pass == 0 ? s.kind == kind : s.items == 0;
                if (!fits) continue;
                const int n = std::min(items, s.capacity - s.items);
                if (n <= 0) continue;
                s.kind = kind;
                s.items += n;
                items -= n;
            }
        if (commit) slots = trial;
        return items;
    };
    for (const ShopScreen::Box& b : screen_.Boxes())
        if (const shop::ProductData* r = Record(b.kind)) place(b.kind, r->shelfType, b.items, true);
    // The goods a customer pays most for over what they cost, first; kinds of a storage the shop has
    // no furniture for are left out.
    // (The layers are the slots' own: asking the screen again per kind would list every layer of the
    // shop once per catalogue record.)
    auto hasLayersOf = [&](shop::DepositType storage) {
        return std::any_of(slots.begin(), slots.end(), [&](const Slot& s) { return s.storage == storage; });
    };
    std::vector<const shop::ProductData*> goods;
    for (const shop::ProductData& r : catalogue_->productDataList)
        if (r.cost > 0 && r.marketPrice > r.cost && r.quantityABox > 0 && r.priceAbox > 0 &&
            hasLayersOf(r.shelfType))
            goods.push_back(&r);
    std::stable_sort(goods.begin(), goods.end(), [](const shop::ProductData* a, const shop::ProductData* b) {
        return a->marketPrice - a->cost > b->marketPrice - b->cost;
    });
    Cents budget = *money;
    auto add = [&](ObjectType kind) {
        for (auto& [k, n] : plan)
            if (k == kind) return void(++n);
        plan.emplace_back(kind, 1);
    };
    // Whole boxes that fit, best margin first, as long as the money lasts. Only whole boxes: a box with
    // items left over would have to wait on the floor, in the way.
    for (bool bought = true; bought;) {
        bought = false;
        for (const shop::ProductData* r : goods) {
            const Cents price = std::llround(double(r->priceAbox) * 100);
            if (price > budget || place(r->objectType, r->shelfType, r->quantityABox, false) > 0) continue;
            place(r->objectType, r->shelfType, r->quantityABox, true);
            budget -= price;
            add(r->objectType);
            bought = true;
            break;
        }
    }
    return plan;
}

bool ShopBot::WantsFurniture() const {
    const std::optional<Cents> money = screen_.Money();
    if (!money || *money < kCheapestFurniture + kFurnitureReserve || SavingForTable(kCheapestFurniture))
        return false;
    return !furnitureLookedAt_ || *money >= *furnitureLookedAt_ + kFurnitureLookAgain;
}

bool ShopBot::OpenComputer() {
    if (pilot_.Shown(kPcCanvas)) return true;
    engine::GameObject* pc = pilot_.Find("PC");
    if (!pc) return false;
    if (!FreeHands()) return false;
    Doing("going to the computer");
    const Vec3 towardPlayer = FlatUnit(pilot_.Feet() - ShopPilot::CentreOf(*pc));
    if (!SelectObject(*pc, towardPlayer) || !pilot_.Press(kActionButton)) return false;
    // The player is walked to the seat (1 s), then the screen grows in (0.5 s).
    if (!WaitFor([&] { return pilot_.Shown(kPcCanvas); }, 120)) return false;
    return Wait(40);
}

bool ShopBot::CloseComputer() {
    if (!pilot_.Shown(kPcCanvas)) return true;
    engine::GameObject* screen = pilot_.Find("pcCanvas/pcScreen");
    engine::GameObject* close =
        screen ? ButtonCaptioned(*screen, {"离开电脑", "leavePC", "close", "关闭"}) : nullptr;
    if (!close || !pilot_.Press(close)) return false;
    return WaitFor([&] { return !pilot_.Shown(kPcCanvas) && pilot_.CanWalk(); }, kReactFrames);
}

bool ShopBot::ShowRow(engine::GameObject& row) {
    engine::GameObject* view = pilot_.Find("pcCanvas/pcScreen/pcScrollRect");
    return view && pilot_.ScrollIntoView(row, *view);
}

bool ShopBot::BuyGoods(ObjectType kind, int boxes) {
    const shop::ProductData* record = Record(kind);
    engine::GameObject* rows = pilot_.Find(kPcRows);
    if (!record || !rows) return false;
    Doing(fmt::format("ordering {} boxes of {}", boxes, record->productName));
    for (engine::Transform* child : rows->transform().children()) {
        engine::GameObject& row = child->gameObject();
        if (!row.activeInHierarchy() || !RowShows(row, record->productName)) continue;
        if (!ShowRow(row) || !Uncover(row)) return false;
        engine::GameObject* add = ButtonCaptioned(row, {"+", "add", "addButton"});
        engine::GameObject* sub = ButtonCaptioned(row, {"-", "subtract", "subtractButton"});
        engine::GameObject* buy = ButtonCaptioned(row, {"购买", "buy", "buyButton", "buyBtn"});
        if (!add || !sub || !buy) return false;
        auto count = [&] { return RowAmount(row, "购买箱数："); };
        for (int i = 0; i < 200 && count().value_or(0) > 100 * boxes; ++i) pilot_.Press(sub);
        for (int i = 0; i < 200 && count().value_or(0) < 100 * boxes; ++i) pilot_.Press(add);
        const std::optional<Cents> total = RowAmount(row, "总价：");
        const std::optional<Cents> before = screen_.Money();
        if (count() != 100 * boxes || !total || !before) return false;
        if (!pilot_.Press(buy) || !Frame()) return false;
        const std::optional<Cents> after = screen_.Money();
        if (!after || *after != *before - *total) return false;
        summary_.purchases.push_back(double(*total) / 100);
        today_.spent += double(*total) / 100;
        expectedBoxes_ += boxes;
        // The boxes come to the stock point one after another from now on.
        screen_.Invalidate();
        Progress();
        return true;
    }
    return false;
}

bool ShopBot::BuyFurniture() {
    engine::GameObject* rows = pilot_.Find(kPcRows);
    const std::optional<Cents> money = screen_.Money();
    if (!rows || !money) return false;
    furnitureLookedAt_ = money;
    // The first furniture row (the screen lists them cheapest first) that still allows a piece, whose
    // storage the bot can stock, and that leaves money to stock it.
    for (engine::Transform* child : rows->transform().children()) {
        engine::GameObject& row = child->gameObject();
        if (!row.activeInHierarchy()) continue;
        const std::optional<Cents> allowed = RowAmount(row, "还可购买数量：");
        const std::optional<Cents> price = RowAmount(row, "定价：");
        if (!allowed || !price || *allowed < 100) continue;
        if (*price + kFurnitureReserve > *money || SavingForTable(*price)) continue;
        // Only furniture the bot stocks: shelves, fridges and freezers (no card cabinets, no play table).
        bool stocks = false;
        for (const std::string& t : TextsBelow(row))
            for (std::string_view name : {"货架", "大货架", "冰柜", "冰箱", "双门冰柜"})
                if (t == name) stocks = true;
        if (!stocks) continue;
        engine::GameObject* buy = ButtonCaptioned(row, {"购买", "buy", "buyBtn", "buyButton"});
        if (!buy || !ShowRow(row) || !pilot_.Pressable(buy->Path())) continue;
        Doing("buying furniture");
        if (!pilot_.Press(buy) || !Frame()) return false;
        const std::optional<Cents> after = screen_.Money();
        if (!after || *after != *money - *price) return false;
        summary_.purchases.push_back(double(*price) / 100);
        today_.spent += double(*price) / 100;
        furnitureLookedAt_.reset();
        // The new piece stands in the shop at once.
        screen_.Invalidate();
        Progress();
        return true;
    }
    return false;
}

bool ShopBot::BuyExpansion() {
    engine::GameObject* row = pilot_.Find("pcCanvas/pcScreen/pcScrollRect/Content/storeExpansion");
    const std::optional<Cents> money = screen_.Money();
    if (!row || !money || !row->activeInHierarchy()) return false;
    const std::optional<Cents> cost = RowAmount(*row, "花费:");
    if (!cost || *cost + kExpansionReserve > *money || SavingForTable(*cost)) return false;
    engine::GameObject* button = ButtonCaptioned(*row, {"扩张", "expandButton"});
    if (!button || !ShowRow(*row) || !pilot_.Pressable(button->Path())) return false;
    Doing("enlarging the shop");
    if (!pilot_.Press(button) || !Frame()) return false;
    const std::optional<Cents> after = screen_.Money();
    if (!after || *after != *money - *cost) return false;
    summary_.purchases.push_back(double(*cost) / 100);
    today_.spent += double(*cost) / 100;
    // More furniture is allowed now: the rows show it once the screen opens again.
    furnitureLookedAt_.reset();
    Progress();
    return true;
}

bool ShopBot::Order() {
    const std::vector<std::pair<ObjectType, int>> plan = PlanOrder();
    if (plan.empty() && !WantsFurniture() && !WantsTable() && !WantsMoneyVideo()) return false;
    if (!OpenComputer()) return false;
    WatchMoneyVideo();
    if (SavingForTable(0)) WatchBankVideo();
    bool bought = false;
    // Goods for the layers there are come first; what money is left may buy furniture (and then goods
    // for it) or an enlargement.
    // The play table pays for itself in fees: it comes first once the money allows (then the goods
    // plan is made again for what is left).
    if (WantsTable() && BuyTable()) {
        bought = true;
        for (const auto& [kind, boxes] : PlanOrder()) bought = BuyGoods(kind, boxes) || bought;
    } else {
        for (const auto& [kind, boxes] : plan) bought = BuyGoods(kind, boxes) || bought;
    }
    if (WantsFurniture() && BuyFurniture()) {
        bought = true;
        for (const auto& [kind, boxes] : PlanOrder()) BuyGoods(kind, boxes);
    }
    bought = BuyExpansion() || bought;
    if (!CloseComputer()) return false;
    return bought;
}

}  // namespace app::autoplay
