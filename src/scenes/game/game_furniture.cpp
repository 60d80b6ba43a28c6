// Every piece of furniture the shop can own, built inactive into the furniture manager's lists. Each
// piece stands along z with its front facing -x; its layers are thin slabs that stick out a little in
// front of the body, so that the selection ray meets a layer before the piece itself.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_mesh_source.h"
#include "platform/physics/collider.h"
#include "platform/ui/world_text.h"
#include "scenes/game/game_layout.h"
#include "scenes/game/game_parts.h"
#include "shop/stock/card_shelf_layer.h"
#include "shop/stock/price_tag.h"
#include "shop/stock/shelf.h"
#include "shop/stock/shelf_layer.h"
#include "shop/stock/shelf_manager.h"
#include "shop/stock/table.h"

namespace scenes::game {

namespace {

using engine::GameObject;
using engine::Transform;
using shop::DepositType;
using shop::ShelfType;

struct PieceKind {
    ShelfType type;
    DepositType deposit;
    const char* listName;     // the furniture manager's list
    const char* displayName;  // objectInfo prefix; the piece's number follows
    float length, depth, height;
    int layers;
    int pointsPerLayer;
    float firstLayerY, layerGap;
    int cabinets;      // card cabinet groups hold several cabinets side by side
    int depthRows = 1;  // rows of items one behind the other on a layer
};

// Layer capacities are the scene's: an ordinary shelf layer holds 16 items in two rows of 8 (the
// tutorial's box of 16 card packs goes onto the one layer the player faces), a big one 24 in two
// rows of 12.
constexpr std::array<PieceKind, 7> kPieces{{
    {ShelfType::Shelf, DepositType::Normal, "shelfs", "货架", 2.0f, 0.6f, 1.8f, 4, 16, 0.2f, 0.42f, 1, 2},
    {ShelfType::ShelfDouble, DepositType::Normal, "shelfDoubles", "大货架", 3.0f, 0.6f, 2.0f, 4, 24, 0.2f,
     0.45f, 1, 2},
    {ShelfType::Fridge, DepositType::Fridge, "fridges", "冰柜", 1.2f, 0.8f, 2.0f, 4, 6, 0.25f, 0.42f, 1},
    {ShelfType::FridgeDouble, DepositType::Fridge, "fridgeDoubles", "双门冰柜", 2.4f, 0.8f, 2.0f, 4, 12,
     0.25f, 0.42f, 1},
    {ShelfType::Freezer, DepositType::Freezer, "freezers", "冰箱", 2.0f, 1.0f, 0.9f, 2, 8, 0.35f, 0.3f, 1},
    // A card cabinet layer shows one card, at its single placement point.
    {ShelfType::CardShelf, DepositType::CardShelf, "cardShelfGrps", "卡牌柜", 0.9f, 0.5f, 1.6f, 3, 1, 0.5f,
     0.4f, 3},
    {ShelfType::Table, DepositType::Normal, "tables", "拍卡桌", 2.0f, 1.0f, 0.75f, 0, 0, 0, 0, 1},
}};

struct Slot {
    float x, z;
};

// The slots free at each expansion count: the sales floor's from the start, strip k's once it is open.
// Within the sales floor the slots nearest the door come first.
std::vector<Slot> SlotsOpenAt(int expansion) {
    std::vector<Slot> slots;
    const std::array<int, 6> rowOrder{2, 3, 1, 0, 4, 5};
    for (float x : kBaseColumns)
        for (int r : rowOrder) slots.push_back({x, kRows[r]});
    for (int k = 0; k < expansion && k < kExpansionSteps; ++k)
        for (int r : rowOrder)
            slots.push_back({kBaseMaxX + kStripWidth * float(k) + kStripColumnOffset, kRows[r]});
    return slots;
}

GameObject& Layer(engine::World& w, const PieceKind& kind, GameObject& cabinet, int index) {
    const float y = kind.firstLayerY + kind.layerGap * float(index);
    GameObject& go = w.CreateObject("layer" + std::to_string(index), &cabinet.transform());
    go.SetLayer(kInteractableLayer);
    go.transform().SetLocalPosition({-0.06f, y, 0});
    auto& slab = go.AddComponent<engine::BoxCollider>();
    slab.center = {0, 0.12f, 0};
    slab.size = {kind.depth, 0.24f, kind.length};
    shop::ShelfLayer& layer = kind.deposit == DepositType::CardShelf
                                  ? static_cast<shop::ShelfLayer&>(go.AddComponent<shop::CardShelfLayer>())
                                  : go.AddComponent<shop::ShelfLayer>();
    layer.objectInfo = "第" + std::to_string(index + 1) + "层";

    GameObject& points = w.CreateObject("productPoints", &go.transform());
    for (int i = 0; i < kind.pointsPerLayer; ++i) {
        GameObject& point = w.CreateObject(std::to_string(i), &points.transform());
        // Along the layer first in the front row, then in the rows behind it.
        const int columns = kind.pointsPerLayer / kind.depthRows;
        const int column = i % columns, row = i / columns;
        const float z = -kind.length / 2 + (float(column) + 0.5f) * kind.length / float(columns);
        const float x = kind.depthRows == 1
                            ? 0.0f
                            : -kind.depth / 4 + float(row) * (kind.depth / 2) / float(kind.depthRows - 1);
        point.transform().SetLocalPosition({x, 0.02f, z});
        layer.productPoints.emplace_back(&point.transform());
    }

    GameObject& tag = w.CreateObject("priceTag", &go.transform());
    tag.transform().SetLocalPosition({-kind.depth / 2 - 0.01f, -0.03f, 0});
    tag.transform().SetLocalEulerAngles({0, 90, 0});
    auto& label = tag.AddComponent<engine::WorldText>();
    label.SetFontSize(24);
    label.SetText("无商品");
    tag.AddComponent<shop::PriceTag>();
    return go;
}

// Makes `go` a cabinet: a Shelf with its layers; `name` is its unique display name and save key.
void FitCabinet(engine::World& w, const PieceKind& kind, GameObject& go, std::string name) {
    go.SetLayer(kInteractableLayer);
    auto& body = go.AddComponent<engine::BoxCollider>();
    body.center = {0, kind.height / 2, 0};
    body.size = {kind.depth, kind.height, kind.length};
    go.AddComponent<engine::NavMeshSource>().kind = engine::NavMeshSourceKind::Obstacle;
    auto& shelf = go.AddComponent<shop::Shelf>();
    shelf.shelfType = kind.deposit;
    shelf.objectInfo = std::move(name);
    for (int l = 0; l < kind.layers; ++l) Layer(w, kind, go, l);
}

GameObject& Table(engine::World& w, const PieceKind& kind, GameObject& piece, Furniture& out) {
    piece.SetLayer(kInteractableLayer);
    auto& top = piece.AddComponent<engine::BoxCollider>();
    top.center = {0, kind.height / 2, 0};
    top.size = {kind.depth, kind.height, kind.length};
    piece.AddComponent<engine::NavMeshSource>().kind = engine::NavMeshSourceKind::Obstacle;
    // The two card players sit at the table's ends, facing each other.
    GameObject& left = w.CreateObject("leftPos", &piece.transform());
    left.transform().SetLocalPosition({0, 0, -kind.length / 2 - 0.6f});
    GameObject& right = w.CreateObject("rightPos", &piece.transform());
    right.transform().SetLocalPosition({0, 0, kind.length / 2 + 0.6f});
    GameObject& center = w.CreateObject("centerPos", &piece.transform());
    center.transform().SetLocalPosition({0, kind.height, 0});
    auto& table = piece.AddComponent<shop::Table>();
    table.objectInfo = kind.displayName;
    table.leftPos = &left.transform();
    table.rightPos = &right.transform();
    table.centerPos = &center.transform();
    out.tableSeats.transform = &piece.transform();
    out.tableSeats.leftPos = &left.transform();
    out.tableSeats.rightPos = &right.transform();
    out.tableSeats.centerPos = &center.transform();
    return piece;
}

}  // namespace

Furniture BuildFurniture(engine::World& w, shop::ShelfManager& manager) {
    Furniture out;
    GameObject& root = w.CreateObject("Furniture");
    std::array<GameObject*, kPieces.size()> lists{};
    for (const PieceKind& kind : kPieces) {
        lists[static_cast<std::size_t>(kind.type)] = &w.CreateObject(kind.listName, &root.transform());
    }

    // Pieces are placed in the order the shop may first own them: all that expansion count 0 allows, then
    // the further ones that count 1 allows, and so on, each taking the next slot open by then.
    std::array<int, kPieces.size()> built{};
    std::size_t used = 0;
    for (int e = 0; e <= kExpansionSteps; ++e) {
        const std::vector<Slot> open = SlotsOpenAt(e);
        for (const PieceKind& kind : kPieces) {
            const auto t = static_cast<std::size_t>(kind.type);
            while (built[t] < manager.CanBuyNum(kind.type, e) && used < open.size()) {
                const Slot slot = open[used++];
                const int number = ++built[t];
                GameObject& piece = w.CreateObject(std::to_string(number - 1), &lists[t]->transform());
                piece.transform().SetPosition({slot.x, 0, slot.z});
                const std::string name = kind.displayName + std::to_string(number);
                if (kind.type == ShelfType::Table) {
                    Table(w, kind, piece, out);
                } else if (kind.cabinets == 1) {
                    FitCabinet(w, kind, piece, name);
                } else {
                    for (int c = 0; c < kind.cabinets; ++c) {
                        GameObject& cabinet =
                            w.CreateObject("cabinet" + std::to_string(c), &piece.transform());
                        const float z = (float(c) - float(kind.cabinets - 1) / 2) * kind.length;
                        cabinet.transform().SetLocalPosition({0, 0, z});
                        FitCabinet(w, kind, cabinet, name + "-" + std::to_string(c + 1));
                    }
                }
                if (kind.type == ShelfType::Shelf && number == 1)
                    out.firstShelfFront = {slot.x - kind.depth / 2 - 1.1f, 0, slot.z};
                piece.SetActive(false);
                manager.ListOf(kind.type).emplace_back(&piece);
            }
        }
    }
    return out;
}

}  // namespace scenes::game
