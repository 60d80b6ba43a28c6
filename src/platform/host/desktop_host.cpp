/*
 * Records named calls in a HostCallLog, then answers them from configuration. An openVideo call
 * rewards at once, waits or does nothing more, as the policy says. CompleteVideo and CancelVideo
 * settle a waiting video, while RepeatVideoCompletion needs only an earlier request.
 */
#include "platform/host/desktop_host.h"

namespace engine {

namespace {
nlohmann::json ArgsToJson(const std::vector<HostArg>& args) {
    nlohmann::json out = nlohmann::json::array();
    // Each alternative keeps its own JSON type: the arguments 3, true and "a" become [3,true,"a"].
    for (const HostArg& a : args) std::visit([&](const auto& v) { out.push_back(v); }, a);
    return out;
}
}  // namespace

DesktopHost::DesktopHost(HostCallLog& log, DesktopHostConfig config)
    : log_(log), config_(std::move(config)) {}

int DesktopHost::CallInt(std::string_view method) {
    log_.Record(std::string(method));
    auto it = config_.ints.find(method);
    return it == config_.ints.end() ? 0 : it->second;
}

bool DesktopHost::CallBool(std::string_view method) {
    log_.Record(std::string(method));
    auto it = config_.bools.find(method);
    return it == config_.bools.end() ? false : it->second;
}

std::string DesktopHost::CallString(std::string_view method) {
    log_.Record(std::string(method));
    // The channel field wins over any getChannel entry in strings.
    if (method == "getChannel") return config_.channel;
    auto it = config_.strings.find(method);
    return it == config_.strings.end() ? std::string() : it->second;
}

void DesktopHost::Call(std::string_view method, const std::vector<HostArg>& args) {
    log_.Record(std::string(method), ArgsToJson(args));
    if (method != "openVideo") return;
    // Set under every policy and never cleared, so RepeatVideoCompletion still delivers after a
    // cancel or under Never.
    videoRequested_ = true;
    switch (config_.video) {
        case VideoPolicy::Instant:
            DeliverReward();
            break;
        case VideoPolicy::Manual:
            videoPending_ = true;
            break;
        case VideoPolicy::Never:
            break;
    }
}

void DesktopHost::Quit() {
    log_.Record("quit");
    quitRequested_ = true;
}

bool DesktopHost::CompleteVideo() {
    if (!videoPending_) return false;
    // Cleared before the reward because the receiver may request the next video at once; clearing
    // afterwards would wipe that new request's pending state.
    videoPending_ = false;
    DeliverReward();
    return true;
}

bool DesktopHost::RepeatVideoCompletion() {
    if (!videoRequested_) return false;
    DeliverReward();
    return true;
}

bool DesktopHost::CancelVideo() {
    if (!videoPending_) return false;
    videoPending_ = false;
    return true;
}

void OfflineGamesService::ReportScore(int64_t score, std::string_view leaderboardId,
                                      std::function<void(bool)> done) {
    log_.Record("reportScore", nlohmann::json::array({score, std::string(leaderboardId)}));
    // The answer comes before this returns; an empty done is skipped, since calling it would
    // throw.
    if (done) done(signedIn_);
}

void OfflineGamesService::ShowLeaderboards() {
    log_.Record("showLeaderboards");
}

void OfflineGamesService::ShowAchievements() {
    log_.Record("showAchievements");
}

void DesktopStoreLinks::Open(std::string_view url) {
    log_.Record("openURL", nlohmann::json::array({std::string(url)}));
}

}  // namespace engine
