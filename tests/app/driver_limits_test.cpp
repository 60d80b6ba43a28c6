// The driver against hostile lines: every line gets an answer, values that do
// not fit and unknown arguments are errors naming the argument, and numbers are
// bounded by what the engine can do.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/driver/driver.h"
#include "app/driver/driver_line.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"

namespace app {
namespace {

using nlohmann::json;

// A component with one field of each shape the "set" lines are tried on: an int, a float and a
// vector. The start values are not zero, so a refused write that stored a zero or a clamped number
// would show in the checks that follow.
class Gauge : public engine::Component {
    ENGINE_COMPONENT(Gauge)
public:
    int count = 2;
    float level = 1.5f;
    engine::Vec3 size{1, 1, 1};
    // The names registered here are what the "field" argument of the test lines refers to, and a
    // write through them must land in these members, since the tests read the members directly.
    void Fields(engine::FieldList& f) override {
        f.Add("count", count);
        f.Add("level", level);
        f.Add("size", size);
    }
};

// The scene holds a single object at path "g"; the "path" arguments and gauge() depend on that
// name.
void RegisterGaugeScene(engine::SceneRegistry& r) {
    r.Register("gauge", [](engine::World& w) { w.CreateObject("g").AddComponent<Gauge>(); });
}

// Each test gets a fresh driver with the gauge scene loaded; the ASSERT in SetUp keeps a test from
// running without it, as gauge() dereferences its lookups unchecked. Send parses each answer, so
// an answer that is not JSON throws and fails the test.
struct DriverLimits : ::testing::Test {
    Driver driver{DriverOptions{RegisterGaugeScene}};
    json Send(const std::string& line) { return json::parse(driver.HandleLine(line)); }
    Gauge& gauge() { return *driver.world().FindByPath("g")->GetComponent<Gauge>(); }
    void SetUp() override { ASSERT_TRUE(Send(R"({"cmd":"load","scene":"gauge"})")["ok"]); }
};

// Writes all openers, then all closers: "[" and "]" at depth 3 give [[[]]]. With {"a": as the
// opener the innermost key has no value, so deepId is not valid JSON either, and the nesting error
// must still be the one reported.
std::string Nested(const std::string& open, const std::string& close, int depth) {
    std::string out;
    for (int i = 0; i < depth; ++i) out += open;
    for (int i = 0; i < depth; ++i) out += close;
    return out;
}

TEST_F(DriverLimits, RefusedLinesNameTheirFaultAndTheWorldGoesOn) {
    struct Case {
        std::string line;
        const char* errorPart;
    };
    const std::string deepValue =
        R"({"cmd":"set","path":"g","component":"Gauge","field":"count","value":)" + Nested("[", "]", 100000) + "}";
    const std::string deepId = R"({"cmd":"log","id":)" + Nested(R"({"a":)", "}", 50000) + "}";
    // The NUL is appended to a std::string as a single char. Inside one literal it would end the C
    // string, and the garbage behind it would be lost.
    const std::string nul = std::string(R"({"cmd":"log"})") + '\0' + "garbage";
    // The scene name alone fills the whole allowance, so the JSON around it takes the line over
    // the limit.
    const std::string huge = R"({"cmd":"load","scene":")" + std::string(limits::kMaxLineBytes, 'x') + R"("})";
    const Case cases[] = {
        {deepValue, "nested deeper than 64"},
        {deepId, "nested deeper than 64"},
        {nul, "NUL byte"},
        {huge, "line too long"},
        // Brackets inside strings are text, not nesting.
        {R"({"cmd":"load","scene":")" + std::string(200, '[') + R"("})", "unknown scene"},
        // Unknown arguments, at the top and nested.
        {R"({"cmd":"boot","sede":3})", "unknown argument \"sede\""},
        {R"({"cmd":"boot","host":{"vidoe":"instant"}})", "unknown argument \"host.vidoe\""},
        {R"({"cmd":"step","frames":1,"fast":true})", "unknown argument \"fast\""},
        {R"({"cmd":"log","all":1})", "unknown argument \"all\""},
        // Integers that do not fit.
        {R"({"cmd":"setpref","key":"k","int":18446744073709551615})", "argument \"int\""},
        {R"({"cmd":"setpref","key":"k","int":2147483648})", "argument \"int\""},
        {R"({"cmd":"set","path":"g","component":"Gauge","field":"count","value":18446744073709551615})",
         "argument \"value\""},
        {R"({"cmd":"set","path":"g","component":"Gauge","field":"count","value":-2147483649})",
         "argument \"value\""},
        {R"({"cmd":"boot","seed":18446744073709551615})", "argument \"seed\""},
        {R"({"cmd":"step","frames":18446744073709551615})", "argument \"frames\""},
        {R"({"cmd":"tree","depth":18446744073709551615})", "argument \"depth\""},
        {R"({"cmd":"drag","from":[0,0],"to":[1,1],"finger":9223372036854775807})", "argument \"finger\""},
        // Doubles beyond what they become.
        {R"({"cmd":"set","path":"g","component":"Gauge","field":"level","value":1e300})", "argument \"value\""},
        {R"({"cmd":"set","path":"g","component":"Gauge","field":"size","value":[0,1e39,0]})",
         "argument \"value\""},
        {R"({"cmd":"setpref","key":"k","float":1e300})", "argument \"float\""},
        {R"({"cmd":"step","seconds":1e300})", "argument \"seconds\""},
        {R"({"cmd":"step","seconds":-1})", "argument \"seconds\""},
        {R"({"cmd":"until","log":"never","timeout":1e300})", "argument \"timeout\""},
        {R"({"cmd":"until","log":"never","timeout":1e18})", "argument \"timeout\""},
        {R"({"cmd":"until","log":"never","timeout":1e6})", "argument \"timeout\""},
        {R"({"cmd":"touch","phase":"began","x":1e300,"y":0})", "argument \"x\""},
        {R"({"cmd":"drag","from":[1e300,0],"to":[1,1]})", "argument \"from\""},
        // Boot values the engine cannot hold.
        {R"({"cmd":"boot","clock":"3000-01-01T00:00:00Z"})", "argument \"clock\""},
        {R"({"cmd":"boot","clock":"1900-01-01T00:00:00Z"})", "argument \"clock\""},
        {R"({"cmd":"boot","frame":1e-50})", "argument \"frame\""},
        {R"({"cmd":"boot","frame":0})", "argument \"frame\""},
    };
    for (const Case& c : cases) {
        json r = Send(c.line);
        // Some lines are over 100000 characters long, so failure messages show only the first 120.
        const std::string shown = c.line.substr(0, 120);
        EXPECT_FALSE(r["ok"].get<bool>()) << shown;
        // The default value makes a missing "error" fail this check instead of throwing, so the
        // remaining cases still run.
        EXPECT_NE(r.value("error", std::string()).find(c.errorPart), std::string::npos)
            << shown << " -> " << r.value("error", std::string());
    }
    // Nothing was taken: the fields, the store and the world are as they were.
    EXPECT_EQ(gauge().count, 2);
    EXPECT_EQ(gauge().level, 1.5f);
    // Each refused "setpref" above used key "k", so null here shows that none of them stored
    // anything.
    EXPECT_TRUE(Send(R"({"cmd":"getpref","key":"k"})")["value"].is_null());
    // A step of zero frames reads the frame counter without moving it; 0 means that no refused
    // "step" or "until" ran a frame.
    EXPECT_EQ(Send(R"({"cmd":"step","frames":0})")["frame"], 0);
}

// Accepted neighbours of the refused values: 2147483647 against 2147483648, -2147483648 against
// -2147483649, and 3e38, which is still under the largest float of about 3.4e38.
TEST_F(DriverLimits, ValuesAtTheEdgesAreTaken) {
    EXPECT_TRUE(Send(R"({"cmd":"setpref","key":"k","int":2147483647})")["ok"]);
    EXPECT_TRUE(Send(R"({"cmd":"set","path":"g","component":"Gauge","field":"count","value":-2147483648})")["ok"]);
    EXPECT_EQ(gauge().count, INT32_MIN);
    EXPECT_TRUE(Send(R"({"cmd":"set","path":"g","component":"Gauge","field":"level","value":3e38})")["ok"]);
    // The wait still ends in an error, but one about running out of time, which shows that the
    // timeout of 0.1 itself was accepted.
    EXPECT_TRUE(Send(R"({"cmd":"until","log":"never","timeout":0.1})")["error"].get<std::string>().find(
                    "timed out") != std::string::npos);
    EXPECT_TRUE(Send(R"({"cmd":"boot","clock":"2199-12-31T23:59:59Z","frame":0.000001})")["ok"]);
}

// Each id is spliced in as raw JSON text, so the quotes around x belong to the value.
TEST_F(DriverLimits, AnyIdIsEchoed) {
    for (const char* id : {"null", "0", "\"x\"", "[1,{\"a\":null}]", "{}", "false", "-1.5"}) {
        json r = Send(std::string(R"({"cmd":"log","id":)") + id + "}");
        // Presence is checked first because indexing a missing key on a mutable json object
        // inserts null, and the "null" case would then pass without an echo.
        ASSERT_TRUE(r.contains("id")) << id;
        EXPECT_EQ(r["id"], json::parse(id));
        // Errors echo it too.
        r = Send(std::string(R"({"cmd":"fly","id":)") + id + "}");
        ASSERT_TRUE(r.contains("id")) << id;
        EXPECT_EQ(r["id"], json::parse(id));
    }
}

TEST_F(DriverLimits, RunAnswersEveryLineOfAStream) {
    // Four lines: a good one, one over the length limit, one nested too deep, and another good
    // one. The last must still be read correctly after the two bad ones.
    std::string input = R"({"cmd":"log","id":1})" "\n" + std::string(limits::kMaxLineBytes + 10, ' ') +
                        "x\n" + Nested("[", "]", 100000) + "\n" R"({"cmd":"log","id":2})" "\n";
    std::istringstream in(input);
    std::ostringstream out;
    // Run returns 0 although two of the lines are answered with errors.
    EXPECT_EQ(driver.Run(in, out), 0);
    std::istringstream lines(out.str());
    std::string line;
    std::vector<json> responses;
    while (std::getline(lines, line)) responses.push_back(json::parse(line));
    // Exactly four answers means that the overlong line got one answer, with its tail not taken
    // for a further line. The indexing below relies on this count.
    ASSERT_EQ(responses.size(), 4u);
    EXPECT_EQ(responses[0]["id"], 1);
    EXPECT_NE(responses[1]["error"].get<std::string>().find("too long"), std::string::npos);
    EXPECT_NE(responses[2]["error"].get<std::string>().find("nested"), std::string::npos);
    EXPECT_EQ(responses[3]["id"], 2);
}

}  // namespace
}  // namespace app
