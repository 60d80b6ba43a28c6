/*
 * Turns what the shop shows into values the bot can decide on: money, clock and level parsed from
 * HUD labels, plus lists of shelf layers, boxes, counter goods and customers read from the world's
 * objects. Attach comes first, because it looks up the labels, the player, the floor bounds and
 * the counter spots that readers such as Money, InShop and GoodsOnCounter rely on. Layers, boxes
 * and customers are found by world searches whose results are kept for a number of frames;
 * Invalidate makes the next reader search again. Between searches the readers go through the kept
 * references, skip those gone or inactive, and read contents afresh. A label that is missing or
 * does not parse gives an empty optional, not a zero.
 */
#include "app/autoplay/shop_screen.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/ui/text.h"
#include "platform/ui/world_text.h"
#include "shop/floor/checkout_money.h"
#include "shop/stock/box.h"
#include "shop/stock/product.h"
#include "shop/stock/shelf.h"
#include "shop/stock/shelf_layer.h"

namespace app::autoplay {

namespace {

using engine::Vec3;

// The prefixes are compared byte for byte with the label text. Money and clock end in a full-width
// colon, the level in a plain ASCII one, so they must not be made uniform here alone.
constexpr std::string_view kMoneyPrefix = "金钱：";
constexpr std::string_view kClockPrefix = "当前时间：";
constexpr std::string_view kLevelPrefix = "超市等级:";
// A product counts as lying on a counter spot this close to it.
constexpr float kOnSpot = 0.05f;
// The look down at a counter spot starts this high above it.
constexpr float kLookDownFrom = 0.5f;
constexpr engine::LayerMask kUsableLayers = 512;
// Frames between two searches of the world for layers, boxes and customers.
constexpr long long kLayerSearchFrames = 600;
// A box that appears between two searches can stay unlisted for this long unless Invalidate is
// called.
constexpr long long kBoxSearchFrames = 120;
constexpr long long kCustomerSearchFrames = 60;

// Height is left out, so a product whose origin lies above or below its counter spot still
// compares as being on it.
float FlatDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The whole text has to be a number: an empty string, a leading space, trailing characters such as
// "12a" or a value too large for int all give nullopt.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Nullopt means the prefix is absent, while an empty view means nothing follows it. The result
// points into `text` and must not outlive it.
std::optional<std::string_view> After(std::string_view text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) != prefix) return std::nullopt;
    return text.substr(prefix.size());
}

// The products that stand on a layer or lie in a box: the Product children of the object.
template <class F>
void ForEachItem(const engine::GameObject& holder, F&& f) {
    for (engine::Transform* child : holder.transform().children()) {
        engine::GameObject& go = child->gameObject();
        // An object already asked to be destroyed can still hang below its holder, so it is left
        // out to keep the counts right.
        if (!go.activeInHierarchy() || go.destroyRequested()) continue;
        if (shop::Product* product = go.GetComponent<shop::Product>()) f(*product);
    }
}

// Items of a box sit on its anchors, below "points".
template <class F>
void ForEachBoxItem(const engine::GameObject& box, F&& f) {
    // Direct children are visited before those on the anchors, which decides the item that gives a
    // box its kind.
    ForEachItem(box, f);
    if (engine::Transform* points = box.transform().Find("points"))
        for (engine::Transform* anchor : points->children()) ForEachItem(anchor->gameObject(), f);
}

}  // namespace

// Works in whole cents to avoid rounding: "12.5" gives 1250, "12.34" gives 1234 and "12" gives
// 1200. More than two decimals or a missing whole part, as in ".50", is refused.
std::optional<Cents> ParseCents(std::string_view text) {
    bool negative = false;
    // The sign is taken off first because "-0.50" has a whole part of 0, which could not carry it;
    // the result is negated at the end.
    if (!text.empty() && text.front() == '-') negative = true, text.remove_prefix(1);
    const size_t dot = text.find('.');
    std::string_view whole = text.substr(0, dot);
    std::string_view frac = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    if (whole.empty() || frac.size() > 2) return std::nullopt;
    const std::optional<int> w = ParseInt(whole);
    if (!w) return std::nullopt;
    int f = 0;
    if (!frac.empty()) {
        const std::optional<int> parsed = ParseInt(frac);
        if (!parsed) return std::nullopt;
        // A single decimal digit stands for tenths, so "5" becomes 50 cents.
        f = frac.size() == 1 ? *parsed * 10 : *parsed;
    }
    const Cents cents = Cents{*w} * 100 + f;
    return negative ? -cents : cents;
}

std::string FormatCents(Cents cents) {
    const char* sign = cents < 0 ? "-" : "";
    // Dividing the absolute amount keeps the remainder positive: -5 comes out as "-0.05" and -1234
    // as "-12.34".
    const Cents a = cents < 0 ? -cents : cents;
    return fmt::format("{}{}.{:02d}", sign, a / 100, static_cast<int>(a % 100));
}

ShopScreen::ShopScreen(engine::World& world) : world_(world) {}

// Success depends on the three labels and the player only. A scene without the floor or the
// counter points still attaches, and GoodsOnCounter then has no spots to look at.
bool ShopScreen::Attach() {
    auto text = [&](const char* path) -> engine::Text* {
        engine::GameObject* go = world_.FindByPath(path);
        return go ? go->GetComponent<engine::Text>() : nullptr;
    };
    money_ = text("gameCanvas/gameMoney");
    clock_ = text("gameCanvas/timeText");
    level_ = text("gameCanvas/levelPanel/levelText");
    player_ = world_.FindByPath("Player");
    if (engine::GameObject* floor = world_.FindByPath("floor"))
        if (const auto* box = floor->GetComponent<engine::BoxCollider>()) {
            const Vec3 c = floor->transform().TransformPoint(box->center);
            floorMin_ = c - box->size * 0.5f;
            floorMax_ = c + box->size * 0.5f;
        }
    if (engine::GameObject* spots = world_.FindByPath("Places/checkoutProductPoints"))
        for (engine::Transform* spot : spots->transform().children())
            counterSpots_.push_back(spot->position());
    // Forces fresh searches, so no list kept from before this call is used.
    Invalidate();
    return money_ && clock_ && level_ && player_;
}

void ShopScreen::Invalidate() {
    // A negative frame number marks a list as never searched, which the Find methods test before
    // they compare ages.
    layersAt_ = boxesAt_ = customersAt_ = -1;
}

std::optional<Cents> ShopScreen::Money() const {
    if (!money_) return std::nullopt;
    const std::optional<std::string_view> rest = After(money_->text(), kMoneyPrefix);
    return rest ? ParseCents(*rest) : std::nullopt;
}

std::optional<int> ShopScreen::Clock() const {
    if (!clock_) return std::nullopt;
    const std::optional<std::string_view> rest = After(clock_->text(), kClockPrefix);
    // The length is tested before the colon at index 2 is read, and hours need two digits. "08:30"
    // gives 8 * 60 + 30 = 510 minutes since midnight.
    if (!rest || rest->size() < 5 || (*rest)[2] != ':') return std::nullopt;
    const std::optional<int> h = ParseInt(rest->substr(0, 2)), m = ParseInt(rest->substr(3));
    if (!h || !m) return std::nullopt;
    return *h * 60 + *m;
}

std::optional<int> ShopScreen::Level() const {
    if (!level_) return std::nullopt;
    const std::optional<std::string_view> rest = After(level_->text(), kLevelPrefix);
    return rest ? ParseInt(*rest) : std::nullopt;
}

// An element that is missing, hidden or without text reads as an empty string, so callers cannot
// tell these cases apart. Text on the object itself wins over text on its children.
std::string ShopScreen::TextAt(std::string_view path) const {
    engine::GameObject* go = world_.FindByPath(path);
    if (!go || !go->activeInHierarchy()) return {};
    const engine::Text* text = go->GetComponent<engine::Text>();
    if (!text) text = go->GetComponentInChildren<engine::Text>();
    return text ? text->text() : std::string();
}

// Returns what follows `prefix` on a label that starts with it. The remembered label is used only
// while it is active and still carries the prefix; otherwise all labels are searched and the new
// find is remembered.
std::optional<std::string> ShopScreen::LabelAfter(std::string_view prefix) const {
    // A label found once is looked at again first: the till's lines stay where they are.
    for (auto& [p, label] : labels_)
        if (p == prefix && label && label->gameObject().activeInHierarchy())
            if (const std::optional<std::string_view> rest = After(label->text(), prefix))
                return std::string(*rest);
    for (engine::Text* text : world_.FindObjectsOfType<engine::Text>())
        if (const std::optional<std::string_view> rest = After(text->text(), prefix)) {
            // Replacing the entry in place keeps one label per prefix, so the quick look above
            // cannot meet an outdated duplicate.
            auto it = std::find_if(labels_.begin(), labels_.end(),
                                   [&](const auto& e) { return e.first == prefix; });
            if (it == labels_.end())
                labels_.emplace_back(std::string(prefix), text);
            else
                it->second = text;
            return std::string(*rest);
        }
    return std::nullopt;
}

void ShopScreen::FindLayers() const {
    // Furniture is bought rarely; the bot says when (Invalidate), and a slow look catches the rest.
    if (layersAt_ >= 0 && frame_ - layersAt_ < kLayerSearchFrames) return;
    // With a search at frame 100, calls up to frame 699 reuse the list and the one at 700 searches
    // again.
    layersAt_ = frame_;
    layers_.clear();
    for (shop::ShelfLayer* layer : world_.FindObjectsOfType<shop::ShelfLayer>()) {
        const shop::Shelf* shelf = layer->shelf.get();
        // Layers of card shelves never enter the list, so neither Layers nor LayersTagged reports
        // them.
        if (!shelf || shelf->shelfType == shop::DepositType::CardShelf) continue;
        layers_.emplace_back(&layer->gameObject());
    }
}

std::vector<ShopScreen::Layer> ShopScreen::Layers() const {
    return LayersWhere(nullptr);
}

std::vector<ShopScreen::Layer> ShopScreen::LayersTagged(std::string_view tag) const {
    return LayersWhere(&tag);
}

// A null `tagged` means no filter, which keeps it distinct from an empty tag: that one selects the
// layers whose price tag is blank or absent.
std::vector<ShopScreen::Layer> ShopScreen::LayersWhere(const std::string_view* tagged) const {
    FindLayers();
    std::vector<Layer> out;
    for (const engine::Ref<engine::GameObject>& go : layers_) {
        if (!go || !go->activeInHierarchy()) continue;
        const shop::ShelfLayer* layer = go->GetComponent<shop::ShelfLayer>();
        const shop::Shelf* shelf = layer ? layer->shelf.get() : nullptr;
        if (!shelf) continue;
        Layer view;
        if (const engine::Transform* tag = go->transform().Find("priceTag"))
            if (const auto* label = tag->gameObject().GetComponent<engine::WorldText>())
                view.tag = label->text();
        // Filtering here spares the item count for layers that do not match.
        if (tagged && view.tag != *tagged) continue;
        view.object = go;
        view.name = shelf->objectInfo + "_" + layer->objectInfo;
        view.storage = shelf->shelfType;
        view.capacity = static_cast<int>(layer->productPoints.size());
        ForEachItem(*go, [&](shop::Product& p) {
            // Only the first item sets the kind; on a layer with mixed goods the others just add
            // to the count.
            if (view.items++ == 0) view.kind = p.objectType;
        });
        // The layer's local -x axis is its front. Dropping the height before normalizing leaves a
        // horizontal direction of unit length.
        Vec3 front = go->transform().TransformDirection({-1, 0, 0});
        front.y = 0;
        view.front = front.Normalized();
        out.push_back(std::move(view));
    }
    return out;
}

void ShopScreen::FindBoxes() const {
    if (boxesAt_ >= 0 && frame_ - boxesAt_ < kBoxSearchFrames) return;
    boxesAt_ = frame_;
    boxes_.clear();
    for (shop::Box* box : world_.FindObjectsOfType<shop::Box>()) boxes_.emplace_back(&box->gameObject());
}

std::vector<ShopScreen::Box> ShopScreen::Boxes() const {
    FindBoxes();
    std::vector<Box> out;
    for (const engine::Ref<engine::GameObject>& go : boxes_) {
        if (!go || !go->activeInHierarchy() || go->destroyRequested()) continue;
        Box view;
        view.object = go;
        // A box anywhere below the player counts as carried, whereas CarriedBox looks only at the
        // direct children of the box anchor.
        view.carried = player_ && go->transform().IsChildOf(player_->transform());
        ForEachBoxItem(*go, [&](shop::Product& p) {
            if (view.items++ == 0) view.kind = p.objectType;
        });
        out.push_back(view);
    }
    return out;
}

// Reads the anchor directly, so a box just picked up or put down shows at once, whatever the age
// of the box list.
std::optional<ShopScreen::Box> ShopScreen::CarriedBox() const {
    // What the player carries sits on its box anchor: no search needed.
    if (!player_) return std::nullopt;
    const engine::Transform* anchor = player_->transform().Find("playerCamera/boxPoint");
    if (!anchor) return std::nullopt;
    for (engine::Transform* child : anchor->children()) {
        engine::GameObject& go = child->gameObject();
        if (!go.activeInHierarchy() || go.destroyRequested() || !go.GetComponent<shop::Box>()) continue;
        Box view;
        view.object = &go;
        view.carried = true;
        ForEachBoxItem(go, [&](shop::Product& p) {
            if (view.items++ == 0) view.kind = p.objectType;
        });
        return view;
    }
    return std::nullopt;
}

std::vector<engine::GameObject*> ShopScreen::GoodsOnCounter() const {
    std::vector<engine::GameObject*> out;
    auto& physics = world_.GetSystem<engine::PhysicsSystem>();
    for (const Vec3& spot : counterSpots_) {
        // The ray starts 0.5 above the spot and is 0.55 long, so it ends 0.05 below it. Only the
        // first thing hit is examined: something lying over a product hides it.
        const std::optional<engine::RaycastHit> hit = physics.Raycast(
            spot + Vec3{0, kLookDownFrom, 0}, {0, -1, 0}, kLookDownFrom + kOnSpot, kUsableLayers);
        if (!hit || !hit->gameObject) continue;
        const shop::Product* product = hit->gameObject->GetComponent<shop::Product>();
        // Scanned goods slide off along the counter; the look sees only what still lies on the spot.
        if (product && FlatDistance(product->transform().position(), spot) <= kOnSpot)
            out.push_back(hit->gameObject);
    }
    return out;
}

void ShopScreen::FindCustomers() const {
    if (customersAt_ >= 0 && frame_ - customersAt_ < kCustomerSearchFrames) return;
    customersAt_ = frame_;
    customers_.clear();
    for (engine::GameObject* c : world_.FindGameObjectsWithTag("NPC")) {
        engine::Transform* hand = c->transform().Find("rightHand");
        // A customer without a hand is kept too: Customers still lists it, and HeldPayment passes
        // over it.
        customers_.push_back({c, hand});
    }
}

// Gives the first active money object found in a customer's right hand, or null when nobody holds
// one. A customer who came in after the last search is noticed only at the next one.
engine::GameObject* ShopScreen::HeldPayment() const {
    FindCustomers();
    for (const Customer& c : customers_) {
        if (!c.body || !c.hand || !c.body->activeInHierarchy()) continue;
        for (engine::Transform* held : c.hand->children()) {
            engine::GameObject& go = held->gameObject();
            if (go.activeInHierarchy() && !go.destroyRequested() && go.GetComponent<shop::Money>())
                return &go;
        }
    }
    return nullptr;
}

std::vector<engine::GameObject*> ShopScreen::Customers() const {
    FindCustomers();
    std::vector<engine::GameObject*> out;
    for (const Customer& c : customers_)
        if (c.body && c.body->activeInHierarchy()) out.push_back(c.body.get());
    return out;
}

// Height is ignored and the edges count as inside. The bounds are those Attach took from the
// floor's collider.
bool ShopScreen::InShop(Vec3 p) const {
    return p.x >= floorMin_.x && p.x <= floorMax_.x && p.z >= floorMin_.z && p.z <= floorMax_.z;
}

}  // namespace app::autoplay
