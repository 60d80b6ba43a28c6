#pragma once
// Host, games service and store links for desktop and test runs: nothing
// leaves the process; every call is recorded in a HostCallLog and answered
// from configuration.

#include <map>
#include <memory>

#include "platform/host/host.h"

namespace engine {

// When a requested rewarded video completes on the desktop.
enum class VideoPolicy {
    Instant,  // completes inside the request
    Manual,   // waits for CompleteVideo() / CancelVideo() (the driver's "video")
    Never,    // never completes
};

struct DesktopHostConfig {
    std::string channel = "none";
    // Test mode of the bridge: nothing would reach a device host either way,
    // but games read it to decide test-only behaviour.
    bool test = true;
    VideoPolicy video = VideoPolicy::Manual;
    // Answers of the integer, boolean and text getters, by method name.
    std::map<std::string, int, std::less<>> ints;
    std::map<std::string, bool, std::less<>> bools;
    std::map<std::string, std::string, std::less<>> strings;
};

class DesktopHost final : public Host {
public:
    DesktopHost(HostCallLog& log, DesktopHostConfig config = {});

    bool IsAndroid() const override { return false; }
    bool testMode() const { return config_.test; }
    int CallInt(std::string_view method) override;
    bool CallBool(std::string_view method) override;
    std::string CallString(std::string_view method) override;
    // "openVideo" starts a rewarded video under the configured policy.
    void Call(std::string_view method, const std::vector<HostArg>& args = {}) override;
    void Quit() override;

    bool videoPending() const { return videoPending_; }
    // Answers the pending video; false if none is pending.
    bool CompleteVideo();
    bool CancelVideo();
    // Reports a completion once more, pending or not (a host that reports twice, or late): the game's
    // receiver hears it again. False if no video was ever requested.
    bool RepeatVideoCompletion();
    bool quitRequested() const { return quitRequested_; }
    const DesktopHostConfig& config() const { return config_; }

private:
    HostCallLog& log_;
    DesktopHostConfig config_;
    bool videoPending_ = false;
    bool videoRequested_ = false;
    bool quitRequested_ = false;
};

class OfflineGamesService final : public GamesService {
public:
    OfflineGamesService(HostCallLog& log, bool signedIn = false) : log_(log), signedIn_(signedIn) {}
    bool IsSignedIn() const override { return signedIn_; }
    void SetSignedIn(bool signedIn) { signedIn_ = signedIn; }
    // Accepted when signed in; the answer arrives at once.
    void ReportScore(int64_t score, std::string_view leaderboardId, std::function<void(bool)> done) override;
    void ShowLeaderboards() override;
    void ShowAchievements() override;

private:
    HostCallLog& log_;
    bool signedIn_;
};

class DesktopStoreLinks final : public StoreLinks {
public:
    explicit DesktopStoreLinks(HostCallLog& log) : log_(log) {}
    void Open(std::string_view url) override;

private:
    HostCallLog& log_;
};

}  // namespace engine
