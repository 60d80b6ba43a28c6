#pragma once
// What the ordering computer and its offer rows share: the shop services of their own world. The
// services register a process-wide `instance`; a test or a second world may hold another one, so each
// look-up answers only a service of the asking world.

#include <string>

#include "platform/core/object.h"
#include "shop/catalogue/shop_enums.h"

namespace engine {
class Text;
class World;
}  // namespace engine

namespace shop {

class PlayerPrefsManager;
class ShelfManager;
struct ProductData;
struct ShelfData;

namespace pc_support {

// The save manager (money, level, expansion count, purchase counters), or null.
[[nodiscard]] PlayerPrefsManager* Save(const engine::World& world);
// The furniture manager (limit tables, catalogue, unlocking), or null.
[[nodiscard]] ShelfManager* Shelves(const engine::World& world);
// The catalogue record of a product kind, or null.
[[nodiscard]] const ProductData* ProductRecord(const engine::World& world, ObjectType kind);
// The catalogue record of a furniture kind, or null.
[[nodiscard]] const ShelfData* ShelfRecord(const engine::World& world, ShelfType kind);
// A screen popup through the popup service; nothing without one.
void Popup(const engine::World& world, std::string text);
// Writes a row's label; nothing when the scene gave the row no such label.
void Show(const engine::Ref<engine::Text>& label, std::string text);

}  // namespace pc_support
}  // namespace shop
