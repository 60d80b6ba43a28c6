/*
 * Small scene components that pass a click, an activation or a start on to the scene loader, the
 * host or the preference store. They share no state.
 */
#include "shell/select_scene_btn.h"

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/button.h"
#include "shell/host/constant.h"

namespace shell {

void SelectSceneBtn::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("m_SceneName", m_SceneName);
    f.Add("m_ChangeState", m_ChangeState);
}

void SelectSceneBtn::Start() {
    if (engine::Button* button = gameObject().GetComponent<engine::Button>())
        button->onClick().AddListener([this] { Select(); }, this);
    else
        world().log().Warningf("SelectSceneBtn on \"{}\": no button to listen to", gameObject().name());
}

void SelectSceneBtn::Select() {
    world().LoadScene(m_SceneName);
    // The load waits for the end of the frame, so this component's members can still be read here.
    if (m_ChangeState != 0) Constant::Instance(world()).changeState(m_ChangeState);
}

// Hooked to activation and not to Start, so hiding and showing the object again sends another
// report.
void ChangeState19::OnEnable() {
    Constant::Instance(world()).changeState(kCode);
}

void InitLanuage::Start() {
    // Written unconditionally, replacing whatever value was stored before.
    world().prefs().SetString(kKey, kValue);
}

}  // namespace shell
