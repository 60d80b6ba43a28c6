#pragma once
// A test that plays through the scripted driver with every scene of the package: Cmd sends one request
// and expects it to succeed (the response is returned either way, so a test can look at an error too).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/driver/driver.h"
#include "platform/core/world.h"
#include "scenes/scene_catalogue.h"

namespace scenes_test {

class DriverSession : public ::testing::Test {
protected:
    app::Driver driver{app::DriverOptions{scenes::RegisterAll}};

    nlohmann::json Cmd(const nlohmann::json& request) {
        nlohmann::json response = nlohmann::json::parse(driver.HandleLine(request.dump()));
        EXPECT_TRUE(response.value("ok", false)) << request.dump() << " -> " << response.dump();
        return response;
    }
    engine::World& world() { return driver.world(); }
};

}  // namespace scenes_test
