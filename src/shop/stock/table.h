#pragma once
// Table: the play table. Bought once on the ordering computer (the furniture manager allows one), it
// stands in the shop where pairs of card players sit down to play (GameManager sends them, the players'
// own routine is NPCController's). The first player takes leftPos, the second rightPos; both face
// centerPos, the middle of the table. The hourly fee is one stored value for the whole shop
// (PlayerPrefsManager.tablePrice), set on the table price panel.
//
//   start-up       the inherited start-up, then registers as the shop's table (GameManager.table)
//   selected       true: ShowAction; false: clears the description, CancelAction, drops the outline
//   ShowAction     objectInfo in the description, the table button panel and its set-price button shown
//                  and wired (earlier listeners removed) to SetPriceAction, the outline
//   CancelAction   hides the table button panel and the set-price button and drops its listeners
//   SetPriceAction shows the table price panel, hides the joystick; TablePriceManager.Init(), ShowInfo()
// Using the table (Action) does nothing.

#include "platform/core/object.h"
#include "shop/stock/interactable_object.h"

namespace engine {
class Transform;
}  // namespace engine

namespace shop {

class TablePriceManager;

class Table : public InteractableObject {
    ENGINE_COMPONENT(Table)
public:
    // Found in the scene when the table is created (inactive ones included).
    engine::Ref<TablePriceManager> tablePriceManager;
    engine::Ref<engine::Transform> leftPos;
    engine::Ref<engine::Transform> rightPos;
    engine::Ref<engine::Transform> centerPos;

    void Fields(engine::FieldList& f) override;
    void Awake() override;
    void Start() override;

    void selected(bool value) override;
    using InteractableObject::selected;
    void ShowAction() override;
    void Action() override {}
    void CancelAction() override;
    virtual void SetPriceAction();
};

}  // namespace shop
