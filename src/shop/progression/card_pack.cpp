/*
 * Runs the opening of a pack as a chain of coroutines. OpenPack checks what the show needs and
 * claims the stage; OpenPackAnimation gives the stage a callback that starts SpawnCards, which
 * rolls and deals the cards one by one, pausing in ShowCard until a press. ShowAllCards then
 * spreads them out, and EndShow frees the stage and destroys the cards and the pack. The stage's
 * isOpening flag keeps a second show from starting, and showing_ marks the pack that holds it.
 */
#include "shop/progression/card_pack.h"

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/random/random.h"
#include "platform/text/number_format.h"
#include "platform/tween/easing.h"
#include "platform/tween/transform_tweens.h"
#include "shop/catalogue/card_data.h"
#include "shop/catalogue/card_manager.h"
#include "shop/catalogue/enum_identifier.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/catalogue/product_data.h"
#include "shop/catalogue/product_manager.h"
#include "shop/progression/card_book_manager.h"
#include "shop/progression/open_card_pack_manager.h"
#include "shop/stock/card.h"
#include "shop/stock/prefab_library.h"

namespace shop {

namespace {

// Upper limits for r, not separate shares: with r spread evenly, 90 % of the draws fall in the
// first step, the next 8 % in the second and the last 2 % in the third.
constexpr float kCommonShare = 0.9f;
constexpr float kRareShare = 0.98f;

// The card template: the product template of the catalogue record of kind Card.
engine::GameObject* CardTemplate(engine::World& world) {
    const ProductData* record =
        ProductManager::instance ? ProductManager::instance->GetProductByType(ObjectType::Card) : nullptr;
    return record ? PrefabLibrary::Of(world).Load(record->productPrefab) : nullptr;
}

// Gives 0 for a missing manager too, so a nonzero result also means that the pointers
// GetRandomCardData follows are set.
std::size_t CatalogueSize() {
    const CardManager* cards = CardManager::instance;
    return cards && cards->cardDataManager ? cards->cardDataManager->cardDatas.size() : 0;
}

}  // namespace

void CardPack::Fields(engine::FieldList& f) {
    Product::Fields(f);
    f.Add("cardPrefab", cardPrefab);
    f.Add("openedCards", openedCards);
}

void CardPack::Awake() {
    if (!cardPrefab) cardPrefab = CardTemplate(world());
}

CardQualityType CardPack::QualityFor(ObjectType packType, float r) {
    if (!IsCardPack(packType)) return CardQualityType::基本普通;
    // Relies on the four pack kinds being consecutive in ObjectType and on the qualities running
    // in groups of four. A RareCardPack with r = 0.95 has base 1 and step 4, so quality value 5;
    // with r = 0.99 it gets 9.
    const int base = static_cast<int>(packType) - static_cast<int>(ObjectType::CommonCardPack);
    const int step = r <= kCommonShare ? 0 : r <= kRareShare ? 4 : 8;
    return static_cast<CardQualityType>(base + step);
}

CardQualityType CardPack::GetRandomQuality(ObjectType packType) {
    return QualityFor(packType, world().random().Range(0.0f, 1.0f));
}

CardData* CardPack::GetRandomCardData(ObjectType packType) {
    // Drawn before the character index; swapping the two draws would change the cards a given seed
    // deals.
    const CardQualityType quality = GetRandomQuality(packType);
    const std::size_t count = CatalogueSize();
    if (count == 0) return nullptr;
    CardData& record = CardManager::instance->cardDataManager->cardDatas[std::size_t(
        world().random().Range(0, int(count)))];
    // This writes into the shared catalogue entry, not a copy, so SpawnCards passes the quality on
    // to Deal before the next roll can overwrite it.
    record.cardQualityType = quality;
    return &record;
}

bool CardPack::OpenPack() {
    OpenCardPackManager* stage = OpenCardPackManager::instance.get();
    engine::Log& log = world().log();
    if (!stage) {
        log.Error("No OpenCardPackManager: the pack stays closed");
        return false;
    }
    if (stage->isOpening) {
        log.Warning("A pack is being opened already: this one stays closed");
        return false;
    }
    if (CatalogueSize() == 0) {
        log.Error("The card catalogue is empty: the pack stays closed");
        return false;
    }
    // Awake leaves this null if the catalogue could not supply the template at that moment, so the
    // lookup gets a second try.
    if (!cardPrefab) cardPrefab = CardTemplate(world());
    if (!cardPrefab || !cardPrefab->GetComponent<Card>()) {
        log.Error("No card template: the pack stays closed");
        return false;
    }
    openedCards.clear();
    log.Info("开包");
    // Set only after the last check, so a refusal leaves the stage free.
    stage->isOpening = true;
    showing_ = true;
    StartRoutine(OpenPackAnimation());
    return true;
}

bool CardPack::Pressed() const {
    return world().GetSystem<engine::Input>().primaryPointerPressed();
}

engine::Routine CardPack::OpenPackAnimation() {
    // The pack may be gone when the callback runs; through the Ref it then does nothing.
    // SpawnCards runs as a routine of its own, and the co_await below only makes this function a
    // coroutine, it does not wait for the animation.
    engine::Ref<CardPack> self = this;
    if (OpenCardPackManager* stage = OpenCardPackManager::instance.get())
        stage->ShowPackOpeningAnimation([self] {
            if (CardPack* pack = self.get()) pack->StartRoutine(pack->SpawnCards());
        });
    co_await engine::Wait::NextFrame();
}

engine::Routine CardPack::SpawnCards() {
    for (int i = 0; i < kCardsPerPack; ++i) {
        // Fetched anew for each card, because ShowCard can wait any length of time for a press.
        OpenCardPackManager* stage = OpenCardPackManager::instance.get();
        engine::GameObject* prefab = cardPrefab.get();
        CardData* record = GetRandomCardData(objectType);
        if (!stage || !prefab || !record) {
            world().log().Error("The pack's show lost its stage, template or catalogue: it ends");
            if (stage) stage->HideTotalPrice();
            EndShow();
            co_return;
        }
        engine::GameObject& copy = world().Instantiate(*prefab, stage->cardDisplayArea.get());
        Card* card = copy.GetComponent<Card>();
        card->Deal(*record, record->cardQualityType);
        openedCards.emplace_back(card);
        copy.transform().SetLocalPosition(engine::Vec3::Zero());
        copy.transform().SetLocalScale(engine::Vec3::Zero());
        engine::tween::Scale(copy.transform(), 1.0f, kDealSeconds).SetEase(engine::Ease::OutBounce);
        co_await ShowCard(card);
    }
    co_await ShowAllCards();
}

engine::Routine CardPack::ShowCard(engine::Ref<Card> cardRef) {
    Card* card = cardRef.get();
    if (!card) co_return;
    card->gameObject().SetActive(true);
    card->transform().SetLocalEulerAngles({0, 180, 0});
    if (OpenCardPackManager* stage = OpenCardPackManager::instance.get()) stage->ShowPrice(card->marketPrice);
    // Added before the save so that the save includes this card.
    if (CardBookManager* book = CardBookManager::instance.get()) book->AddCard(card->cardType(), card->cardQualityType);
    if (PlayerPrefsManager* prefs = PlayerPrefsManager::instance.get()) prefs->SaveCardCollection();
    world().log().Infof("展示卡牌: {}, 卡牌品质：{}, 市场价: {}", IdentifierOf(card->cardType()),
                        IdentifierOf(card->cardQualityType), engine::FormatShortest(card->marketPrice));
    // A press seen in the frame the card appears would be the one that dismissed the card before.
    do co_await engine::Wait::NextFrame();
    while (!Pressed());
    co_await engine::Wait::NextFrame();
    // Hidden, not destroyed, because ShowAllCards shows the same object again.
    if (Card* c = cardRef.get()) c->gameObject().SetActive(false);
    if (OpenCardPackManager* stage = OpenCardPackManager::instance.get()) stage->HidePrice();
}

engine::Routine CardPack::ShowAllCards() {
    const float n = float(openedCards.size());
    // Centres the row on x = 0: seven cards have six gaps of 0.044, so x runs from -0.132 to
    // 0.132.
    const float startX = -(n - 1) * kSpacing * 0.5f;
    for (std::size_t i = 0; i < openedCards.size(); ++i) {
        Card* card = openedCards[i].get();
        if (!card) continue;
        const float x = startX + float(i) * kSpacing;
        const float z = float(i) * 0.001f;
        engine::Transform& t = card->transform();
        t.SetLocalPosition({x, kSpreadHeight, z});
        t.SetLocalEulerAngles({0, 175, 0});
        card->gameObject().SetActive(true);
        world().log().Infof("卡牌: {},卡牌品质：{}, 市场价: {}", IdentifierOf(card->cardType()),
                            IdentifierOf(card->cardQualityType), engine::FormatShortest(card->marketPrice));
        co_await engine::Wait::Seconds(kSpreadPause);
        // The card may have been destroyed during the pause, so the Ref is read again before its
        // transform is used.
        card = openedCards[i].get();
        if (!card) continue;
        engine::Transform* moved = &card->transform();
        engine::Ref<engine::Transform> movedRef = moved;
        engine::tween::LocalMoveY(*moved, 0.5f, 0.2f)
            .SetEase(engine::Ease::OutSine)
            .OnComplete([movedRef] {
                if (engine::Transform* m = movedRef.get())
                    engine::tween::LocalMoveY(*m, 0.0f, 0.2f).SetEase(engine::Ease::OutSine);
            });
        engine::tween::LocalMove(*moved, {x, 0, z}, 1.0f).SetEase(engine::Ease::OutBack);
    }
    float total = 0;
    for (const engine::Ref<Card>& card : openedCards)
        if (card) total += card->marketPrice;
    world().log().Infof("总价: {}", engine::FormatShortest(total));
    if (OpenCardPackManager* stage = OpenCardPackManager::instance.get()) stage->ShowTotalPrice(total);
    do co_await engine::Wait::NextFrame();
    while (!Pressed());
    if (OpenCardPackManager* stage = OpenCardPackManager::instance.get()) stage->HideTotalPrice();
    EndShow();
}

void CardPack::OnDestroy() {
    Product::OnDestroy();
    // A show cut off (the scene ends) must not leave the stage taken.
    if (showing_)
        if (OpenCardPackManager* stage = OpenCardPackManager::instance.get()) stage->isOpening = false;
}

void CardPack::EndShow() {
    // Cleared before the pack is destroyed: the stage is free from here on, and this pack's
    // OnDestroy must not reset isOpening for another pack that has taken it since.
    showing_ = false;
    for (auto it = openedCards.rbegin(); it != openedCards.rend(); ++it)
        if (Card* card = it->get()) world().Destroy(&card->gameObject());
    openedCards.clear();
    if (OpenCardPackManager* stage = OpenCardPackManager::instance.get()) stage->isOpening = false;
    world().Destroy(&gameObject());
}

}  // namespace shop
