/*
 * Gives the computer screen's rows one way to reach the managers of their own world and to write
 * text. A manager that is absent or belongs to another world comes back as null, and callers must
 * check for that.
 */
#include "shop/stock/pc_support.h"

#include <utility>

#include "platform/core/world.h"
#include "platform/ui/text.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/catalogue/product_manager.h"
#include "shop/stock/popup_text_manager.h"
#include "shop/stock/shelf_manager.h"

namespace shop::pc_support {

PlayerPrefsManager* Save(const engine::World& world) {
    PlayerPrefsManager* save = PlayerPrefsManager::instance.get();
    // Worlds are compared by address, after the null test that makes the call to world() possible.
    return save && &save->world() == &world ? save : nullptr;
}

ShelfManager* Shelves(const engine::World& world) {
    ShelfManager* shelves = ShelfManager::instance.get();
    return shelves && &shelves->world() == &world ? shelves : nullptr;
}

const ProductData* ProductRecord(const engine::World& world, ObjectType kind) {
    const ProductManager* products = ProductManager::instance;
    return products && &products->world() == &world ? products->GetProductByType(kind) : nullptr;
}

const ShelfData* ShelfRecord(const engine::World& world, ShelfType kind) {
    const ShelfManager* shelves = Shelves(world);
    return shelves ? shelves->GetShelfByType(kind) : nullptr;
}

void Popup(const engine::World& world, std::string text) {
    PopupTextManager* popups = PopupTextManager::instance.get();
    // Without a popup manager in this world the message is dropped, not kept for later.
    if (popups && &popups->world() == &world) popups->ShowPopup(std::move(text));
}

void Show(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.get()) t->SetText(std::move(text));
}

}  // namespace shop::pc_support
