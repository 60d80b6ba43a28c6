#pragma once
// The shop's screen as the bot's routines address it: the controls more than one of them presses, the texts
// more than one of them reads, and the game's pace they wait on. One place, so that a renamed panel or label
// is mended once for the stocking, the selling, the cards and the tutorial alike.

#include <string_view>

namespace app::autoplay {

inline constexpr const char* kActionButton = "gameCanvas/actionButton";
inline constexpr const char* kPutInButton = "gameCanvas/shelfButtons/putInProductButton";
inline constexpr const char* kSetPriceButton = "gameCanvas/shelfButtons/setPriceButton";
inline constexpr const char* kPriceCanvas = "setPriceCanvas";
inline constexpr const char* kPcCanvas = "pcCanvas";
inline constexpr const char* kPcRows = "pcCanvas/pcScreen/pcScrollRect/Content";
// The till's bank-card terminal.
inline constexpr const char* kCardPanel = "checkOutCanvas/checkOutBankCardPanel";

// The till screen's amount due, before the amount.
inline constexpr std::string_view kReceive = "需收取金额:";
// A price tag's text while its layer has no price.
inline constexpr std::string_view kNoPrice = "未设置价格";

// Frames to wait for a panel, a pick-up or a drop to take effect.
inline constexpr int kReactFrames = 30;
// Opening time (minutes since midnight), and the last time of the day the bot orders goods.
inline constexpr int kOpens = 8 * 60;

}  // namespace app::autoplay
