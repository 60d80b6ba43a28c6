#pragma once
// PCStoreExpansion: the enlargement offer on the computer screen. Enlargement n (n = 1..7) needs store
// level n and costs expansionCosts[n - 1]; with L the store level and E the expansion count (both the
// save manager's):
//   UpdateExpansionUI() (whenever the row becomes active, and after each enlargement)
//     button disabled and expandCostText "无法扩张"   when L < 1, E >= L or E > 6 (or no cost for E)
//     otherwise button enabled and expandCostText "花费:" + expansionCosts[E]
//     expandTip "商店已扩张至最大" when E > 6, otherwise "需要商店等级为" + (E + 1) + "级"
//   ExpandStore()
//     E >= L (or E > 6, or no cost for E): popup "商店已扩张至最大！", nothing else
//     money >= expansionCosts[E]: money -= cost, expansion count = E + 1 (stored at once),
//       UpdateExpansionUI(), the floor opens (PC.ExpandStore(E + 1)), popup "商店扩张成功！", the task
//       扩张超市一次 advances by 1
//     otherwise popup "金钱不足！购买失败！", nothing changes
// A higher expansion count also raises the furniture limits the next time a furniture row opens.

#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace shop {

class PC;

class PCStoreExpansion : public engine::Component {
    ENGINE_COMPONENT(PCStoreExpansion)
public:
    static constexpr int kMaxExpansions = 7;
    static constexpr std::string_view kCannotExpand = "无法扩张";
    static constexpr std::string_view kMaxedTip = "商店已扩张至最大";
    static constexpr std::string_view kMaxed = "商店已扩张至最大！";
    static constexpr std::string_view kExpanded = "商店扩张成功！";
    static constexpr std::string_view kNoMoney = "金钱不足！购买失败！";

    // The ordering computer; found in the scene at start-up when unset.
    engine::Ref<PC> pc;
    // Not used by any operation.
    int maxExpansionLevel = 8;
    engine::Ref<engine::Button> expandButton;
    engine::Ref<engine::Text> expandTip;
    engine::Ref<engine::Text> expandCostText;
    // The price of enlargement n + 1 is element n.
    std::vector<int> expansionCosts{1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000};

    void Fields(engine::FieldList& f) override;
    void OnEnable() override;
    void Start() override;

    void ExpandStore();
    void UpdateExpansionUI();

private:
    // Whether enlargement E + 1 is open to buy at level L (its cost exists).
    [[nodiscard]] bool CanExpand(int level, int expansionCount) const;
    void FindPC();
};

}  // namespace shop
