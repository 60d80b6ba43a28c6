// The shop's HUD, on landscape canvases of 1920 x 1080 reference pixels. Canvases are drawn in creation
// order, so they are created from the back (the joystick layer and the HUD) to the front (the panels
// that open over the HUD: price panels, the computer, the till, settings, the end-of-day panel).

#include "scenes/game/game_hud.h"

#include <string>

#include "platform/ui/canvas.h"
#include "platform/ui/mask.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "scenes/common/interface_blocks.h"
#include "shop/stock/price_panel.h"

namespace scenes::game {

namespace {

using namespace scenes::blocks;

// Positions and sizes below are in these units. Measured from the middle, the screen reaches 960
// to each side and 540 up and down, so the labels at y = 500 sit just under the top edge.
constexpr Vec2 kLandscape{1920, 1080};
constexpr Color kHudButton{0.95f, 0.6f, 0.15f, 1};
constexpr Color kClear{0, 0, 0, 0};

// A match of 0.5 weighs width and height evenly when the screen has another shape than the
// reference. The explicit order has to agree with the order of creation. Passing `active` as false
// hides the canvas with everything later put in it.
GameObject& MakeCanvas(engine::World& w, std::string name, int order, bool active = true) {
    GameObject& go = w.CreateObjectWith<RectTransform>(std::move(name));
    auto& canvas = go.AddComponent<engine::Canvas>();
    canvas.SetReferenceResolution(kLandscape);
    canvas.SetMatchWidthOrHeight(0.5f);
    canvas.SetSortingOrder(order);
    go.SetActive(active);
    return go;
}

struct Builder {
    engine::World& w;
    Hud& hud;

    // Unlike the shared MakeButton, this one takes an anchor, so a button can hang from an edge or
    // corner. With anchor {1, 0}, the position {-200, 200} means 200 left of and 200 above the
    // lower right corner, whatever the shape of the screen.
    engine::Button& Button(std::string name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size,
                           const char* caption, Color color = kHudButton) {
        GameObject& go = Element(w, name, parent, anchor, position, size);
        AddImage(go, color);
        auto& button = go.AddComponent<engine::Button>();
        engine::Text& label = Label(w, "Text", go, {0, 0}, size, 36);
        label.SetText(caption);
        return button;
    }

    // The two touch regions do not overlap at the reference size: the joystick covers 110 to 410
    // from the left edge, and the look-around area begins at 640. Enlarging either must keep them
    // apart, or one finger would fall into both.
    void Joystick() {
        GameObject& canvas = MakeCanvas(w, "virtualJoystickCanvas", 0);
        hud.virtualJoystickCanvas = &canvas;
        // The look-around area covers the right two thirds of the screen; the joystick sits lower left.
        // The joystick tests touches against this rectangle itself; it takes no taps, so that a finger
        // there still reaches the shop's objects (goods on the counter, a customer's money).
        GameObject& area = Element(w, "rotationArea", canvas, {1, 0.5f}, {-640, 0}, {1280, 1080});
        hud.rotationArea = &area;
        GameObject& base = Element(w, "joystick", canvas, {0, 0}, {260, 260}, {300, 300});
        AddImage(base, {1, 1, 1, 0.25f});
        GameObject& knob = Centered(w, "handle", base, {0, 0}, {120, 120});
        AddImage(knob, {1, 1, 1, 0.6f}, false);
        // The knob is a child of the base, so its offset from {0, 0} is the displacement of the
        // stick.
        hud.joystick = &base;
        hud.handle = &knob;
    }

    // Builds what lies on the screen during play. Elements that depend on the situation are
    // created here too but switched off, so the Hud's pointers to them are valid from the start
    // and showing one needs only SetActive.
    void Game() {
        GameObject& canvas = MakeCanvas(w, "gameCanvas", 1);
        hud.gameCanvas = &canvas;

        // Top left: money, level, clock; the group of shortcuts shown once the tutorial is done.
        hud.gameMoney = &Label(w, "gameMoney", canvas, {-760, 500}, {360, 60}, 40);
        GameObject& level = Centered(w, "levelPanel", canvas, {-400, 500}, {300, 60});
        hud.levelText = &Label(w, "levelText", level, {-100, 0}, {100, 60}, 36);
        GameObject& sliderObject = Centered(w, "experienceSlider", level, {50, 0}, {200, 24});
        auto& slider = sliderObject.AddComponent<engine::Slider>();
        // The bar runs from 0 to 1, so it expects progress as a fraction of the level and not as
        // raw experience points.
        slider.SetMinValue(0);
        slider.SetMaxValue(1);
        hud.experienceSlider = &slider;
        hud.timeText = &Label(w, "timeText", canvas, {0, 500}, {300, 60}, 40);
        hud.sleepButton = &Button("sleepButton", canvas, {0.5f, 1}, {0, -140}, {240, 80}, "睡觉");
        hud.sleepButton->gameObject().SetActive(false);

        GameObject& leftUp = Element(w, "leftUpUI", canvas, {0, 1}, {200, -220}, {360, 240});
        // Hiding the group hides its three shortcuts at once. They stand 80 apart and are 70 high,
        // which fills the group's height of 240; a fourth would need a taller group.
        leftUp.SetActive(false);
        hud.leftUpUI = &leftUp;
        hud.goToStock = &Button("goToStock", leftUp, {0.5f, 1}, {0, -40}, {320, 70}, "去电脑");
        hud.goToCounter = &Button("goToCounter", leftUp, {0.5f, 1}, {0, -120}, {320, 70}, "去收银台");
        hud.openCardBook = &Button("openCardBook", leftUp, {0.5f, 1}, {0, -200}, {320, 70}, "卡册");
        // Placed on the canvas and not in the shortcut group, so settings can be reached while
        // that group is still hidden.
        hud.settingButton = &Button("settingButton", canvas, {1, 1}, {-80, -60}, {100, 80}, "设置");

        hud.currentTaskDescription = &Label(w, "currentTaskDescription", canvas, {700, 420}, {480, 60}, 32);

        // The cashier's status.
        GameObject& cashier = Element(w, "cashierPanel", canvas, {1, 1}, {-260, -200}, {420, 100});
        AddImage(cashier, kWindow);
        hud.cashierPanel = &cashier;
        hud.cashierTimeRemainingText = &Label(w, "cashierTimeRemainingText", cashier, {0, 0}, {400, 80}, 32);

        // Centre: the crosshair and the name of what the player looks at.
        Picture(w, "crosshair", canvas, {0, 0}, {12, 12});
        hud.objectInfoText = &Label(w, "objectInfoText", canvas, {0, -80}, {800, 60}, 40);
        hud.objectInfoText->gameObject().SetActive(false);

        // Lower right: the context actions.
        hud.actionButton = &Button("actionButton", canvas, {1, 0}, {-200, 200}, {280, 110}, "使用");
        hud.throwBoxButton = &Button("throwBoxButton", canvas, {1, 0}, {-200, 340}, {280, 110}, "扔掉箱子");
        hud.leaveCounter = &Button("leaveCounter", canvas, {1, 0}, {-200, 480}, {280, 110}, "离开收银台");
        hud.openCardPackButton =
            &Button("openCardPackButton", canvas, {1, 0}, {-520, 200}, {280, 110}, "打开卡包");
        // Walks over the addresses of the Hud's fields, hence the double dereference. It must come
        // after the four assignments above, since it reads the pointers they store.
        for (auto* b : {&hud.actionButton, &hud.throwBoxButton, &hud.leaveCounter, &hud.openCardPackButton})
            (*b)->gameObject().SetActive(false);

        // The shelf, card shelf and table rows share one place at the bottom of the screen, so at
        // most one should be shown at a time; two together would cover each other.
        hud.shelfButtons = &ButtonRow("shelfButtons", canvas);
        // The offsets -300, 0 and 300 with a width of 280 leave gaps of 20 and span -440 to 440,
        // inside the row's 960.
        hud.putInProductButton =
            &Button("putInProductButton", *hud.shelfButtons, {0.5f, 0.5f}, {-300, 0}, {280, 110}, "放入商品");
        hud.takeOutProductButton =
            &Button("takeOutProductButton", *hud.shelfButtons, {0.5f, 0.5f}, {0, 0}, {280, 110}, "取出商品");
        hud.setPriceButton =
            &Button("setPriceButton", *hud.shelfButtons, {0.5f, 0.5f}, {300, 0}, {280, 110}, "设置价格");
        hud.cardShelfButtons = &ButtonRow("cardShelfButtons", canvas);
        hud.putInCardButton = &Button("putInCardButton", *hud.cardShelfButtons, {0.5f, 0.5f}, {-300, 0},
                                      {280, 110}, "放入卡牌");
        hud.takeOutCardButton =
            &Button("takeOutCardButton", *hud.cardShelfButtons, {0.5f, 0.5f}, {0, 0}, {280, 110}, "取出卡牌");
        hud.cardSetPriceButton = &Button("cardSetPriceButton", *hud.cardShelfButtons, {0.5f, 0.5f}, {300, 0},
                                         {280, 110}, "设置价格");
        hud.tableButtons = &ButtonRow("tableButtons", canvas);
        hud.tableSetPriceButton =
            &Button("tableSetPriceButton", *hud.tableButtons, {0.5f, 0.5f}, {0, 0}, {280, 110}, "设置价格");

        // Popups show near the centre, under the popup service.
        GameObject& popups = Centered(w, "PopupTextManager", canvas, {0, 0}, {1920, 1080});
        hud.popupTextManager = &popups;
    }

    // A hidden row of buttons along the bottom of the screen.
    GameObject& ButtonRow(std::string name, GameObject& canvas) {
        // The row is switched off before its buttons exist. Buttons added afterwards stay unseen
        // until the row itself is activated, so they need no hiding of their own.
        GameObject& row = Element(w, std::move(name), canvas, {0.5f, 0}, {0, 120}, {960, 130});
        row.SetActive(false);
        return row;
    }

    // A full-screen canvas whose first child is a panel of the same role.
    GameObject& Overlay(std::string canvasName, int order) {
        // Makes just the canvas, switched off as a whole; the caller adds the panel. Showing such
        // a screen means activating the canvas. The till, card book, settings and sleep canvases
        // work the other way round: they stay active and their panels are hidden.
        return MakeCanvas(w, std::move(canvasName), order, false);
    }

    void Panels() {
        GameObject& setPrice = Overlay("setPriceCanvas", 2);
        hud.setPricePanel = &Panel(w, "setPricePanel", setPrice);
        hud.setPriceCanvas = &setPrice;
        GameObject& cardSetPrice = Overlay("cardSetPriceCanvas", 2);
        Panel(w, "cardSetPricePanel", cardSetPrice);
        hud.cardSetPriceCanvas = &cardSetPrice;
        GameObject& tableSetPrice = Overlay("tableSetPriceCanvas", 2);
        Panel(w, "tableSetPricePanel", tableSetPrice);
        hud.tableSetPriceCanvas = &tableSetPrice;

        // The computer screen: a scroll view of offer rows and the money label.
        GameObject& pc = Overlay("pcCanvas", 3);
        hud.pcCanvas = &pc;
        GameObject& screen = Panel(w, "pcScreen", pc, kWindow);
        hud.pcMoney = &Label(w, "pcMoney", screen, {-700, 480}, {400, 60}, 40);
        GameObject& view = Centered(w, "pcScrollRect", screen, {0, -40}, {1800, 900});
        AddImage(view, kClear);
        // Rows scrolled out of the view take no taps.
        view.AddComponent<engine::Mask>().SetShowMaskGraphic(false);
        auto& scroll = view.AddComponent<engine::ScrollRect>();
        GameObject& content = Element(w, "Content", view, {0.5f, 1}, {0, 0}, {1800, 900});
        // Hung from its top edge, so that the list opens at its first row however long it grows.
        Rt(content).SetPivot({0.5f, 1});
        scroll.SetContent(&Rt(content));
        scroll.SetViewport(&Rt(view));
        scroll.SetHorizontal(false);
        scroll.SetVertical(true);
        hud.pcScrollRect = &scroll;

        // The till's panels hang over the HUD without covering the whole screen.
        GameObject& till = MakeCanvas(w, "checkOutCanvas", 4);
        hud.checkOutPanel = &Hidden(Element(w, "checkOutPanel", till, {0.5f, 0}, {0, 200}, {900, 300}));
        hud.checkOutMoneyPanel =
            &Hidden(Element(w, "checkOutMoneyPanel", till, {0.5f, 0.5f}, {0, 0}, {1400, 800}));
        hud.checkOutBankCardPanel =
            &Hidden(Element(w, "checkOutBankCardPanel", till, {0.5f, 0.5f}, {0, 0}, {900, 800}));
        for (auto* panel : {&hud.checkOutPanel, &hud.checkOutMoneyPanel, &hud.checkOutBankCardPanel})
            AddImage(**panel, kWindow);

        GameObject& book = MakeCanvas(w, "cardBookCanvas", 5);
        hud.cardBookPanel = &Hidden(Panel(w, "cardBookPanel", book, kWindow));
        hud.signInPanel = &Hidden(Panel(w, "signInPanel", book, kWindow));
        hud.openCardPackBackGround = &Hidden(Panel(w, "openCardPackBackGround", book));

        // The settings canvas stays up; its panel shows and hides (SettingManager).
        GameObject& setting = MakeCanvas(w, "settingCanvas", 6);
        hud.settingCanvas = &setting;
        GameObject& settings = Hidden(Panel(w, "settingPanel", setting, kWindow));
        hud.settingPanel = &settings;
        hud.soundButton = &Button("soundButton", settings, {0.5f, 0.5f}, {0, 200}, {500, 110}, "");
        hud.soundText = LabelOf(*hud.soundButton);
        hud.soundText->gameObject().SetName("soundText");
        hud.musicButton = &Button("musicButton", settings, {0.5f, 0.5f}, {0, 50}, {500, 110}, "");
        hud.musicText = LabelOf(*hud.musicButton);
        hud.musicText->gameObject().SetName("musicText");
        hud.backHomeButton = &Button("backHome", settings, {0.5f, 0.5f}, {0, -100}, {500, 110}, "返回主页");
        hud.closeSettingButton = &Button("close", settings, {0.5f, 0.5f}, {0, -250}, {500, 110}, "继续游戏");

        GameObject& night = MakeCanvas(w, "sleepCanvas", 7);
        hud.sleepPanel = &Hidden(Panel(w, "sleepPanel", night, {0, 0, 0, 0}));

        // The tutorial's overlay: it takes the taps outside its hole only while the tutorial runs.
        GameObject& guide = MakeCanvas(w, "guideCanvas", 8);
        // The overlay draws itself: a frame around its hole (GuideMask).
        GameObject& mask = Stretched(w, "GuideMask", guide);
        hud.guideMask = &mask;
    }

    // Returns the object it was given, so a panel can be created, hidden and stored in one
    // expression.
    static GameObject& Hidden(GameObject& go) {
        go.SetActive(false);
        return go;
    }
};

}  // namespace

// Must run after BuildHud, which creates the panel dereferenced here. The manager sits on the
// panel itself and its widgets inside the window. It is returned so that the caller can connect it
// further.
shop::ProductPriceManager& BuildPricePanel(engine::World& w, const Hud& hud) {
    GameObject& panel = *hud.setPricePanel;
    auto& prices = panel.AddComponent<shop::ProductPriceManager>();
    GameObject& window = Centered(w, "window", panel, {0, 0}, {1100, 760});
    AddImage(window, kWindow);
    prices.productImage =
        &AddImage(Centered(w, "productImage", window, {-380, 200}, {200, 200}), kWhite, false);
    prices.productNameText = &Label(w, "productNameText", window, {100, 280}, {700, 70}, 48);
    prices.costText = &Label(w, "costText", window, {100, 190}, {700, 60}, 40);
    prices.marketPriceText = &Label(w, "marketPriceText", window, {100, 110}, {700, 60}, 40);
    prices.myPriceText = &Label(w, "myPriceText", window, {0, 0}, {800, 70}, 48);
    prices.profitText = &Label(w, "profitText", window, {0, -80}, {800, 60}, 40);
    GameObject& sliderObject = Centered(w, "myPriceSlider", window, {0, -170}, {700, 40});
    AddImage(sliderObject, {0.3f, 0.3f, 0.3f, 1});
    auto& slider = sliderObject.AddComponent<engine::Slider>();
    // The slider yields a fraction from 0 to 1 and not a price; turning one into the other is left
    // to the manager.
    slider.SetMinValue(0);
    slider.SetMaxValue(1);
    GameObject& handle = Centered(w, "handle", sliderObject, {0, 0}, {40, 60});
    AddImage(handle, kWhite);
    // Links the handle to the slider; being its child alone would not tell the slider which
    // rectangle to move.
    slider.SetHandleRect(&Rt(handle));
    prices.myPriceSlider = &slider;
    shop::ProductPriceManager* target = &prices;
    // Captures by reference, which holds because the helper is called only inside this function.
    // What stays behind for later clicks is the manager and the operation given to Wire, not the
    // helper.
    auto button = [&](const char* name, Vec2 position, Vec2 size, Color color, const char* caption,
                      void (shop::ProductPriceManager::*action)()) {
        engine::Button& b = MakeButton(w, name, window, position, size, color, "Text", 48);
        LabelOf(b)->SetText(caption);
        Wire(b, *target, action);
    };
    // The two step buttons flank the track, which reaches from -350 to 350; their inner edges lie
    // at -395 and 395, so the handle, 40 wide, does not touch them at either end.
    button("subtractPrice", {-440, -170}, {90, 90}, kButton, "-", &shop::ProductPriceManager::SubtractPrice);
    button("addPrice", {440, -170}, {90, 90}, kButton, "+", &shop::ProductPriceManager::AddPrice);
    button("setPrice", {0, -300}, {360, 110}, kYes, "确定", &shop::ProductPriceManager::SetPrice);
    return prices;
}

// The Hud is returned by value. That is sound because its pointers lead to objects in the world
// and not into the local variable. Call this before BuildPricePanel, BuildComputer and BuildTill,
// which build on the panels it creates.
Hud BuildHud(engine::World& w) {
    Hud hud;
    Builder b{w, hud};
    // The three steps follow the sorting orders: 0 for the joystick, 1 for the game, 2 and up for
    // the panels. Swapping them would set the order of creation against those numbers.
    b.Joystick();
    b.Game();
    b.Panels();
    return hud;
}

}  // namespace scenes::game
