#pragma once
// Loading of content by resource path: data assets (JSON), text files, and
// picture and material descriptors. Resource paths come from data and code,
// e.g. "M62/Data/ProductDataManager", and name files below one asset root.
//
// Lookup: "<root>/<path>.json", then "<root>/<path>.txt", then "<root>/<path>"
// as given; the first existing regular file wins. Paths use "/" and must stay
// below the root: empty, absolute, "\"-separated and ".."-containing paths are
// refused with an error line.
//
// Content may also be held in memory (ResourceFiles): file names below the
// root, suffix included ("M62/Data/ProductDataManager.json"), with their bytes,
// looked up by the same rules as a folder. Programs that make content on the
// fly (a fuzzer, a tool checking an edited asset) load it without the disk.
//
// Every load is cached by its exact path text, failures included: many objects
// load the same paths at start-up, so a path is read and reported at most once.
// Returned pointers stay valid as long as the Resources object lives. Data
// assets that parsed are also shared across the process by their exact bytes:
// another world loading the same file reads it but does not parse it again.
//
// Descriptor files are JSON objects whose "kind" says what they describe:
//   picture:  {"kind": "sprite", "width": 256, "height": 128, "image": "face.png"}
//             width and height in pixels, non-negative integers, both required.
//             "image" (optional) names the picture's pixels, a PNG file in the
//             descriptor's folder or below it; headless runs never read it, a
//             window draws it. A refused name is an error, a missing file a
//             warning: either way the picture keeps its size and has no pixels
//             (drawn as a rectangle in its colour).
//   material: {"kind": "material", "color": [r, g, b, a], "texture": "Skin01",
//              "floats": {"_TransitionFactor": 0}}
//             every member optional: colour components are floats, alpha may
//             be left out (1); the default colour is opaque white, the default
//             texture empty (none), the default float table empty.
// A descriptor's name is the last segment of its resource path.
//
// Reporting: a missing data asset or material and every malformed file or
// refused path is an error line; a missing text file or picture is a warning,
// because callers ask for optional ones (a localised text, an age picture).

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/vec.h"

namespace engine {

class Log;

// A picture as the interface model needs it: its size in pixels, and where
// its pixels are for a front end that draws them.
struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    std::filesystem::path pixels;  // the image file, empty when there is none
};

struct Material {
    std::string name;
    Color color = Color::White();
    std::string texture;                  // texture name, empty for none
    std::map<std::string, float> floats;  // shader float parameters by name
};

// Files of an asset root held in memory: name below the root -> bytes.
using ResourceFiles = std::map<std::string, std::string, std::less<>>;

class Resources {
public:
    // Content from the game's own asset folder (DefaultRoot()).
    explicit Resources(Log& log);
    // Content below `root`; tests pass their fixture folder.
    Resources(std::filesystem::path root, Log& log);
    // Content from `files` only; nothing is read from the disk. Root() is
    // kMemoryRoot, which log lines name as the place looked in.
    Resources(ResourceFiles files, Log& log);
    ~Resources();

    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // The folder a world's default resources read: the one the program chose at start-up
    // (SetDefaultRoot), else the build's own asset folder.
    static std::filesystem::path DefaultRoot();
    // Set once by the program before any world is made (its --assets option, an installed copy's
    // share folder); an empty path returns to the build's folder.
    static void SetDefaultRoot(std::filesystem::path root);
    // The asset folder of the source tree the program was built from.
    static std::filesystem::path BuildRoot();
    const std::filesystem::path& Root() const { return root_; }
    static constexpr const char* kMemoryRoot = "<memory>";

    // A parsed data asset (comments allowed), or nullptr if it is missing or
    // not valid JSON; the error line names the file and the line, column and
    // byte of the parse error.
    const nlohmann::json* LoadJson(std::string_view path);
    // The file's bytes, unchanged.
    std::optional<std::string> LoadText(std::string_view path);
    // A picture descriptor; nullptr when there is no such picture.
    const Sprite* LoadSprite(std::string_view path);
    const Material* LoadMaterial(std::string_view path);

private:
    struct Caches;

    std::filesystem::path root_;
    std::optional<ResourceFiles> files_;  // set when the content is held in memory
    Log* log_;
    std::unique_ptr<Caches> caches_;
};

}  // namespace engine
