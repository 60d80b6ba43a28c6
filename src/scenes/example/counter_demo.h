#pragma once
// The example scene's one behaviour: a counter with two buttons, a label that
// pops when it changes, a ticking routine, and a notice that fades in after a
// while and blocks the buttons until it is tapped away. It exercises the
// engine end to end through the scripted driver (examples/counter.jsonl).

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class Button;
class Text;
class CanvasGroup;
}  // namespace engine

namespace scenes {

class CounterDemo : public engine::Component {
    ENGINE_COMPONENT(CounterDemo)
public:
    engine::Ref<engine::Text> countLabel;
    engine::Ref<engine::Button> addButton;
    engine::Ref<engine::Button> resetButton;
    engine::Ref<engine::Button> noticePanel;
    int count = 0;
    // Game seconds until the notice shows.
    float noticeDelay = 5.0f;

    void Fields(engine::FieldList& f) override;
    void Awake() override;
    void Start() override;

private:
    void Add();
    void Reset();
    void Show();
    engine::Routine Tick();
    engine::Routine ShowNoticeLater();
};

}  // namespace scenes
