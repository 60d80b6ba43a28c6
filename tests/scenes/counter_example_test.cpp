// The example script through the driver: it plays as documented, and two runs
// give byte-identical transcripts.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/driver/driver.h"
#include "scenes/scene_catalogue.h"

namespace {

// Each call builds its own Driver, so two calls share no driver object. A script that can't be
// opened is recorded as a failure but doesn't stop the run, which then reads no input.
std::string RunScript(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::ostringstream out;
    app::Driver driver(app::DriverOptions{scenes::RegisterAll});
    driver.Run(in, out);
    return out.str();
}

// Expects one JSON value per line; parse throws on a blank or malformed one.
std::vector<nlohmann::json> Lines(const std::string& transcript) {
    std::vector<nlohmann::json> out;
    std::istringstream in(transcript);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

const std::string kScript = std::string(DUOPACK_SOURCE_DIR) + "/examples/counter.jsonl";

TEST(CounterExample, RunsTwiceByteForByte) {
    EXPECT_EQ(RunScript(kScript), RunScript(kScript));
}

TEST(CounterExample, PlaysAsDocumented) {
    auto lines = Lines(RunScript(kScript));
    ASSERT_EQ(lines.size(), 20u);
    for (auto& l : lines) EXPECT_TRUE(l["ok"].get<bool>()) << l.dump();
    // Returns a copy of the first response with that id, or null if there is none. Indexing that
    // null gives null again, so a missing id fails its comparison instead of throwing.
    auto byId = [&](int id) {
        for (auto& l : lines)
            if (l["id"] == id) return l;
        return nlohmann::json();
    };
    EXPECT_EQ(byId(6)["text"], "2");
    EXPECT_EQ(byId(9)["time"], 5.0) << "the notice shows after 5 s of game time";
    EXPECT_EQ(byId(10)["received"], "Canvas/noticePanel") << "the notice takes the tap meant for the button";
    // The label holds text, while the stored count is an integer: "3", then 4, then "0".
    EXPECT_EQ(byId(14)["text"], "3");
    EXPECT_EQ(byId(16)["prefs"]["counter.count"]["int"], 4);
    EXPECT_EQ(byId(19)["text"], "0");
}

}  // namespace
