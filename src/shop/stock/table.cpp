/*
 * Connects the play table to the shop's game manager and to the fee panel. At start-up it finds
 * the panel and hands its seat points to the game manager. Selection then drives the rest:
 * selecting wires the shared set-price button to this table, pressing it opens the panel, and
 * deselecting undoes the wiring.
 */
#include "shop/stock/table.h"

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shop/floor/game_manager.h"
#include "shop/progression/game_ui_manager.h"
#include "shop/stock/table_price_manager.h"

namespace shop {

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.get()) go->SetActive(active);
}
}  // namespace

void Table::Fields(engine::FieldList& f) {
    InteractableObject::Fields(f);
    f.Add("tablePriceManager", tablePriceManager);
    f.Add("leftPos", leftPos);
    f.Add("rightPos", rightPos);
    f.Add("centerPos", centerPos);
}

// A panel already assigned in the scene is kept; the search runs only when the reference is empty.
void Table::Awake() {
    InteractableObject::Awake();
    if (!tablePriceManager) tablePriceManager = world().FindObjectOfType<TablePriceManager>(true);
}

void Table::Start() {
    InteractableObject::Start();
    // Registration is tried once, here. Without a manager the table can still be selected and
    // priced.
    GameManager* manager = GameManager::instance.get();
    if (!manager) {
        world().log().Warning("Table: no GameManager, no card players will come");
        return;
    }
    manager->table.transform = &transform();
    manager->table.leftPos = leftPos;
    manager->table.rightPos = rightPos;
    manager->table.centerPos = centerPos;
}

void Table::selected(bool value) {
    // Writes the flag directly instead of calling the inherited setter, so both branches must do
    // all the selection work themselves.
    _selected = value;
    if (value) {
        ShowAction();
        return;
    }
    if (GameUIManager* ui = gameUIManager.get()) ui->InitObjectInfo();
    CancelAction();
    DestroyLastMaterial();
}

// Without the interface manager it returns early, so the outline is not added either.
void Table::ShowAction() {
    GameUIManager* ui = gameUIManager.get();
    if (!ui) return;
    if (engine::Text* label = ui->objectInfoText.get()) {
        label->SetColor(engine::Color::White());
        label->SetText(objectInfo);
        label->gameObject().SetActive(true);
    }
    SetActive(ui->tableButtons, true);
    if (engine::Button* button = ui->tableSetPriceButton.get()) {
        button->gameObject().SetActive(true);
        // Clearing first keeps repeated selection from stacking listeners, which would run
        // SetPriceAction several times per press.
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener([this] { SetPriceAction(); }, this);
    }
    AddNewMaterial();
}

void Table::CancelAction() {
    GameUIManager* ui = gameUIManager.get();
    if (!ui) return;
    SetActive(ui->tableButtons, false);
    if (engine::Button* button = ui->tableSetPriceButton.get()) {
        button->onClick().RemoveAllListeners();
        button->gameObject().SetActive(false);
    }
}

void Table::SetPriceAction() {
    if (GameUIManager* ui = gameUIManager.get()) {
        SetActive(ui->tableSetPriceCanvas, true);
        SetActive(ui->virtualJoystickCanvas, false);
    }
    // Both calls read the stored fee again, so a change left unconfirmed earlier is not carried
    // over.
    if (TablePriceManager* panel = tablePriceManager.get()) {
        panel->Init();
        panel->ShowInfo();
    } else {
        world().log().Error("No TablePriceManager: the table fee cannot be set");
    }
}

}  // namespace shop
