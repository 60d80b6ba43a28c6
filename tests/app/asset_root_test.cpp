// Where the program finds its assets: the option, then the environment, then an installed copy's share
// folder, then the build's own folder; a named folder that does not exist is an error.

#include "app/asset_root.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace app {
namespace {

namespace fs = std::filesystem;

// Builds a scratch tree with a folder for each source, then runs ChooseAssetRoot over a table that
// drops the sources one by one, so that the next has to win. The last two rows name a missing
// folder while lower sources still exist, so quietly falling through to one of those fails the
// test.
TEST(AssetRoot, FirstMatchWins) {
    // The process id keeps test processes that run at once out of each other's folders.
    const fs::path base = fs::temp_directory_path() / ("duopack-asset-root-" + std::to_string(::getpid()));
    fs::remove_all(base);
    const fs::path chosen = base / "chosen", fromEnv = base / "env", prefix = base / "prefix";
    const fs::path installed = prefix / "share/duopack/assets", build = base / "build";
    for (const fs::path& d : {chosen, fromEnv, installed, build}) fs::create_directories(d);
    // Neither file is created: the paths alone must tell a copy with share/duopack/assets under
    // its prefix from a loose one.
    const fs::path installedExe = prefix / "bin/duopack", looseExe = base / "loose/duopack";
    const std::string missing = (base / "missing").string();

    struct Case {
        const char* what;
        std::string option;
        const char* env;
        fs::path exe;
        fs::path root;
        bool error;
    };
    // Empty and null environment values both count as unset. The c_str() pointers stay valid
    // because their owners outlive the table.
    const Case cases[] = {
        {"option first", chosen.string(), fromEnv.c_str(), installedExe, chosen, false},
        {"then the environment", "", fromEnv.c_str(), installedExe, fromEnv, false},
        {"then an installed copy's share folder", "", "", installedExe, installed, false},
        {"then the build's folder", "", nullptr, looseExe, build, false},
        {"no executable path", "", nullptr, {}, build, false},
        {"a missing option folder", missing, fromEnv.c_str(), installedExe, {}, true},
        {"a missing environment folder", "", missing.c_str(), installedExe, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AssetRoot r = ChooseAssetRoot(c.option, c.env, c.exe, build);
        EXPECT_EQ(!r.error.empty(), c.error) << r.error;
        if (c.error) {
            // Root is not compared on an error, so those rows leave it empty.
            EXPECT_NE(r.error.find(missing), std::string::npos);
        } else {
            EXPECT_EQ(r.root, c.root);
        }
    }
    fs::remove_all(base);
}

}  // namespace
}  // namespace app
