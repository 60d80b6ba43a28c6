#pragma once
// rotateAllAxis: keeps an object turning about its own axes (the gifts panel's roulette picture). At start,
// every axis whose minimum and maximum speeds are both 1 or more gets a uniform random whole speed from
// the minimum to the maximum - 1 (the minimum when that range is empty); the other axes keep the speed the
// scene gave (0 by default). Every physics step the object turns about its own x, then y, then z axis by
// step time x speed degrees, for each axis whose speed is 1 or more. Disabling the component stops it;
// enabling it again turns on at the same speeds.

#include "platform/core/component.h"

namespace guessing {

class rotateAllAxis : public engine::Component {
    ENGINE_COMPONENT(rotateAllAxis)
public:
    // Ranges of the random speeds, degrees per second.
    int XspeedMin = 0;
    int XspeedMax = 0;
    int YspeedMin = 0;
    int YspeedMax = 0;
    int ZspeedMin = 0;
    int ZspeedMax = 0;
    // Speeds, degrees per second.
    int xSpeed = 0;
    int ySpeed = 0;
    int zSpeed = 0;

    void Fields(engine::FieldList& f) override;
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace guessing
