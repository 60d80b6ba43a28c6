// The two places where the player works a screen: the ordering computer, with a row for every product,
// every furniture kind, the store expansion and the bank; and the till, with its screen on the counter,
// the card terminal and the cash drawer.

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "scenes/common/interface_blocks.h"
#include "scenes/game/game_hud.h"
#include "scenes/game/game_parts.h"
#include "shell/host/constant.h"
#include "shop/catalogue/enum_identifier.h"
#include "shop/catalogue/product_data.h"
#include "shop/floor/bank_card_pos_ui.h"
#include "shop/floor/cash_money_locker_ui.h"
#include "shop/floor/cashier_pc_manager.h"
#include "shop/floor/counter.h"
#include "shop/stock/pc.h"
#include "shop/stock/pc_bank_panel.h"
#include "shop/stock/pc_product.h"
#include "shop/stock/pc_shelf.h"
#include "shop/stock/pc_store_expansion.h"
#include "shop/stock/store_expansion_manager.h"

namespace scenes::game {

namespace {

using namespace scenes::blocks;

// Height of one row's slot, used both to place rows and to size the list. Each row is drawn 8
// units shorter, which leaves the gap between neighbours, while labels take 100 units of it and
// buttons 90.
constexpr float kRowHeight = 120;
constexpr float kRowWidth = 1700;

// A row of the computer screen: a background with labels from left to right and buttons at the right.
struct Row {
    // Both members are references to things the world keeps, so a Row can be a short-lived local:
    // it goes away at the end of its block while the objects built through it stay.
    engine::World& w;
    GameObject& go;

    engine::Text& Text(const char* name, float x, float width, int fontSize = 34) {
        return Label(w, name, go, {x, 0}, {width, kRowHeight - 20}, fontSize);
    }
    // Both component and operation deduce C, so the operation has to be declared in the
    // component's own class; a member inherited from a base gives a different C and does not
    // compile.
    template <class C>
    engine::Button& Button(const char* name, float x, float width, const char* caption, C& component,
                           void (C::*operation)(), Color color = kButton) {
        engine::Button& b = MakeButton(w, name, go, {x, 0}, {width, kRowHeight - 30}, color, "Text", 34);
        LabelOf(b)->SetText(caption);
        Wire(b, component, operation);
        return b;
    }
};

// Rows hang from the top centre of the content, and the extra half height puts the row's middle at
// the right depth: index 0 lies at y = -60, index 2 at -60 - 240 = -300. Two rows given the same
// index would cover each other.
Row MakeRow(engine::World& w, GameObject& content, std::string name, int index) {
    GameObject& go = Element(w, std::move(name), content, {0.5f, 1},
                             {0, -kRowHeight / 2 - kRowHeight * float(index)}, {kRowWidth, kRowHeight - 8});
    AddImage(go, {1, 1, 1, 0.08f}, false);
    return Row{w, go};
}

}  // namespace

// Needs a finished HUD, since the scroll view, its content and its parent are used without a
// check. It is meant to run once per scene: a second call would add the components again and lay a
// second set of rows over the first.
void BuildComputer(engine::World& w, const Hud& hud, GameObject& pcObject, engine::Transform& stockPoint,
                   const Building& building, GameObject& expansionRoot) {
    auto& pc = pcObject.AddComponent<shop::PC>();
    pc.objectInfo = "电脑";
    pc.stockPoint = &stockPoint;

    auto& expansion = expansionRoot.AddComponent<shop::StoreExpansionManager>();
    expansion.expansionLevels = building.expansionLevels;
    expansion.unExpansionLevels = building.unExpansionLevels;

    GameObject& content = hud.pcScrollRect->content()->gameObject();
    // One counter runs through goods, furniture, expansion and bank, so the sections follow each
    // other without gaps. If the catalogue does not load, no goods rows are made and furniture
    // starts at row 0.
    int index = 0;

    // Goods: every kind the catalogue sells by the box. A record without a box price is no offer: the
    // single card comes out of packs only, and a row for it would hand out a blank card for nothing.
    if (const auto catalogue = shop::ProductDataManager::Load(w.resources(), w.log()))
        for (const shop::ProductData& data : catalogue->productDataList) {
            // Written as a negated comparison so that a NaN price is skipped too; a plain <= 0
            // test would let it through. The skip comes before index++, so a left-out record
            // leaves no empty slot.
            if (data.quantityABox <= 0 || !(data.priceAbox > 0)) continue;
            Row row =
                MakeRow(w, content, "product" + std::string(shop::IdentifierOf(data.objectType)), index++);
            auto& offer = row.go.AddComponent<shop::PCProduct>();
            offer.objectType = data.objectType;
            offer.productImage =
                &AddImage(Centered(w, "productImage", row.go, {-790, 0}, {90, 90}), kWhite, false);
            offer.productNameText = &row.Text("productNameText", -600, 240);
            offer.quantityABoxText = &row.Text("quantityABoxText", -360, 240);
            offer.priceAboxText = &row.Text("priceAboxText", -110, 260);
            offer.buyNumberText = &row.Text("buyNumberText", 150, 240);
            offer.totalPriceText = &row.Text("totalPriceText", 400, 260);
            // The right-hand columns are packed closely: the total's label ends at 400 + 130 =
            // 530, subtract covers 540 to 620, add 630 to 710, and buy starts at 720. Widening one
            // means moving those after it.
            row.Button("subtract", 580, 80, "-", offer, &shop::PCProduct::Subtract);
            row.Button("add", 670, 80, "+", offer, &shop::PCProduct::Add);
            row.Button("buy", 790, 140, "购买", offer, &shop::PCProduct::BuyProduct, kYes);
        }

    // Furniture: one row per kind.
    for (std::size_t t = 0; t < shop::EnumCount<shop::ShelfType>(); ++t) {
        // The cast relies on the enumerators running from 0 without holes, up to EnumCount.
        const auto type = static_cast<shop::ShelfType>(t);
        Row row = MakeRow(w, content, "shelf" + std::string(shop::IdentifierOf(type)), index++);
        auto& offer = row.go.AddComponent<shop::PCShelf>();
        offer.shelfType = type;
        offer.shelfImage = &AddImage(Centered(w, "shelfImage", row.go, {-790, 0}, {90, 90}), kWhite, false);
        offer.shelfNameText = &row.Text("shelfNameText", -600, 240);
        offer.priceText = &row.Text("priceText", -360, 240);
        offer.canBuyNumberText = &row.Text("canBuyNumberText", -100, 280);
        offer.buyNumberText = &row.Text("buyNumberText", 150, 240);
        offer.totalPriceText = &row.Text("totalPriceText", 400, 260);
        row.Button("subtract", 580, 80, "-", offer, &shop::PCShelf::Subtract);
        row.Button("add", 670, 80, "+", offer, &shop::PCShelf::Add);
        // Here the offer also keeps the button itself, unlike a goods row, so the component can
        // reach it later.
        offer.buyBtn = &row.Button("buyBtn", 790, 140, "购买", offer, &shop::PCShelf::BuyShelf, kYes);
    }

    // The next enlargement of the floor.
    {
        Row row = MakeRow(w, content, "storeExpansion", index++);
        auto& offer = row.go.AddComponent<shop::PCStoreExpansion>();
        // This caption is fixed and set once, so the offer gets no pointer to it; the tip, the
        // cost and the button are handed over.
        row.Text("title", -650, 300).SetText("扩张超市");
        offer.expandTip = &row.Text("expandTip", -200, 520);
        offer.expandCostText = &row.Text("expandCostText", 300, 300);
        offer.expandButton =
            &row.Button("expandButton", 760, 200, "扩张", offer, &shop::PCStoreExpansion::ExpandStore, kYes);
    }

    // The bank: money for a rewarded video, through the host bridge.
    {
        Row row = MakeRow(w, content, "bank", index++);
        auto& bank = row.go.AddComponent<shop::PCBankPanel>();
        row.Text("title", -500, 600).SetText("观看视频获取金钱");
        // The callbacks outlive this block, so they hold copies of the world's address and of a
        // Ref to the panel, not references to locals.
        engine::World* world = &w;
        engine::Ref<shop::PCBankPanel> owner = &bank;
        // Constant is looked up on each call, so it need not exist yet while the screen is being
        // built.
        bank.openVideo = [world, owner](std::function<void()> onWatched) {
            shell::Constant::Instance(*world).openVideo(std::move(onWatched), owner.get());
        };
        bank.showTip = [world](std::string_view text) { shell::Constant::Instance(*world).showTip(text); };
        engine::Button& get =
            MakeButton(w, "getMoney", row.go, {700, 0}, {300, kRowHeight - 30}, kYes, "Text", 34);
        LabelOf(get)->SetText("+100");
        shop::PCBankPanel* panel = &bank;
        // GetMoney takes an argument, so it does not fit the plain member-pointer form that
        // Row::Button accepts. The 100 here and the "+100" caption are separate values and must be
        // changed together.
        Wire(get, panel, [panel] { panel->GetMoney(100); });
    }
    // Has to come after the last row, when index equals the row count. Ten rows give 1200 units,
    // more than the 900 of the view, and that excess is what can be scrolled.
    static_cast<RectTransform&>(content.transform()).SetSizeDelta({kRowWidth, kRowHeight * float(index)});

    // Leaving the computer.
    GameObject& screen = hud.pcScrollRect->transform().parent()->gameObject();
    // Placed on the scroll view's parent, so it neither scrolls away nor gets clipped by the mask.
    // Its lower edge, 480 - 45 = 435, stays above the top of the list at -40 + 450 = 410.
    engine::Button& leave = MakeButton(w, "leavePC", screen, {780, 480}, {260, 90}, kNo, "Text", 36);
    LabelOf(leave)->SetText("离开电脑");
    Wire(leave, pc, &shop::PC::CancelAction);
}

// Needs the HUD's card and cash panels to exist already. The work is split over four components:
// the counter itself, the screen standing on it, and one on each of the two HUD panels.
void BuildTill(engine::World& w, const Hud& hud, GameObject& counterObject) {
    auto& counter = counterObject.AddComponent<shop::Counter>();
    counter.objectInfo = "收银台";

    // The till's screen stands on the counter, facing the player behind it.
    GameObject& screen = w.CreateObjectWith<RectTransform>("cashierScreen", &counterObject.transform());
    screen.transform().SetLocalPosition({0, 0.9f, 0.2f});
    // Shrinks canvas units to world size: 600 by 300 becomes 1.2 by 0.6 in the counter's own
    // space. Everything placed on the screen below is therefore given in canvas units.
    screen.transform().SetLocalScale({0.002f, 0.002f, 0.002f});
    screen.transform().SetLocalEulerAngles({0, 180, 0});
    Rt(screen).SetSizeDelta({600, 300});
    screen.AddComponent<engine::Canvas>().SetRenderMode(engine::CanvasRenderMode::WorldSpace);
    auto& till = screen.AddComponent<shop::CashierPCManager>();
    till.cashierCounterReceiveText = &Label(w, "cashierCounterReceiveText", screen, {0, 100}, {580, 70}, 40);
    // The manager receives this group as well as the label inside it, so the line can be shown or
    // hidden apart from changing its text. The change already made is built the same way.
    GameObject& need = Centered(w, "cashierCounterNeedChange", screen, {0, 20}, {580, 70});
    till.cashierCounterNeedChange = &need;
    till.cashierCounterNeedChangeText =
        &Label(w, "cashierCounterNeedChangeText", need, {0, 0}, {580, 70}, 40);
    GameObject& made = Centered(w, "cashierCounterChangeHasBeenMade", screen, {0, -60}, {580, 70});
    till.cashierCounterChangeHasBeenMade = &made;
    till.cashierCounterChangeHasBeenMadeText =
        &Label(w, "cashierCounterChangeHasBeenMadeText", made, {0, 0}, {580, 70}, 40);
    engine::Text& tip = Label(w, "cashierCounterPcTip", screen, {0, -130}, {580, 60}, 32);
    tip.SetText("请在刷卡机上输入金额");
    till.cashierCounterPcTip = &tip.gameObject();

    // The card terminal: the amount typed, the digits, the point, delete and confirm.
    GameObject& terminal = *hud.checkOutBankCardPanel;
    auto& pos = terminal.AddComponent<shop::PosUI>();
    pos.amountDisplay = &Label(w, "amountDisplay", terminal, {0, 300}, {800, 100}, 64);
    // The order is the layout, read three to a row, and the loop bound of 12 must match the number
    // of entries.
    const char* keys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "0", "delete"};
    for (int i = 0; i < 12; ++i) {
        // A std::string, so that the comparisons below compare text and not pointers, and so that
        // each button's handler can keep its own copy.
        const std::string key = keys[i];
        // Column is i % 3 and row i / 3. The point, i = 9, lands at (-220, 150 - 360 = -210), with
        // 0 and delete to its right.
        const Vec2 at{-220 + 220 * float(i % 3), 150 - 120 * float(i / 3)};
        engine::Button& b = MakeButton(w, key, terminal, at, {200, 100}, kButton, "Text", 48);
        LabelOf(b)->SetText(key == "delete" ? "删除" : key);
        Wire(b, &pos, [p = &pos, key] {
            if (key == ".")
                p->OnDecimalButtonClick();
            else if (key == "delete")
                p->OnDeleteButtonClick();
            else
                p->OnNumberButtonClick(key);
        });
    }
    engine::Button& confirm = MakeButton(w, "confirm", terminal, {0, -340}, {420, 100}, kYes, "Text", 44);
    LabelOf(confirm)->SetText("确认");
    Wire(confirm, pos, &shop::PosUI::OnConfirmButtonClick);

    // The cash drawer: one button per denomination, down to a cent so that any change can be counted out.
    GameObject& drawer = *hud.checkOutMoneyPanel;
    auto& cash = drawer.AddComponent<shop::MoneyLockerUI>();
    // Amounts and captions are parallel arrays: entry i of both must mean the same denomination.
    // The captions are spelled out because std::to_string would turn 0.5 into "0.500000".
    const float denominations[] = {50, 20, 10, 5, 1, 0.5f, 0.1f, 0.05f, 0.01f};
    const char* names[] = {"50", "20", "10", "5", "1", "0.5", "0.1", "0.05", "0.01"};
    for (int i = 0; i < 9; ++i) {
        const float amount = denominations[i];
        // Five to a row, so the whole amounts fill the top row and the fractions the second: 0.05,
        // i = 7, goes to (-480 + 480, 200 - 160) = (0, 40).
        const Vec2 at{-480 + 240 * float(i % 5), 200 - 160 * float(i / 5)};
        engine::Button& b =
            MakeButton(w, std::string("change") + names[i], drawer, at, {220, 130}, kButton, "Text", 44);
        LabelOf(b)->SetText(names[i]);
        // Inside the handler, drawer names the MoneyLockerUI component and hides the panel object
        // of the same name. The amount is copied, so each button keeps its own denomination.
        Wire(b, &cash, [drawer = &cash, amount] { drawer->OnChangeButtonClick(amount); });
    }
    engine::Button& reset = MakeButton(w, "resetChange", drawer, {-250, -300}, {360, 100}, kNo, "Text", 40);
    LabelOf(reset)->SetText("重新找钱");
    Wire(reset, cash, &shop::MoneyLockerUI::ResetChange);
    engine::Button& give = MakeButton(w, "confirmChange", drawer, {250, -300}, {360, 100}, kYes, "Text", 40);
    LabelOf(give)->SetText("确认找钱");
    Wire(give, cash, &shop::MoneyLockerUI::ConfirmChange);
}

}  // namespace scenes::game
