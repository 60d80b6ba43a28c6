/*
 * Keeps the player's card collection as one entry per pair of type and quality, and shows it in a
 * panel that can also serve to pick a card for a cabinet layer. Packs and cabinets change the
 * entries through the add and remove methods, while opening the panel rebuilds its visible list
 * from them. For a pick, requestingLayer has to be set before ChooseCard runs; the card then goes
 * to the layer first, leaves the book next, and both sides are saved last. Closing the panel, by a
 * pick or otherwise, ends the selection and forgets the layer.
 */
#include "shop/progression/card_book_manager.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/tween/easing.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/rect_transform.h"
#include "shop/catalogue/card_manager.h"
#include "shop/catalogue/enum_identifier.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/progression/card_ui.h"
#include "shop/progression/game_ui_manager.h"
#include "shop/stock/card_shelf_layer.h"
#include "shop/stock/popup_text_manager.h"

namespace shop {

namespace {
constexpr const char* kEmptyBook = "卡册为空，你未拥有任何卡牌收藏！";

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (engine::GameObject* g = go.get()) g->SetActive(active);
}
}  // namespace

void CardBookManager::Fields(engine::FieldList& f) {
    Component::Fields(f);
    // Exposed for reading only: the setter ignores its value, reports an error and returns false,
    // so entries can't be changed past AddCards and RemoveCard.
    f.AddProperty(
        "cardInfos", "list",
        [this] {
            nlohmann::json list = nlohmann::json::array();
            for (const CardInfo& c : cardInfos)
                list.push_back({{"cardType", std::string(IdentifierOf(c.cardType))},
                                {"cardQuality", std::string(IdentifierOf(c.cardQuality))},
                                {"quantity", c.quantity}});
            return list;
        },
        [](const nlohmann::json&, std::string& error) {
            error = "cardInfos is read-only: cards enter the book by packs and cabinets";
            return false;
        });
    f.Add("isSelectingCard", isSelectingCard);
    f.Add("cardPrefab", cardPrefab);
    f.Add("catalogContent", catalogContent);
    f.Add("gameUIManager", gameUIManager);
    f.Add("requestingLayer", requestingLayer);
}

void CardBookManager::Awake() {
    // Only a book in the same world counts as a rival; an instance left from another world is
    // simply replaced. The early return keeps the duplicate from registering itself.
    if (CardBookManager* first = instance.get(); first && first != this && &first->world() == &world()) {
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
    if (!gameUIManager) gameUIManager = world().FindObjectOfType<GameUIManager>(true);
}

void CardBookManager::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here, and the test keeps it from clearing
    // the registration of the first book.
    if (instance.get() == this) instance.Reset();
}

// The pointer leads into the cardInfos vector, so it must not be used after an entry has been
// added or erased. Null means the player owns no such card.
CardInfo* CardBookManager::Find(CardType type, CardQualityType quality) {
    auto it = std::find_if(cardInfos.begin(), cardInfos.end(), [&](const CardInfo& c) {
        return c.cardType == type && c.cardQuality == quality;
    });
    return it == cardInfos.end() ? nullptr : &*it;
}

std::int32_t CardBookManager::CountOf(CardType type, CardQualityType quality) const {
    for (const CardInfo& c : cardInfos)
        if (c.cardType == type && c.cardQuality == quality) return c.quantity;
    return 0;
}

void CardBookManager::AddCard(CardType type, CardQualityType quality) {
    AddCards(type, quality, 1);
}

// Counts of zero or less are ignored. The sum is made in 64 bits and capped at the largest 32-bit
// value, so it can't wrap: 2147483640 plus 10 is stored as 2147483647.
void CardBookManager::AddCards(CardType type, CardQualityType quality, std::int64_t count) {
    if (count <= 0) return;
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    if (CardInfo* entry = Find(type, quality)) {
        entry->quantity = std::int32_t(std::min(kMax, std::int64_t(entry->quantity) + count));
        return;
    }
    CardInfo entry(type, quality);
    entry.quantity = std::int32_t(std::min(kMax, count));
    cardInfos.push_back(entry);
}

void CardBookManager::RemoveCard(CardType type, CardQualityType quality) {
    world().log().Infof("卡册移除卡牌：{}  卡牌质量：{}", IdentifierOf(type), IdentifierOf(quality));
    CardInfo* entry = Find(type, quality);
    if (!entry) return;
    // An entry is erased when its last card goes, so a listed card has a quantity of at least 1: 2
    // becomes 1 and stays, 1 becomes 0 and is removed. The entry pointer is invalid after the
    // erase.
    if (--entry->quantity <= 0)
        std::erase_if(cardInfos, [&](const CardInfo& c) { return c.cardType == type && c.cardQuality == quality; });
}

void CardBookManager::OpenPanel() {
    if (changeState) changeState(kOpenStateCode);
    GameUIManager* ui = gameUIManager.get();
    if (ui) {
        SetActive(ui->gameCanvas, false);
        SetActive(ui->virtualJoystickCanvas, false);
    }
    if (engine::GameObject* panel = ui ? ui->cardBookPanel.get() : nullptr) {
        panel->SetActive(true);
        // Reopening may catch the closing shrink still running; it is stopped first, or two tweens
        // would drive the same scale.
        engine::Tweens(world()).KillTweensOf(&panel->transform());
        panel->transform().SetLocalScale(engine::Vec3::Zero());
        engine::tween::Scale(panel->transform(), 1.0f, kOpenSeconds).SetEase(engine::Ease::OutBack);
    }
    DisplayCards();
}

void CardBookManager::ClosePanel() {
    GameUIManager* ui = gameUIManager.get();
    engine::GameObject* panel = ui ? ui->cardBookPanel.get() : nullptr;
    engine::Ref<CardBookManager> self = this;
    // Runs when the shrink ends, or at once if there is no panel. It holds a reference instead of
    // a bare pointer because the book may be destroyed in the meantime.
    const auto closed = [self] {
        CardBookManager* book = self.get();
        if (!book) return;
        book->isSelectingCard = false;
        book->requestingLayer.Reset();
        if (GameUIManager* u = book->gameUIManager.get()) {
            SetActive(u->gameCanvas, true);
            SetActive(u->virtualJoystickCanvas, true);
            SetActive(u->cardBookPanel, false);
        }
    };
    if (!panel) {
        closed();
        return;
    }
    engine::Tweens(world()).KillTweensOf(&panel->transform());
    engine::tween::Scale(panel->transform(), 0.0f, kCloseSeconds).OnComplete(closed, this);
}

void CardBookManager::DisplayCards() {
    if (engine::Transform* content = catalogContent.get()) {
        // The list is rebuilt from scratch on each call, so entries of an earlier opening go
        // first.
        for (engine::Transform* child : content->children()) world().Destroy(&child->gameObject());
        int shown = 0;
        if (engine::GameObject* prefab = cardPrefab.get())
            for (const CardInfo& info : cardInfos) {
                engine::GameObject& entry = world().Instantiate(*prefab, content);
                CardUI* view = entry.GetComponent<CardUI>();
                // An entry that can't be set up is destroyed before it gets a place; shown doesn't
                // advance, so the grid has no gap.
                if (!view || !view->InitializeCard(info.cardType, info.cardQuality, info.quantity)) {
                    world().Destroy(&entry);
                    continue;
                }
                PlaceEntry(entry, shown++);
            }
        // The content is as tall as its rows, so that the scroll view reaches the last one.
        if (auto* rt = dynamic_cast<engine::RectTransform*>(content)) {
            // Rounds up, so a partly filled row gets full height: with 3 columns, 7 entries would
            // give (7 + 2) / 3 = 3 rows, and no entries give 0.
            const int rows = (shown + kColumns - 1) / kColumns;
            rt->SetSizeDelta({rt->sizeDelta().x, float(rows) * kCell.y});
        }
    }
    // Tests the collection and not the number shown, so owned cards that could not be displayed
    // don't raise the message.
    if (cardInfos.empty())
        if (PopupTextManager* popups = PopupTextManager::instance.get()) popups->ShowPopup(kEmptyBook);
}

void CardBookManager::PlaceEntry(engine::GameObject& entry, int index) {
    auto* rt = dynamic_cast<engine::RectTransform*>(&entry.transform());
    if (!rt) return;
    // Rows of kColumns from the top left of the content.
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({0, 1});
    // The half cell moves the anchored position to the middle of its cell, and y is negative
    // because rows run down from the top anchor. Index 0 lands half a cell right and half a cell
    // down.
    rt->SetAnchoredPosition({kCell.x * (float(index % kColumns) + 0.5f), -kCell.y * (float(index / kColumns) + 0.5f)});
}

void CardBookManager::ChooseCard(CardType type, CardQualityType quality) {
    // Held in a local because ClosePanel resets requestingLayer, at once when there is no panel,
    // while the layer is still needed after that call.
    CardShelfLayer* layer = requestingLayer.get();
    if (!layer || !layer->GetIsNull() || CountOf(type, quality) <= 0) {
        world().log().Warning("The card cabinet layer that asked for a card is gone or full: nothing placed");
        isSelectingCard = false;
        ClosePanel();
        return;
    }
    // Placing comes before removing, so a layer that refuses the card costs the player nothing.
    if (!layer->PlaceCard(type, quality)) {
        isSelectingCard = false;
        ClosePanel();
        return;
    }
    RemoveCard(type, quality);
    isSelectingCard = false;
    ClosePanel();
    layer->ShowShelfButtons();
    layer->InitInfo();
    // Saved only after the card has both reached the layer and left the book, so the stored
    // collection and shelf agree; saving in between could duplicate or lose the card.
    if (PlayerPrefsManager* prefs = PlayerPrefsManager::instance.get()) {
        prefs->SaveCardCollection();
        prefs->SaveShelfInfo();
    }
}

}  // namespace shop
