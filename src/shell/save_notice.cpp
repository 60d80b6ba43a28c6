/*
 * Checks the preference store late in each frame until it reports a saving problem, then logs it
 * and shows the player one tip.
 */
#include "shell/save_notice.h"

#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/prefs/pref_store.h"
#include "shell/host/constant.h"

namespace shell {

SaveNotice::SaveNotice(engine::World& world) : WorldSystem(world, 0) {}

void SaveNotice::OnLateUpdate() {
    if (shown_ || world().prefs().savingProblem().empty()) return;
    // Latches for the life of this object: a later or different problem shows no second tip.
    shown_ = true;
    world().log().Warningf("progress is not being saved: {}", world().prefs().savingProblem());
    Constant::Instance(world()).showTip(kText);
}

}  // namespace shell
