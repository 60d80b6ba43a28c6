// The host's single reward receiver: a receiver that asks for the next video from inside its own call
// (and so replaces itself) finishes safely with what it captured.

#include "platform/host/host.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

class ReportingHost final : public Host {
public:
    bool IsAndroid() const override { return false; }
    int CallInt(std::string_view) override { return 0; }
    bool CallBool(std::string_view) override { return false; }
    std::string CallString(std::string_view) override { return {}; }
    void Call(std::string_view, const std::vector<HostArg>& = {}) override {}
    void Quit() override {}
    void ReportVideo() { DeliverReward(); }
};

TEST(HostReward, AReceiverThatReplacesItselfWhileRunningKeepsItsCapturesToTheEnd) {
    ReportingHost host;
    std::vector<std::string> heard;
    auto label = std::make_shared<std::string>("first");
    host.SetRewardReceiver([&host, &heard, label] {
        host.SetRewardReceiver([&heard] { heard.push_back("second"); });
        // Still ours after the replacement: the capture is alive (address sanitizer builds check it).
        heard.push_back(*label);
    });
    label.reset();
    host.ReportVideo();
    host.ReportVideo();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
}  // namespace engine
