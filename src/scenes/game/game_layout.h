#pragma once
// Where things stand in the shop scene "Game". World units are metres, y is up, the ground is y = 0.
//
//   street      x in [-40, -7], z in [-30, 30]: where customers spawn and stroll (the customers pick
//               their street points in exactly this rectangle, so it lies on the navigation mesh)
//   door        the gap in the west wall, z in [-2.5, 2.5]
//   sales floor x in [-7, 9], z in [-12, 12]: the shop before any enlargement
//   enlargements seven strips east of it, each 3 wide: strip k covers x in [9 + 3k, 12 + 3k]
//
// The till stands near the door, its queue running back into the shop; the ordering computer and the
// delivery point are in the north-west corner; the sign hangs beside the door.

#include "platform/math/vec.h"

namespace scenes::game {

using engine::Vec3;

inline constexpr float kStreetMinX = -40, kStreetMaxX = -7;
inline constexpr float kStreetMinZ = -30, kStreetMaxZ = 30;
inline constexpr float kWallX = -7;  // the shop front
inline constexpr float kDoorHalfWidth = 2.5f;
inline constexpr float kShopMinZ = -12, kShopMaxZ = 12;
inline constexpr float kBaseMaxX = 9;  // the end of the sales floor before enlargements
inline constexpr float kStripWidth = 3;
inline constexpr int kExpansionSteps = 7;
inline constexpr float kShopMaxX = kBaseMaxX + kStripWidth * kExpansionSteps;  // 30
inline constexpr float kWallHeight = 3;
inline constexpr float kWallThickness = 0.3f;

// The player.
inline constexpr Vec3 kPlayerStart{-3, 0, 6};
inline constexpr float kEyeHeight = 1.6f;

// The till: the counter runs along x; the player works it from the north side, the customer being served
// stands on the south side and the queue runs south from there. Scanned goods slide 2 units along -x, so
// the counter spots are at its east end.
inline constexpr Vec3 kCounter{-3.5f, 0.5f, -6};
inline constexpr Vec3 kCounterSize{3, 1, 1};
inline constexpr Vec3 kCounterPoint{-3.5f, 0, -4.9f};   // the player behind the till
inline constexpr Vec3 kCheckoutPoint{-3.5f, 0, -7.2f};  // the customer being served
// Queue spot 0 is the till spot itself: every queue change sends each queued customer to its spot, the
// front one included, so the one being served always stands at the till.
inline constexpr Vec3 kQueueFirst = kCheckoutPoint;  // the rest follow south
inline constexpr float kQueueSpacing = 1.1f;
inline constexpr int kQueueSpots = 3;
inline constexpr Vec3 kCounterProductFirst{-2.7f, 1.02f, -6.1f};  // where shown goods are laid out
inline constexpr float kCounterProductSpacing = 0.45f;
inline constexpr int kCounterProductSpots = 2;

// Furniture stands in a grid of slots, each piece along z with its front (where customers and the player
// stand) facing -x: three columns on the sales floor, one per enlargement strip, six rows.
inline constexpr float kBaseColumns[] = {-0.5f, 2.5f, 5.5f};
inline constexpr float kStripColumnOffset = 1.8f;  // from the strip's west edge
inline constexpr float kRows[] = {9.5f, 5.5f, 1.5f, -2.5f, -6.5f, -10};
inline constexpr float kSlotLength = 3;  // the longest piece, along z

// The ordering computer and where boxes are delivered.
inline constexpr Vec3 kPC{-5.5f, 0.9f, 10.5f};
inline constexpr Vec3 kPCPoint{-5.5f, 0, 9.4f};
// The tutorial's standing places in front of the computer and behind the till: close enough that the
// walks' fixed look (24 and 38.5 degrees down) meets the desk and the counter within reach.
inline constexpr Vec3 kGuidePCPoint{-5.5f, 0, 8.9f};
// Boxes are delivered onto a low pallet, high enough that one lying on it is within reach of a look
// down from the tutorial's box point.
inline constexpr Vec3 kDeliveryPallet{-5.5f, 0.2f, 4.5f};
inline constexpr Vec3 kDeliveryPalletSize{1.2f, 0.4f, 1.2f};
inline constexpr Vec3 kStockPoint{-5.5f, 0.9f, 4.5f};

// The open/closed sign, just inside the door, and the tutorial's standing places.
inline constexpr Vec3 kBoard{-6.6f, 1.6f, 3.2f};
inline constexpr Vec3 kBoardPoint{-5.2f, 0, 3.2f};
inline constexpr Vec3 kBoxPoint{-4.5f, 0, 4.5f};
inline constexpr Vec3 kShelfPoint{-0.5f, 0, 8};
inline constexpr Vec3 kGuideCounterPoint{-3, 0, -4.85f};

// Customers: spawn points in the street, the tutorial customer's spawn point, the exit.
inline constexpr Vec3 kNpcPoints[] = {{-30, 0, -20}, {-30, 0, 20}, {-20, 0, -25}, {-20, 0, 25}, {-35, 0, 0}};
inline constexpr Vec3 kGuideNPCPoint{-12, 0, 0};
inline constexpr Vec3 kDestroyPoint{-38, 0, 28};

}  // namespace scenes::game
