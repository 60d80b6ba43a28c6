// The bots' outputs for fixed seeds, byte for byte, against the outputs recorded in tests/data/bots/.
// Engine work that must not change what the games do (caching, change tracking, reuse) shows up here as
// a difference in the first line that moved.
//
// A change that alters the games on purpose re-records them: scripts/record-bot-outputs.sh (or this test
// with DUOPACK_RECORD_BOTS=1 in the environment) writes the files anew; the diff then shows what changed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/autoplay/guess_autoplay.h"
#include "app/autoplay/shop_autoplay.h"

namespace app::autoplay {
namespace {

struct RecordedRun {
    const char* name;
    std::function<int(std::ostream& out, std::ostream& err)> run;
};

GuessOptions Guess(int matches, std::uint32_t seed, int players, int board) {
    GuessOptions o;
    o.matches = matches;
    o.seed = seed;
    o.players = players;
    o.board = board;
    return o;
}

ShopOptions Shop(std::uint32_t seed, float playSeconds) {
    ShopOptions o;
    o.seed = seed;
    o.playSeconds = playSeconds;
    return o;
}

// Short runs, so that the check stays cheap: the guessing bot's first match and two rematches, a
// two-player match on another board, and the shop's first day, to the sleep button.
const RecordedRun kRuns[] = {
    {"guess-1p-seed5", [](auto& out, auto& err) { return RunGuessAutoplay(Guess(3, 5, 1, 0), out, err); }},
    {"guess-2p-board1-seed3",
     [](auto& out, auto& err) { return RunGuessAutoplay(Guess(1, 3, 2, 1), out, err); }},
    {"shop-seed7-day", [](auto& out, auto& err) { return RunShopAutoplay(Shop(7, 0), out, err); }},
};

void PrintTo(const RecordedRun& run, std::ostream* os) {
    *os << run.name;
}

std::filesystem::path RecordedPath(const std::string& name, const char* stream) {
    return std::filesystem::path(DUOPACK_SOURCE_DIR) / "tests/data/bots" / (name + "." + stream);
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first line where two texts part, for a readable failure instead of two whole logs.
std::string FirstDifference(const std::string& recorded, const std::string& now) {
    std::istringstream a(recorded), b(now);
    std::string la, lb;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, la));
        const bool moreB = static_cast<bool>(std::getline(b, lb));
        if (!moreA && !moreB) return "the same lines, different line ends";
        if (!moreA || !moreB || la != lb)
            return "line " + std::to_string(line) + ":\n  recorded: " + (moreA ? la : "<end>") +
                   "\n  now:      " + (moreB ? lb : "<end>");
    }
}

class BotRecordedOutput : public testing::TestWithParam<RecordedRun> {};

TEST_P(BotRecordedOutput, MatchesTheRecordedRun) {
    const RecordedRun& run = GetParam();
    std::ostringstream out, err;
    const int exitCode = run.run(out, err);
    const std::string outText = "exit " + std::to_string(exitCode) + "\n" + out.str();
    const std::string errText = err.str();

    if (const char* record = std::getenv("DUOPACK_RECORD_BOTS"); record && std::string(record) == "1") {
        std::filesystem::create_directories(RecordedPath(run.name, "out").parent_path());
        std::ofstream(RecordedPath(run.name, "out"), std::ios::binary) << outText;
        std::ofstream(RecordedPath(run.name, "err"), std::ios::binary) << errText;
        GTEST_SKIP() << "recorded " << run.name;
    }

    ASSERT_TRUE(std::filesystem::exists(RecordedPath(run.name, "out")))
        << "no recorded output for " << run.name << ": run scripts/record-bot-outputs.sh";
    const std::string recordedOut = ReadFile(RecordedPath(run.name, "out"));
    const std::string recordedErr = ReadFile(RecordedPath(run.name, "err"));
    EXPECT_TRUE(outText == recordedOut) << run.name << " standard output, " << FirstDifference(recordedOut, outText);
    EXPECT_TRUE(errText == recordedErr) << run.name << " progress, " << FirstDifference(recordedErr, errText);
}

INSTANTIATE_TEST_SUITE_P(Runs, BotRecordedOutput, testing::ValuesIn(kRuns),
                         [](const testing::TestParamInfo<RecordedRun>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace app::autoplay
