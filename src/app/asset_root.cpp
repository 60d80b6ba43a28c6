/*
 * Chooses the asset folder and finds the running program's own path. Filesystem calls take an
 * error code, so a failed lookup counts as no match instead of throwing.
 */
#include "app/asset_root.h"

#include <system_error>

namespace app {

namespace fs = std::filesystem;

AssetRoot ChooseAssetRoot(const std::string& option, const char* environment, const fs::path& executable,
                          const fs::path& buildRoot) {
    std::error_code ec;
    auto named = [&](const std::string& path, const char* what) {
        if (fs::is_directory(path, ec)) return AssetRoot{fs::path(path), {}};
        return AssetRoot{{}, std::string(what) + " " + path + " is not a folder"};
    };
    if (!option.empty()) return named(option, "--assets");
    if (environment && *environment) return named(environment, "DUOPACK_ASSETS");
    if (!executable.empty()) {
        // Two steps up drop the file name and its folder: /opt/d/bin/duopack becomes /opt/d before
        // the share path is added.
        const fs::path installed = executable.parent_path().parent_path() / "share" / "duopack" / "assets";
        if (fs::is_directory(installed, ec)) return {installed, {}};
    }
    // Returned without a look at the disk.
    return {buildRoot, {}};
}

fs::path ExecutablePath(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return self;
    if (!argv0 || !*argv0) return {};
    fs::path given = fs::absolute(argv0, ec);
    return ec ? fs::path() : given;
}

}  // namespace app
