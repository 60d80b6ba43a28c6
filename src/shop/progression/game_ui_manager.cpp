/*
 * One macro list of field names serves both the reflection list and the start-up look-up, so a
 * field added to the header takes part in both once it is in that list. On waking, the registry
 * gathers the names of its unset fields, has the world search for them in a single call, and hands
 * the results out in the same order. References already set by the scene are left alone.
 * InitObjectInfo is separate from this and tolerates widgets that were not found.
 */
#include "shop/progression/game_ui_manager.h"

#include <string_view>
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

void Assign(engine::Ref<engine::GameObject>& field, engine::GameObject* found) { field = found; }

// Component fields take the component of that type from the found object. With no object the field
// stays unset, so users of the registry must test it first.
template <class T>
void Assign(engine::Ref<T>& field, engine::GameObject* found) {
    if (found) field = found->GetComponent<T>();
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
    // Looked up in one walk of the hierarchy (a search per field was a third of loading the shop).
    std::vector<std::string_view> names;
#define X(name) \
    if (!name) names.push_back(#name);
    SHOP_GAME_UI_FIELDS(X)
#undef X
    const std::vector<engine::GameObject*> found = world().FindEach(names, true);
    // Results are matched to fields by position, so this pass must visit the fields in the same
    // order and with the same test as the first. If just pcCanvas and timeText are unset, found[0]
    // goes to pcCanvas and found[1] to timeText. The index advances for a missing object too,
    // which keeps later fields aligned.
    size_t next = 0;
#define X(name) \
    if (!name) Assign(name, found[next++]);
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
        // Listeners left from the previous object would otherwise run on the next press.
        button->onClick().RemoveAllListeners();
        button->gameObject().SetActive(false);
    }
}

}  // namespace shop
