#pragma once
// ShopScreen: what the shop bot sees, read off the HUD and the world as a person would see it.
//
// The HUD: the money label "金钱：…", the clock "当前时间：HH:MM", the level "超市等级:N", any label by path.
// The world: the shelf layers in the shop (their display name as the description label shows it when
// looked at, the storage kind of their furniture, the kind and number of the items standing on them,
// their places, the text on their price tag), the boxes lying about or carried (the items inside), the
// customers and what lies on the counter or is held out. A person tells a fridge from a shelf and milk
// from bread by looking; the bot reads the same from the furniture's storage kind and the items' kind.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/math/vec.h"
#include "shop/catalogue/shop_enums.h"

namespace engine {
class GameObject;
class Text;
class Transform;
class World;
}  // namespace engine

namespace app::autoplay {

// Amounts shown with two decimals are read in hundredths, so that the bot's sums are exact.
using Cents = long long;
std::optional<Cents> ParseCents(std::string_view text);
std::string FormatCents(Cents cents);

// Looking costs: the world's searches by type or tag walk every object. The screen therefore keeps what
// it has found (the layers, the boxes, the customers, the till's labels) and searches again only now and
// then (see Tick) or when told that something new stands in the shop (Invalidate); what it keeps is
// read fresh on every call.
class ShopScreen {
public:
    explicit ShopScreen(engine::World& world);

    // Finds the HUD labels; false when the loaded scene lacks them.
    bool Attach();
    // The frame count, for the searches' pace.
    void Tick(long long frame) { frame_ = frame; }
    // Furniture or boxes may have come or gone: search again at the next look.
    void Invalidate();

    std::optional<Cents> Money() const;
    // Minutes since midnight, from the clock label.
    std::optional<int> Clock() const;
    std::optional<int> Level() const;

    // The text of the label at `path` (or of the first label below it) when it shows, else empty.
    std::string TextAt(std::string_view path) const;
    // The first active label anywhere whose text starts with `prefix`, the rest of it; none when no such
    // label shows.
    std::optional<std::string> LabelAfter(std::string_view prefix) const;

    struct Layer {
        engine::Ref<engine::GameObject> object;
        std::string name;  // "货架1_第2层": what the description label reads when it is looked at
        shop::DepositType storage = shop::DepositType::Normal;
        shop::ObjectType kind = shop::ObjectType::None;  // of the items on it; None when bare
        int items = 0;
        int capacity = 0;
        std::string tag;     // the price tag's text
        engine::Vec3 front;  // the horizontal direction its front faces
    };
    // The shelf layers of the furniture that stands in the shop, in hierarchy order (card cabinets left
    // out: the bot sells no single cards).
    std::vector<Layer> Layers() const;
    // The same views of only the layers whose price tag reads `tag` (the tag is read before the items
    // are counted: most layers of a grown shop are priced, and counting is most of a look).
    std::vector<Layer> LayersTagged(std::string_view tag) const;

    struct Box {
        engine::Ref<engine::GameObject> object;
        shop::ObjectType kind = shop::ObjectType::None;
        int items = 0;
        bool carried = false;
    };
    std::vector<Box> Boxes() const;
    // The box the player carries, if any.
    std::optional<Box> CarriedBox() const;

    // The products lying on the counter's spots, not yet scanned (scanned ones slide off their spot):
    // what a look straight down at each spot meets.
    std::vector<engine::GameObject*> GoodsOnCounter() const;
    // A note or card held out by a customer (in its hand), or null.
    engine::GameObject* HeldPayment() const;
    // The customers in the world (active, tag "NPC").
    std::vector<engine::GameObject*> Customers() const;
    // Whether a point lies on the shop's floor (inside the building), horizontally.
    bool InShop(engine::Vec3 point) const;

private:
    void FindLayers() const;
    std::vector<Layer> LayersWhere(const std::string_view* tag) const;
    void FindBoxes() const;
    void FindCustomers() const;

    engine::World& world_;
    long long frame_ = 0;
    mutable std::vector<engine::Ref<engine::GameObject>> layers_;
    mutable long long layersAt_ = -1;
    mutable std::vector<engine::Ref<engine::GameObject>> boxes_;
    mutable long long boxesAt_ = -1;
    struct Customer {
        engine::Ref<engine::GameObject> body;
        engine::Ref<engine::Transform> hand;
    };
    mutable std::vector<Customer> customers_;
    mutable long long customersAt_ = -1;
    mutable std::vector<std::pair<std::string, engine::Ref<engine::Text>>> labels_;
    std::vector<engine::Vec3> counterSpots_;
    engine::Ref<engine::Text> money_;
    engine::Ref<engine::Text> clock_;
    engine::Ref<engine::Text> level_;
    engine::Ref<engine::GameObject> player_;
    engine::Vec3 floorMin_, floorMax_;
};

}  // namespace app::autoplay
