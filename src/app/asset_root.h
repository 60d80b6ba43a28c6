#pragma once
// Where the program finds its assets, first match wins:
//   1. the --assets DIR option,
//   2. the DUOPACK_ASSETS environment variable,
//   3. share/duopack/assets beside an installed executable (<prefix>/bin/duopack reads
//      <prefix>/share/duopack/assets), so an installed copy runs from any folder,
//   4. the asset folder of the source tree the program was built from.
// A folder named by the option or the variable must exist: a mistyped path is an error, not a silent
// fall-back to other content.

#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct AssetRoot {
    std::filesystem::path root;
    std::string error;  // set when the option or the variable names no folder
};

// `executable` is the program's own path (empty when unknown).
AssetRoot ChooseAssetRoot(const std::string& option, const char* environment,
                          const std::filesystem::path& executable, const std::filesystem::path& buildRoot);

// The running program's path, from the system ("/proc/self/exe"), else `argv0`.
std::filesystem::path ExecutablePath(const char* argv0);

}  // namespace app
