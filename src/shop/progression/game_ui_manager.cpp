#include "shop/progression/game_ui_manager.h"

#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"  // scroll_rect.h uses it without including it
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace shop {

namespace {

// The objects of the unset fields' names, found in one walk of the hierarchy (a walk per field was a
// third of loading the shop): for each name the first object in hierarchy order that is not being
// destroyed, inactive ones included, which is what World::Find answers.
class NameLookup {
public:
    void Want(std::string_view name) { found_.emplace(name, nullptr); }

    void Walk(const engine::World& world) {
        size_t left = found_.size();
        if (left == 0) return;
        world.VisitHierarchy(
            [&](engine::GameObject& g) {
                if (left == 0 || g.destroyRequested()) return;
                auto it = found_.find(std::string_view(g.name()));
                if (it == found_.end() || it->second) return;
                it->second = &g;
                --left;
            },
            true);
    }

    engine::GameObject* Found(std::string_view name) const {
        auto it = found_.find(name);
        return it == found_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<std::string_view, engine::GameObject*> found_;
};

void FindUnset(const NameLookup& lookup, engine::Ref<engine::GameObject>& field, std::string_view name) {
    if (!field) field = lookup.Found(name);
}

template <class T>
void FindUnset(const NameLookup& lookup, engine::Ref<T>& field, std::string_view name) {
    if (field) return;
    if (engine::GameObject* go = lookup.Found(name)) field = go->GetComponent<T>();
}

}  // namespace

// Every field once, by name: the reflection list and the look-up share it.
#define SHOP_GAME_UI_FIELDS(X)  \
    X(virtualJoystickCanvas)    \
    X(gameCanvas)               \
    X(settingCanvas)            \
    X(setPriceCanvas)           \
    X(cardSetPriceCanvas)       \
    X(tableSetPriceCanvas)      \
    X(pcCanvas)                 \
    X(pcScrollRect)             \
    X(leftUpUI)                 \
    X(sleepPanel)               \
    X(sleepButton)              \
    X(timeText)                 \
    X(openCardPackBackGround)   \
    X(openCardPackButton)       \
    X(cardBookPanel)            \
    X(signInPanel)              \
    X(objectInfoText)           \
    X(actionButton)             \
    X(throwBoxButton)           \
    X(leaveCounter)             \
    X(putInProductButton)       \
    X(takeOutProductButton)     \
    X(setPriceButton)           \
    X(shelfButtons)             \
    X(putInCardButton)          \
    X(takeOutCardButton)        \
    X(cardSetPriceButton)       \
    X(cardShelfButtons)         \
    X(tableSetPriceButton)      \
    X(tableButtons)             \
    X(pcMoney)                  \
    X(gameMoney)                \
    X(cashierPanel)             \
    X(cashierTimeRemainingText) \
    X(currentTaskDescription)   \
    X(checkOutPanel)            \
    X(checkOutMoneyPanel)       \
    X(checkOutBankCardPanel)

void GameUIManager::Fields(engine::FieldList& f) {
    Component::Fields(f);
#define X(name) f.Add(#name, name);
    SHOP_GAME_UI_FIELDS(X)
#undef X
}

void GameUIManager::Awake() {
    FindUnsetFields();
}

void GameUIManager::FindUnsetFields() {
    NameLookup lookup;
#define X(name) \
    if (!name) lookup.Want(#name);
    SHOP_GAME_UI_FIELDS(X)
#undef X
    lookup.Walk(world());
#define X(name) FindUnset(lookup, name, #name);
    SHOP_GAME_UI_FIELDS(X)
#undef X
}

#undef SHOP_GAME_UI_FIELDS

void GameUIManager::InitObjectInfo() {
    if (engine::Text* label = objectInfoText.get()) {
        label->SetText("");
        label->SetColor(engine::Color::White());
        label->gameObject().SetActive(false);
    }
    if (engine::Button* button = actionButton.get()) {
        button->onClick().RemoveAllListeners();
        button->gameObject().SetActive(false);
    }
}

}  // namespace shop
