/*
 * Runs a tap counter whose value persists. Awake loads the stored count and wires the buttons;
 * Start draws the label and starts two routines, one logging every two seconds and one showing the
 * notice after noticeDelay. Add and Reset update count, then the preference store, then the label
 * through Show. The widget references are tested before use, so a scene may leave them unset.
 */
#include "scenes/example/counter_demo.h"

#include <string>

#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace scenes {

using engine::Wait;

void CounterDemo::Fields(engine::FieldList& f) {
    f.Add("countLabel", countLabel);
    f.Add("addButton", addButton);
    f.Add("resetButton", resetButton);
    f.Add("noticePanel", noticePanel);
    f.Add("count", count);
    f.Add("noticeDelay", noticeDelay);
}

void CounterDemo::Awake() {
    // The count survives runs through the preference store.
    count = world().prefs().GetInt("counter.count", 0);
    // `this` is also passed as the owner, so a tap after the component is gone does not run the
    // lambda on a dangling pointer.
    if (addButton) addButton->onClick().AddPersistentListener([this] { Add(); }, this);
    if (resetButton) resetButton->onClick().AddPersistentListener([this] { Reset(); }, this);
    if (noticePanel)
        noticePanel->onClick().AddPersistentListener([this] { noticePanel->gameObject().SetActive(false); },
                                                     this);
}

void CounterDemo::Start() {
    Show();
    StartRoutine(Tick());
    StartRoutine(ShowNoticeLater());
}

void CounterDemo::Add() {
    ++count;
    world().prefs().SetInt("counter.count", count);
    world().log().Infof("计数: {}", count);
    Show();
    if (countLabel) {
        engine::Transform& t = countLabel->transform();
        // Ends a punch still running from a quick earlier tap, so that two do not overlap on one
        // scale.
        engine::Tweens(world()).KillTweensOf(&t, true);
        engine::tween::PunchScale(t, {0.3f, 0.3f, 0}, 0.3f);
    }
}

void CounterDemo::Reset() {
    count = 0;
    // With the key gone, the next Awake reads the default 0.
    world().prefs().DeleteKey("counter.count");
    world().log().Info("计数已重置");
    Show();
}

void CounterDemo::Show() {
    if (countLabel) countLabel->SetText(std::to_string(count));
}

engine::Routine CounterDemo::Tick() {
    for (int tick = 1;; ++tick) {
        co_await Wait::Seconds(2.0f);
        world().log().Infof("tick {} at {} s", tick, int(world().time().time));
    }
}

engine::Routine CounterDemo::ShowNoticeLater() {
    co_await Wait::Seconds(noticeDelay);
    // The panel may have gone during the wait, so the reference is tested only now.
    if (!noticePanel) co_return;
    engine::GameObject& panel = noticePanel->gameObject();
    panel.SetActive(true);
    // Without a CanvasGroup the panel shows at once, with no fade and no log line.
    if (auto* group = panel.GetComponent<engine::CanvasGroup>()) {
        group->SetAlpha(0);
        engine::Tweens(world())
            .To(
                group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, 1.0f,
                0.5f)
            .OnComplete([this] { world().log().Info("notice shown"); });
    }
}

}  // namespace scenes
