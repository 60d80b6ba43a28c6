#pragma once
// The host application that embeds the games on a phone, reached by named
// calls on its current activity. It reports a fully watched rewarded video by
// calling back into the game (the reward receiver).
//
// Game code talks to the host only through this interface; the desktop host
// (desktop_host.h) answers from configuration and records every call.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using HostArg = std::variant<int, bool, std::string>;

// One call that reached the host or a platform service, as the driver reports it.
struct HostCall {
    std::string call;
    nlohmann::json args = nlohmann::json::array();
};

// Calls recorded by the desktop host and the offline services, oldest first.
class HostCallLog {
public:
    void Record(std::string call, nlohmann::json args = nlohmann::json::array()) {
        calls_.push_back({std::move(call), std::move(args)});
    }
    std::vector<HostCall> Drain() {
        std::vector<HostCall> out;
        out.swap(calls_);
        return out;
    }
    const std::vector<HostCall>& Pending() const { return calls_; }

private:
    std::vector<HostCall> calls_;
};

class Host {
public:
    virtual ~Host() = default;
    // True when calls reach a real host application on the device.
    virtual bool IsAndroid() const = 0;
    virtual int CallInt(std::string_view method) = 0;
    virtual bool CallBool(std::string_view method) = 0;
    virtual std::string CallString(std::string_view method) = 0;
    virtual void Call(std::string_view method, const std::vector<HostArg>& args = {}) = 0;
    // Asks the host to quit the application.
    virtual void Quit() = 0;

    // Who hears of a completed rewarded video. One receiver; a new one
    // replaces the old.
    void SetRewardReceiver(std::function<void()> receiver) { rewardReceiver_ = std::move(receiver); }

protected:
    void DeliverReward() {
        if (!rewardReceiver_) return;
        // The receiver may ask for the next video and so replace itself while it runs: call a copy, so
        // that the running callback and what it captured outlive the replacement.
        std::function<void()> receiver = rewardReceiver_;
        receiver();
    }

private:
    std::function<void()> rewardReceiver_;
};

// The platform's games service: sign-in state, leaderboards, achievements.
class GamesService {
public:
    virtual ~GamesService() = default;
    virtual bool IsSignedIn() const = 0;
    // Reports a score; `done` hears whether the service accepted it.
    virtual void ReportScore(int64_t score, std::string_view leaderboardId,
                             std::function<void(bool)> done) = 0;
    virtual void ShowLeaderboards() = 0;
    virtual void ShowAchievements() = 0;
};

// Opens the device's store application at a link ("market://details?id=...").
class StoreLinks {
public:
    virtual ~StoreLinks() = default;
    virtual void Open(std::string_view url) = 0;
};

}  // namespace engine
