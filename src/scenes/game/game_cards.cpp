// The card shop's part of the scene: the card template, the pack opening's stage, the card book with its
// entry template, the card price panel and the play table's fee panel, and the wiring of the card book
// into the save manager and the HUD's card-book shortcut.

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/common/interface_blocks.h"
#include "scenes/game/game_hud.h"
#include "scenes/game/game_parts.h"
#include "shell/host/constant.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/progression/card_book_manager.h"
#include "shop/progression/card_ui.h"
#include "shop/progression/game_canvas_manager.h"
#include "shop/progression/open_card_pack_manager.h"
#include "shop/stock/card.h"
#include "shop/stock/card_price_manager.h"
#include "shop/stock/prefab_library.h"
#include "shop/stock/table_price_manager.h"

namespace scenes::game {

namespace {

using namespace scenes::blocks;
using engine::Transform;
using engine::Vec3;

// The path the card template is registered under in the prefab library; a lookup has to use the
// same text.
constexpr const char* kCardPath = "M62/InteractableObject/Card";
constexpr Color kCardBack{0.85f, 0.8f, 0.65f, 1};

// The widgets of a drawn card: the frame, the cropped picture, the element badge.
struct CardFace {
    // Plain pointers into the objects that Face builds. Card and CardUI have the same four fields,
    // so each caller copies them over one by one.
    engine::Image* frame = nullptr;
    engine::Mask* mask = nullptr;
    engine::Image* icon = nullptr;
    engine::Image* badge = nullptr;
};

// Scales every part from `size`, so one layout serves the card object, the book entry and the
// price panel. For 630 x 880 the picture window is 504 x 528 and spans y from -193.6 to 334.4,
// while the badge spans -404.8 to -264, so the two do not overlap. No part takes taps; they are
// left to whatever holds the face.
CardFace Face(engine::World& w, GameObject& parent, Vec2 size) {
    CardFace face;
    face.frame = &AddImage(Centered(w, "cardQualityBG", parent, {0, 0}, size), kWhite, false);
    GameObject& window = Centered(w, "cardIconMask", parent, {0, size.y * 0.08f}, {size.x * 0.8f, size.y * 0.6f});
    AddImage(window, kWhite, false);
    // The window's own white image only gives the mask its shape and is not shown. The icon has to
    // be a child of the window to be cropped by it.
    face.mask = &window.AddComponent<engine::Mask>();
    face.mask->SetShowMaskGraphic(false);
    face.icon = &AddImage(Centered(w, "cardIcon", window, {0, 0}, {size.x * 0.8f, size.y * 0.6f}), kWhite, false);
    face.badge =
        &AddImage(Centered(w, "cardAttributeBG", parent, {0, -size.y * 0.38f}, {size.x * 0.8f, size.y * 0.16f}),
                  kWhite, false);
    return face;
}

// The card object: a thin slab on the interactable layer with its face on a small world-space canvas.
GameObject& CardTemplate(engine::World& w, Transform& templates) {
    // Built under `templates` and filled in completely before it is registered, so that whoever
    // fetches it by path finds the widgets connected.
    GameObject& go = w.CreateObject("Card", &templates);
    go.SetLayer(kInteractableLayer);
    // The collider matches the drawn face: the canvas is 630 x 880 units at a scale of 0.0001,
    // which gives 0.063 x 0.088. Change the size, the canvas and the scale together, or the
    // touchable area and the picture drift apart.
    go.AddComponent<engine::BoxCollider>().size = {0.063f, 0.088f, 0.004f};
    auto& card = go.AddComponent<shop::Card>();
    card.objectType = shop::ObjectType::Card;
    card.shelfType = shop::DepositType::CardShelf;
    GameObject& canvasObject = w.CreateObjectWith<engine::RectTransform>("face", &go.transform());
    canvasObject.AddComponent<engine::Canvas>().SetRenderMode(engine::CanvasRenderMode::WorldSpace);
    Rt(canvasObject).SetSizeDelta({630, 880});
    canvasObject.transform().SetLocalScale({0.0001f, 0.0001f, 0.0001f});
    AddImage(canvasObject, kCardBack, false);
    const CardFace face = Face(w, canvasObject, {630, 880});
    card.cardQualityBG = face.frame;
    card.cardIconMask = face.mask;
    card.cardIcon = face.icon;
    card.cardAttributeBG = face.badge;
    shop::PrefabLibrary::Of(w).Register(kCardPath, go);
    return go;
}

// One entry of the card book: the card's face, its count, and a tap that chooses it.
GameObject& BookEntryTemplate(engine::World& w, Transform& templates) {
    // The back image is the one part that takes taps, since the face and the count label have
    // raycasts off; without it the button would get none. No listener is attached to the button
    // here.
    GameObject& go = w.CreateObjectWith<engine::RectTransform>("cardBookEntry", &templates);
    Rt(go).SetSizeDelta({260, 380});
    AddImage(go, kCardBack);
    go.AddComponent<engine::Button>();
    auto& view = go.AddComponent<shop::CardUI>();
    const CardFace face = Face(w, go, {240, 330});
    view.cardQualityBG = face.frame;
    view.cardIconMask = face.mask;
    view.cardIcon = face.icon;
    view.cardAttributeBG = face.badge;
    view.cardNumText = &Label(w, "cardNumText", go, {0, -170}, {240, 40}, 32);
    return go;
}

// The show's stage on the backdrop: the pack picture and the two value labels; the dealt cards lie in a
// display area in front of the player's eyes.
void BuildPackStage(engine::World& w, const Hud& hud, Transform& camera) {
    // Needs the backdrop to exist and to have a parent, as neither pointer is checked.
    GameObject& backdrop = *hud.openCardPackBackGround;
    // On the backdrop's canvas, which is always active, so that the stage is there before the first show.
    auto& stage = backdrop.transform().parent()->gameObject().AddComponent<shop::OpenCardPackManager>();
    GameObject& pack = Picture(w, "packImage", backdrop, {0, 0}, {420, 600});
    // The pack, the price and the total all start inactive; the stage gets pointers to them so
    // that it can show them when needed.
    pack.SetActive(false);
    stage.packImage = &pack;
    GameObject& price = Centered(w, "price", backdrop, {0, -380}, {700, 90});
    AddImage(price, kWindow, false);
    stage.priceText = &Label(w, "priceText", price, {0, 0}, {700, 90}, 48);
    price.SetActive(false);
    stage.price = &price;
    GameObject& total = Centered(w, "totalPrice", backdrop, {0, 400}, {800, 100});
    AddImage(total, kWindow, false);
    stage.totalPriceText = &Label(w, "totalPriceText", total, {0, 0}, {800, 100}, 56);
    total.SetActive(false);
    stage.totalPrice = &total;
    // A child of the camera with a local position, so the area follows the view: 0.5 ahead of the
    // eyes and 0.35 below them.
    GameObject& area = w.CreateObject("cardDisplayArea", &camera);
    area.transform().SetLocalPosition({0, -0.35f, 0.5f});
    stage.cardDisplayArea = &area.transform();
}

// The entry template must be built before this, as the book keeps a pointer to it. BuildCards
// later looks for the manager on the panel's parent, so the component has to stay on that object.
void BuildCardBook(engine::World& w, const Hud& hud, GameObject& entryTemplate) {
    GameObject& panel = *hud.cardBookPanel;
    // On the panel's canvas, which is always active: the collection is restored before the book is opened.
    auto& book = panel.transform().parent()->gameObject().AddComponent<shop::CardBookManager>();
    book.cardPrefab = &entryTemplate;
    Label(w, "title", panel, {0, 470}, {600, 80}, 56).SetText("卡册");
    GameObject& view = Centered(w, "catalogScrollRect", panel, {0, -40}, {1800, 860});
    // Invisible, but still a raycast target by AddImage's default, so drags between the entries
    // land on the view; it also gives the mask its shape.
    AddImage(view, {0, 0, 0, 0});
    view.AddComponent<engine::Mask>().SetShowMaskGraphic(false);
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    // Anchor and pivot both lie at the top centre, so the content starts at the view's upper edge
    // and grows downwards when its height increases.
    GameObject& content = Element(w, "catalogContent", view, {0.5f, 1}, {0, 0}, {1800, 860});
    Rt(content).SetPivot({0.5f, 1});
    scroll.SetContent(&Rt(content));
    scroll.SetViewport(&Rt(view));
    scroll.SetHorizontal(false);
    scroll.SetVertical(true);
    book.catalogContent = &content.transform();
    engine::Button& close = MakeButton(w, "close", panel, {820, 470}, {140, 90}, kNo, "Text", 40);
    LabelOf(close)->SetText("关闭");
    Wire(close, book, &shop::CardBookManager::ClosePanel);
}

// Panel is deduced from both the target and the action, so a method of another class does not
// compile. The label name "Text" must not be empty: MakeButton would then make no label, and the
// result of LabelOf is used unchecked.
template <class Panel>
engine::Button& PanelButton(engine::World& w, GameObject& window, const char* name, Vec2 position, Vec2 size,
                            Color color, const char* caption, Panel& target, void (Panel::*action)()) {
    engine::Button& b = MakeButton(w, name, window, position, size, color, "Text", 48);
    LabelOf(b)->SetText(caption);
    Wire(b, target, action);
    return b;
}

// Sets the range and the handle but no value and no listener; the owning panel's manager takes
// care of those. The bar is always 700 wide, which the positions of the buttons beside it rely on.
engine::Slider& PriceSlider(engine::World& w, GameObject& window, Vec2 position, float min, float max) {
    GameObject& sliderObject = Centered(w, "myPriceSlider", window, position, {700, 40});
    AddImage(sliderObject, {0.3f, 0.3f, 0.3f, 1});
    auto& slider = sliderObject.AddComponent<engine::Slider>();
    slider.SetMinValue(min);
    slider.SetMaxValue(max);
    GameObject& handle = Centered(w, "handle", sliderObject, {0, 0}, {40, 60});
    AddImage(handle, kWhite);
    slider.SetHandleRect(&Rt(handle));
    return slider;
}

// Requires the canvas to have at least one child already, because front() on an empty list is
// undefined. Returns the manager so that BuildCards can give it the state callback.
shop::CardPriceManager& BuildCardPricePanel(engine::World& w, const Hud& hud) {
    // The canvas's first child is its panel.
    GameObject& panel = hud.cardSetPriceCanvas->transform().children().front()->gameObject();
    GameObject& window = Centered(w, "window", panel, {0, 0}, {1300, 800});
    AddImage(window, kWindow);
    GameObject& viewObject = Centered(w, "cardUI", window, {-400, 60}, {300, 420});
    AddImage(viewObject, kCardBack, false);
    auto& view = viewObject.AddComponent<shop::CardUI>();
    const CardFace face = Face(w, viewObject, {280, 390});
    view.cardQualityBG = face.frame;
    view.cardIconMask = face.mask;
    view.cardIcon = face.icon;
    view.cardAttributeBG = face.badge;
    // The manager sits on the panel, not on the window, and its fields are filled after it was
    // added. The widgets are therefore still unset when the component is created.
    auto& prices = panel.AddComponent<shop::CardPriceManager>();
    prices.cardUI = &view;
    prices.productNameText = &Label(w, "productNameText", window, {200, 280}, {700, 70}, 48);
    prices.marketPriceText = &Label(w, "marketPriceText", window, {200, 180}, {700, 60}, 40);
    prices.myPriceText = &Label(w, "myPriceText", window, {200, 80}, {700, 70}, 48);
    prices.profitText = &Label(w, "profitText", window, {200, -10}, {700, 60}, 40);
    prices.myPriceSlider = &PriceSlider(w, window, {200, -150}, 0, 1);
    prices.Awake();  // the slider is set after the panel was created: listen to it now
    PanelButton(w, window, "subtractPrice", {-230, -150}, {90, 90}, kButton, "-", prices,
                &shop::CardPriceManager::SubtractPrice);
    PanelButton(w, window, "addPrice", {630, -150}, {90, 90}, kButton, "+", prices,
                &shop::CardPriceManager::AddPrice);
    PanelButton(w, window, "setPrice", {200, -310}, {360, 110}, kYes, "确定", prices,
                &shop::CardPriceManager::SetPrice);
    return prices;
}

// Has the same precondition as the card price panel: the canvas's first child must be there. The
// slider's limits come from the manager's own constants, so the bar and the price rules cannot
// differ.
void BuildTablePricePanel(engine::World& w, const Hud& hud) {
    GameObject& panel = hud.tableSetPriceCanvas->transform().children().front()->gameObject();
    GameObject& window = Centered(w, "window", panel, {0, 0}, {1100, 600});
    AddImage(window, kWindow);
    auto& prices = panel.AddComponent<shop::TablePriceManager>();
    Label(w, "title", window, {0, 200}, {700, 70}, 48).SetText("拍卡桌");
    prices.myPriceText = &Label(w, "myPriceText", window, {0, 80}, {800, 70}, 48);
    prices.myPriceSlider = &PriceSlider(w, window, {0, -40}, shop::TablePriceManager::kMinPrice,
                                        shop::TablePriceManager::kMaxPrice);
    prices.Awake();  // as above
    // The bar spans x from -350 to 350 and this 90 wide button from -485 to -395, which leaves a
    // gap of 45; the add button mirrors it.
    PanelButton(w, window, "subtractPrice", {-440, -40}, {90, 90}, kButton, "-", prices,
                &shop::TablePriceManager::SubtractPrice);
    PanelButton(w, window, "addPrice", {440, -40}, {90, 90}, kButton, "+", prices,
                &shop::TablePriceManager::AddPrice);
    PanelButton(w, window, "setPrice", {0, -200}, {360, 110}, kYes, "确定", prices,
                &shop::TablePriceManager::SetPrice);
}

}  // namespace

// Call this after the HUD is built, since its panels and canvases are used unchecked. The order
// inside matters as well: the entry template comes before the book, and the book before the wiring
// that looks it up.
void BuildCards(engine::World& w, const Hud& hud, Transform& templates, Transform& camera) {
    engine::World* world = &w;
    // Captures the world's address by value, because the panels keep the callback after this
    // function has returned. The bridge is looked up at each call, not now.
    auto changeState = [world](int code) { shell::Constant::Instance(*world).changeState(code); };
    CardTemplate(w, templates);
    GameObject& entry = BookEntryTemplate(w, templates);
    BuildPackStage(w, hud, camera);
    BuildCardBook(w, hud, entry);
    BuildCardPricePanel(w, hud).changeState = changeState;
    BuildTablePricePanel(w, hud);

    // BuildCardBook has just added this component, so the lookup is not checked.
    auto* book = hud.cardBookPanel->transform().parent()->gameObject().GetComponent<shop::CardBookManager>();
    book->changeState = changeState;
    // The callbacks below share this reference and test it at each call. With no book left,
    // opening and adding do nothing and the card list comes back empty.
    engine::Ref<shop::CardBookManager> bookRef = book;
    if (auto* shortcuts = hud.gameCanvas->GetComponent<shop::GameCanvasManager>())
        shortcuts->openCardBook = [bookRef] {
            if (bookRef) bookRef->OpenPanel();
        };
    // The save manager must already be in the world. If it is not found, the card callbacks are
    // skipped without a message, and it has no way to reach the collection through them.
    if (auto* prefs = w.FindObjectOfType<shop::PlayerPrefsManager>(true)) {
        prefs->participants.addCards = [bookRef](shop::CardType card, shop::CardQualityType quality,
                                                 std::int32_t count) {
            if (bookRef) bookRef->AddCards(card, quality, count);
        };
        prefs->participants.getAllCards = [bookRef] {
            return bookRef ? bookRef->GetAllCards() : std::vector<shop::CardInfo>{};
        };
    }
}

}  // namespace scenes::game
