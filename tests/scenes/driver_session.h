#pragma once
// A test that plays through the scripted driver with every scene of the package. Cmd sends one request
// and expects it to succeed (the response is returned either way, so a test can look at an error too);
// Send only sends. The other helpers are the questions most scene tests ask of the driver.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/driver/driver.h"
#include "platform/core/world.h"
#include "scenes/scene_catalogue.h"

namespace scenes_test {

class DriverSession : public ::testing::Test {
protected:
    app::Driver driver{app::DriverOptions{scenes::RegisterAll}};

    nlohmann::json Send(const nlohmann::json& request) { return nlohmann::json::parse(driver.HandleLine(request.dump())); }
    nlohmann::json Cmd(const nlohmann::json& request) {
        nlohmann::json response = Send(request);
        EXPECT_TRUE(response.value("ok", false)) << request.dump() << " -> " << response.dump();
        return response;
    }
    engine::World& world() { return driver.world(); }

    // Whether the object at `path` is active in the hierarchy; a missing object counts as inactive.
    bool Active(const std::string& path) {
        return Send({{"cmd", "get"}, {"path", path}, {"what", "active"}}).value("active", false);
    }
    // A click that must reach the control at `path` (not something covering it).
    void Click(const std::string& path) {
        const nlohmann::json r = Cmd({{"cmd", "click"}, {"path", path}});
        EXPECT_EQ(r["received"], path) << "something covers " << path;
    }
    nlohmann::json Field(const std::string& path, const std::string& component, const std::string& field) {
        return Cmd({{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}})["value"];
    }
    std::string Text(const std::string& path) {
        return Cmd({{"cmd", "get"}, {"path", path}, {"what", "text"}})["text"].get<std::string>();
    }
    // A stored int, 0 when the key is not stored.
    int Pref(const std::string& key) {
        const nlohmann::json v = Cmd({{"cmd", "getpref"}, {"key", key}})["value"];
        return v.is_null() ? 0 : v["int"].get<int>();
    }
    // The world's log lines since the last call.
    std::vector<std::string> Log() {
        std::vector<std::string> lines;
        const nlohmann::json response = Cmd({{"cmd", "log"}});
        for (const nlohmann::json& line : response["lines"]) lines.push_back(line["text"]);
        return lines;
    }
    static int CountStartingWith(const std::vector<std::string>& lines, const std::string& start) {
        int n = 0;
        for (const std::string& l : lines) n += l.rfind(start, 0) == 0;
        return n;
    }
    // The stored keys a returning shop owner has: the tutorial done and today's sign-in claimed, so that
    // neither the guide nor the sign-in panel opens over the shop.
    void PresetReturningShopOwner() {
        Cmd({{"cmd", "setpref"}, {"key", "Guided"}, {"int", 1}});
        Cmd({{"cmd", "setpref"}, {"key", "LastSignInDate"}, {"string", "2026-01-01"}});
        Cmd({{"cmd", "setpref"}, {"key", "SignInDay_0"}, {"int", 1}});
    }
};

}  // namespace scenes_test
