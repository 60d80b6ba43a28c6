// A play recorded through the window's input layer replays under `duopack drive` to the same state:
// the recording's closing "prefs" and "texts" answers come back byte for byte, on every replay.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/play/play_session.h"
#include "app/play/pointer_mapping.h"

namespace app::play {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Replay(const fs::path& script) {
    // Appended piece by piece: GCC 12 at -O2 sees a false array bound in a chain of string "+".
    std::string command = DUOPACK_BINARY;
    command += " drive '";
    command += script.string();
    command += "'";
    FILE* pipe = popen(command.c_str(), "r");
    std::vector<std::string> lines;
    if (!pipe) return lines;
    std::string line;
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
        if (c != '\n') {
            line += char(c);
            continue;
        }
        lines.push_back(line);
        line.clear();
    }
    pclose(pipe);
    return lines;
}

// A shop play by mouse: walk with the joystick, look around with the right button while walking,
// open the settings and wait a little.
PlaySession::Answers PlayTheShop(PlayOptions options, std::ostream& record) {
    options.scene = "Game";
    options.app = false;
    options.width = 960, options.height = 540;
    PlaySession session(options, &record);
    EXPECT_FALSE(session.Start());
    PointerMapping m({960, 540}, {960, 540});
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) session.Frame(m.TakeFrame());
    };
    m.Button(MouseButton::Left, true, 130, 410);  // the joystick, lower left
    for (int i = 0; i < 40; ++i) {
        m.Move(130, 410 - i);
        frames(1);
    }
    m.Button(MouseButton::Right, true, 600, 300);
    for (int i = 0; i < 30; ++i) {
        m.Move(600 + 3 * i, 300);
        frames(1);
    }
    m.Button(MouseButton::Right, false, 690, 300);
    m.Button(MouseButton::Left, false, 130, 370);
    frames(30);
    m.Button(MouseButton::Left, true, 920, 30);  // the settings button, top right
    frames(1);
    m.Button(MouseButton::Left, false, 920, 30);
    frames(120);
    m.Key(engine::Key::Back);
    frames(10);
    return session.Finish();
}

struct StoreCase {
    const char* name;
    bool fileStore;
};

TEST(PlayRecording, ReplaysToTheSameStoreAndTexts) {
    const StoreCase cases[] = {{"in-memory store", false}, {"store file with earlier progress", true}};
    for (const StoreCase& c : cases) {
        fs::path dir = fs::temp_directory_path() / ("duopack-play-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        PlayOptions options;
        options.seed = 7;
        options.clock = "2026-05-01T10:00:00Z";
        if (c.fileStore) {
            options.store = (dir / "store.db").string();
            std::ostringstream first;
            PlayTheShop(options, first);  // earlier progress in the file
        }
        fs::path script = dir / "play.jsonl";
        PlaySession::Answers answers;
        {
            std::ofstream record(script);
            answers = PlayTheShop(options, record);
        }
        std::ifstream in(script);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find(R"("cmd":"touch","finger":1)"), std::string::npos) << c.name;
        EXPECT_EQ(text.find(options.store == "memory" ? "store.db" : options.store), std::string::npos)
            << c.name << ": a replay must not need the player's store";
        if (c.fileStore) {
            EXPECT_NE(text.find(R"("cmd":"setpref")"), std::string::npos) << c.name;
        }

        std::vector<std::string> once = Replay(script), twice = Replay(script);
        ASSERT_GE(once.size(), 2u) << c.name;
        EXPECT_EQ(once[once.size() - 2], answers.prefs) << c.name;
        EXPECT_EQ(once.back(), answers.texts) << c.name;
        EXPECT_EQ(once, twice) << c.name;
        for (const std::string& l : once) {
            EXPECT_NE(l.find(R"("ok":true)"), std::string::npos) << c.name << ": " << l;
        }
        fs::remove_all(dir);
    }
}

}  // namespace
}  // namespace app::play
