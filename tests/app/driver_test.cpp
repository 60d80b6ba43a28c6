// The scripted driver: error responses for bad input, and the commands on
// objects, preferences, log and host.

#include "app/driver/driver.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/host/host.h"

namespace app {
namespace {

using nlohmann::json;

// Feeds JSON command lines to a Driver and checks the parsed replies against a small scene. The
// scene builder is handed over as a callback in the driver's options, and a load command picks its
// scene by name, so a test that addresses objects loads "probe" first. Probe gives the get and set
// commands an integer and a string to work on. Where no command creates the state a test needs,
// the test writes to the driver's world directly and reads the result back through commands.
class Probe : public engine::Component {
    ENGINE_COMPONENT(Probe)
public:
    int count = 2;
    std::string text = "金钱不足！";
    // The strings passed here are the names a command gives in "field". The member's type decides
    // what set accepts: "x" for count is refused with "expected an integer".
    void Fields(engine::FieldList& f) override {
        f.Add("count", count);
        f.Add("text", text);
    }
};

void RegisterTestScenes(engine::SceneRegistry& r) {
    r.Register("probe", [](engine::World& w) {
        auto& root = w.CreateObject("Root");
        auto& a = w.CreateObject("item", &root.transform());
        // Shares its name with the first item so that a lookup by name is ambiguous ("2 active
        // objects"). The path Root/item still reaches the first one, which carries the Probe.
        w.CreateObject("item", &root.transform());
        a.AddComponent<Probe>();
        auto& hidden = w.CreateObject("hidden", &root.transform());
        // Inactive, so a lookup by name fails and the until case runs into its timeout, yet the
        // tree still lists it.
        hidden.SetActive(false);
    });
}

struct DriverFixture : ::testing::Test {
    Driver driver{DriverOptions{RegisterTestScenes}};
    // json::parse throws on text that is not JSON, so a malformed reply fails the test by itself.
    json Send(const std::string& line) { return json::parse(driver.HandleLine(line)); }
};

TEST_F(DriverFixture, BadInputGetsAnErrorResponseAndTheDriverGoesOn) {
    struct Case {
        const char* line;
        // Searched for anywhere in the message, so the wording around it may change freely.
        const char* errorPart;
    };
    const Case cases[] = {
        {"{not json", "malformed JSON"},
        {"[1,2]", "must be a JSON object"},
        {R"({"id":1})", "missing \"cmd\""},
        {R"({"cmd":42})", "\"cmd\" must be a string"},
        {R"({"cmd":"fly"})", "unknown command \"fly\""},
        {R"({"cmd":"load"})", "missing argument \"scene\""},
        {R"({"cmd":"load","scene":7})", "must be a string"},
        {R"({"cmd":"load","scene":"nowhere"})", "unknown scene"},
        {R"({"cmd":"step","frames":"x"})", "must be an integer"},
        {R"({"cmd":"step","frames":1,"seconds":1})", "exactly one"},
        {R"({"cmd":"get","path":"Root/none","what":"active"})", "no object at path"},
        {R"({"cmd":"get","name":"item","what":"active"})", "2 active objects"},
        {R"({"cmd":"get","name":"hidden","what":"active"})", "no active object"},
        {R"({"cmd":"get","path":"Root/item","what":"smell"})", "unknown \"what\""},
        {R"({"cmd":"set","path":"Root/item","component":"Probe","field":"count","value":"x"})",
         "expected an integer"},
        {R"({"cmd":"set","path":"Root/item","component":"Nope","field":"count","value":1})",
         "has no component"},
        {R"({"cmd":"video","result":"complete"})", "no rewarded video is pending"},
        {R"({"cmd":"video","result":"maybe"})", "must be \"complete\" or \"cancel\""},
        {R"({"cmd":"setpref","key":"k"})", "exactly one"},
        {R"({"cmd":"boot","clock":"yesterday"})", "\"clock\""},
        {R"({"cmd":"boot","host":{"video":"sometimes"}})", "host.video"},
        {R"({"cmd":"until","name":"hidden","active":true,"timeout":0.05})", "timed out"},
    };
    // The cases that name Root/item, item or hidden need this scene. All cases share one driver,
    // so the failing load and boot commands among them must leave the scene in place for those
    // that follow.
    ASSERT_TRUE(Send(R"({"cmd":"load","scene":"probe"})")["ok"]);
    for (const Case& c : cases) {
        json r = Send(c.line);
        EXPECT_FALSE(r["ok"].get<bool>()) << c.line;
        // Stops here if the key is absent, because converting the null found in its place to a
        // string would throw.
        ASSERT_TRUE(r.contains("error")) << c.line;
        EXPECT_NE(r["error"].get<std::string>().find(c.errorPart), std::string::npos)
            << c.line << " -> " << r["error"];
    }
    // The world survived every one of them: the scene is still loaded.
    EXPECT_TRUE(Send(R"({"cmd":"get","path":"Root/item","what":"active"})")["active"].get<bool>());
}

TEST_F(DriverFixture, IdIsEchoedAndObjectsAreReadAndWritten) {
    Send(R"({"cmd":"load","scene":"probe"})");
    json r = Send(R"({"id":"a1","cmd":"get","path":"Root/item","component":"Probe","field":"text"})");
    EXPECT_EQ(r["id"], "a1");
    EXPECT_EQ(r["value"], "金钱不足！");
    EXPECT_TRUE(
        Send(R"({"cmd":"set","path":"Root/item","component":"Probe","field":"count","value":5})")["ok"]);
    EXPECT_EQ(Send(R"({"cmd":"get","path":"Root/item","component":"Probe","field":"count"})")["value"], 5);
    // Every component's enabled flag is reachable, listed or not.
    EXPECT_TRUE(Send(
        R"({"cmd":"set","path":"Root/item","component":"Probe","field":"enabled","value":false})")["ok"]);
    EXPECT_EQ(Send(R"({"cmd":"get","path":"Root/item","component":"Probe","field":"enabled"})")["value"],
              false);
    json texts = Send(R"({"cmd":"texts"})")["texts"];
    EXPECT_TRUE(texts.is_array());
    json tree = Send(R"({"cmd":"tree","path":"Root","depth":1})")["tree"];
    // Two items and hidden, in creation order, which makes index 2 the inactive one.
    EXPECT_EQ(tree["children"].size(), 3u);
    EXPECT_EQ(tree["children"][2]["active"], false);
}

TEST_F(DriverFixture, PrefsLogAndHostAreObservable) {
    Send(R"({"cmd":"setpref","key":"Money","float":2.5})");
    Send(R"({"cmd":"setpref","key":"lang","string":"中文"})");
    json prefs = Send(R"({"cmd":"prefs"})")["prefs"];
    // 2.5 has an exact binary form, so comparing for equality is sound even after a trip through
    // float.
    EXPECT_EQ(prefs["Money"]["float"], 2.5);
    EXPECT_EQ(prefs["lang"]["string"], "中文");
    Send(R"({"cmd":"delpref","key":"lang"})");
    EXPECT_TRUE(Send(R"({"cmd":"getpref","key":"lang"})")["value"].is_null());

    driver.world().log().Warning("低库存");
    driver.world().hostCalls().Record("changeState", json::array({7}));
    json log = Send(R"({"cmd":"log"})")["lines"];
    // Guards the indexing below, and also shows that the preference commands above logged nothing.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0]["level"], "warning");
    EXPECT_EQ(log[0]["text"], "低库存");
    EXPECT_TRUE(Send(R"({"cmd":"log"})")["lines"].empty()) << "drained";
    json host = Send(R"({"cmd":"host"})")["calls"];
    ASSERT_EQ(host.size(), 1u);
    EXPECT_EQ(host[0]["call"], "changeState");
    EXPECT_EQ(host[0]["args"][0], 7);
}

TEST_F(DriverFixture, StepAndUntilReportTime) {
    Send(R"({"cmd":"boot","frame":0.02})");
    json r = Send(R"({"cmd":"step","seconds":1})");
    // 1 s at 0.02 s a frame makes 50 frames.
    EXPECT_EQ(r["frame"], 50);
    EXPECT_EQ(r["time"], 1.0);
    Send(R"({"cmd":"load","scene":"probe"})");
    r = Send(R"({"cmd":"until","scene":"probe"})");
    EXPECT_TRUE(r["ok"].get<bool>()) << "a condition that holds needs no step";
    // Still 50: neither the load nor the until advanced the frame count.
    EXPECT_EQ(r["frame"], 50);
}

}  // namespace
}  // namespace app
