#pragma once
// The example scene "counter" (see counter_demo.h).

namespace engine {
class World;
}

namespace scenes {

void BuildCounterScene(engine::World& world);

}  // namespace scenes
