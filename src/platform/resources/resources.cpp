/*
 * Turns a resource path into cached content: parsed JSON, text, a sprite or a material. Each
 * loader first looks in its own map in Caches, then creates an empty slot there and fills it only
 * on success, so a failure stays recorded as an empty slot. On a miss the path runs through
 * PathProblem, Resolve and ReadBytes, which serve a folder and an in-memory file set alike by way
 * of Source. Descriptors are then checked for their kind and converted field by field. Data assets
 * take one more step through ParsedAssets, a locked process-wide store that spares a second parse
 * of identical bytes.
 */
#include "platform/resources/resources.h"

#include <fstream>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>
#include <system_error>
#include <unordered_map>

#include "platform/log/log.h"

#ifndef DUOPACK_ASSET_DIR
// Used only when the build does not define the macro; being relative, it is then looked up from
// the working directory.
#define DUOPACK_ASSET_DIR "assets"
#endif

namespace engine {

namespace fs = std::filesystem;

// An entry holding null (or nullopt for text) means the load was tried and failed. Map nodes do
// not move on insertion, so a loader can keep a reference to its slot while it works. std::less<>
// lets a string_view be looked up without building a std::string.
struct Resources::Caches {
    template <class T>
    using Map = std::map<std::string, std::unique_ptr<T>, std::less<>>;
    std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> json;
    std::map<std::string, std::optional<std::string>, std::less<>> text;
    Map<Sprite> sprites;
    Map<Material> materials;
};

namespace {

// Empty when the path may be used, otherwise why not.
std::string_view PathProblem(std::string_view path) {
    if (path.empty()) return "the path is empty";
    // A C file call would end the name at the NUL and open something other than the path checked
    // here.
    if (path.find('\0') != std::string_view::npos) return "the path contains a NUL byte";
    if (path.find('\\') != std::string_view::npos) return "resource paths separate folders with '/'";
    // The root name test catches Windows forms such as "C:x", which have no leading slash.
    if (path.front() == '/' || fs::path(path).has_root_name()) return "the path is absolute";
    std::size_t start = 0;
    // Walks the segments between slashes: "a/../b" yields "a" and then "..", which is refused,
    // while "a..b" is one ordinary segment. With no slash left, find gives npos and min turns it
    // into the path's end, so start becomes size + 1 and the loop stops.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") return "the path leaves the asset folder";
        start = end + 1;
    }
    return {};
}

// "M62/Data/Shop" gives "Shop"; a path without a slash is returned whole. A suffix written in the
// path stays in the name.
std::string LastSegment(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Where a resource's bytes come from: a folder, or files held in memory.
struct Source {
    // Borrowed, like files below, so a Source must not outlive the Resources object it was made
    // from.
    const fs::path& root;
    const ResourceFiles* files;  // null for a folder
};

// An in-memory set counts even when it holds no files: what matters is that the optional is set,
// not its size.
Source SourceOf(const fs::path& root, const std::optional<ResourceFiles>& files) {
    return {root, files ? &*files : nullptr};
}

// The name below the root (suffix included) of the first existing file.
std::optional<std::string> Resolve(const Source& source, std::string_view path) {
    // The suffix is appended, not swapped: "a.txt" tries "a.txt.json", then "a.txt.txt", and only
    // then "a.txt".
    for (const char* suffix : {".json", ".txt", ""}) {
        std::string name = std::string(path) + suffix;
        if (source.files) {
            if (source.files->contains(name)) return name;
            // Goes on to the next suffix without reaching the disk test below.
            continue;
        }
        // With an error code the test reports false instead of throwing, so a file that cannot be
        // examined counts as absent.
        std::error_code ec;
        if (fs::is_regular_file(source.root / name, ec)) return name;
    }
    return std::nullopt;
}

std::optional<std::string> ReadBytes(const Source& source, const std::string& name) {
    // The name must come from Resolve on this same source: the find result is dereferenced
    // unchecked.
    if (source.files) return source.files->find(name)->second;
    // Binary mode keeps line endings as stored, which LoadText's unchanged bytes and the byte
    // offsets in parse errors depend on.
    std::ifstream in(source.root / name, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Exactly one outcome is filled in: a value with an empty error, or a null value with the reason.
struct JsonResult {
    std::unique_ptr<nlohmann::json> value;
    std::string error;  // set when value is null
};

// Parse errors become text here; the exception never leaves this function.
JsonResult ParseJson(const std::string& text) {
    try {
        // The last two arguments make the parser throw on errors and skip comments.
        return {std::make_unique<nlohmann::json>(nlohmann::json::parse(text, nullptr, true, true)), {}};
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte counts the bytes read, the offending one included.
        const std::size_t offending = std::min<std::size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
        std::size_t line = 1, lineStart = 0;
        for (std::size_t i = 0; i < offending; ++i)
            if (text[i] == '\n') ++line, lineStart = i + 1;
        std::string detail = e.what();
        // The library's message opens with its own id and position; cutting after the first ": "
        // that follows "parse error" leaves just the explanation. If that pattern is absent, the
        // whole message is kept.
        const std::size_t colon = detail.find(": ", detail.find("parse error"));
        if (colon != std::string::npos) detail.erase(0, colon + 2);
        return {nullptr, fmt::format("line {}, column {} (byte {}): {}", line, offending - lineStart + 1,
                                     e.byte, detail)};
    } catch (const nlohmann::json::exception& e) {
        return {nullptr, e.what()};
    }
}

// Data assets parsed in this process, by their exact bytes. Every world loads the same catalogues and
// tables, and parsing them again was a tenth of loading the shop; the same bytes always parse to the
// same document, and a document is never changed once parsed. Only what parsed is kept (a malformed
// file is parsed and reported by every world that loads it). Bounded, for programs that load content
// made on the fly: past the bound the memory starts afresh (worlds keep what they hold).
class ParsedAssets {
public:
    static ParsedAssets& Shared() {
        static ParsedAssets shared;
        return shared;
    }
    // The returned shared pointer keeps the document alive even if Keep clears the store right
    // afterwards.
    std::shared_ptr<const nlohmann::json> Find(const std::string& bytes) {
        std::lock_guard lock(mutex_);
        auto it = documents_.find(bytes);
        return it == documents_.end() ? nullptr : it->second;
    }
    void Keep(const std::string& bytes, std::shared_ptr<const nlohmann::json> document) {
        std::lock_guard lock(mutex_);
        // Content that could never fit is turned away before the clearing below, so it does not
        // push out everything else.
        if (bytes.size() > kMaxBytes) return;
        // With 30 MiB held, a 3 MiB file would pass the 32 MiB bound, so the store is emptied and
        // then holds only those 3 MiB. Clearing drops just this store's share of each document;
        // pointers already handed to a Resources object stay valid.
        if (heldBytes_ + bytes.size() > kMaxBytes || documents_.size() >= kMaxDocuments) {
            documents_.clear();
            heldBytes_ = 0;
        }
        // Two threads may both miss in Find and parse the same bytes. The second emplace then
        // inserts nothing, and the size is not counted twice.
        if (documents_.emplace(bytes, std::move(document)).second) heldBytes_ += bytes.size();
    }

private:
    static constexpr std::size_t kMaxBytes = std::size_t{32} << 20;
    static constexpr std::size_t kMaxDocuments = 1024;
    std::mutex mutex_;
    std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> documents_;
    // Sum of the key sizes, that is of the file texts; the memory of the parsed documents is not
    // counted. It must change together with documents_, under the lock.
    std::size_t heldBytes_ = 0;
};

// Wording for the log line when IsKind has said no.
std::string DescribeKind(const nlohmann::json& doc) {
    if (!doc.is_object()) return "not a JSON object";
    auto kind = doc.find("kind");
    if (kind == doc.end() || !kind->is_string()) return "no \"kind\"";
    return fmt::format("kind \"{}\"", kind->get<std::string>());
}

bool IsKind(const nlohmann::json& doc, std::string_view kind) {
    if (!doc.is_object()) return false;
    auto k = doc.find("kind");
    return k != doc.end() && k->is_string() && k->get<std::string>() == kind;
}

// A non-negative pixel count that fits an int; reports why not otherwise.
std::optional<int> PixelCount(const nlohmann::json& doc, const char* field, std::string& error) {
    auto it = doc.find(field);
    if (it == doc.end()) {
        error = fmt::format("\"{}\" is missing", field);
        return std::nullopt;
    }
    // The type test comes first because get would throw on a text. A value such as 256.0 is
    // refused too, since the parser stores it as a floating-point number. The upper limit keeps
    // the cast to int below from overflowing.
    if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 1'000'000'000) {
        error = fmt::format("\"{}\" must be a non-negative integer", field);
        return std::nullopt;
    }
    return static_cast<int>(it->get<long long>());
}

std::optional<Sprite> SpriteFrom(const nlohmann::json& doc, std::string& error) {
    const auto width = PixelCount(doc, "width", error);
    if (!width) return std::nullopt;
    const auto height = PixelCount(doc, "height", error);
    if (!height) return std::nullopt;
    // Name and pixels stay empty here; LoadSprite fills them in, as they depend on the path and
    // the descriptor's location.
    return Sprite{{}, *width, *height, {}};
}

// An absent member keeps Material's default, but one malformed member rejects the whole material.
// A member present as null counts as malformed, not as absent.
std::optional<Material> MaterialFrom(const nlohmann::json& doc, std::string& error) {
    Material m;
    if (auto it = doc.find("color"); it != doc.end()) {
        const bool shaped = it->is_array() && (it->size() == 3 || it->size() == 4);
        // Starts from the shape test, so a wrong length or a non-array fails without its elements
        // being looked at, and the indexing below stays in range.
        bool numbers = shaped;
        if (shaped)
            for (const auto& c : *it) numbers = numbers && c.is_number();
        if (!numbers) {
            error = "\"color\" must be [r, g, b] or [r, g, b, a] numbers";
            return std::nullopt;
        }
        m.color = Color((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                        it->size() == 4 ? (*it)[3].get<float>() : 1.0f);
    }
    if (auto it = doc.find("texture"); it != doc.end()) {
        if (!it->is_string()) {
            error = "\"texture\" must be a text";
            return std::nullopt;
        }
        m.texture = it->get<std::string>();
    }
    if (auto it = doc.find("floats"); it != doc.end()) {
        if (!it->is_object()) {
            error = "\"floats\" must be an object of numbers";
            return std::nullopt;
        }
        for (const auto& [name, value] : it->items()) {
            if (!value.is_number()) {
                error = fmt::format("float parameter \"{}\" is not a number", name);
                return std::nullopt;
            }
            m.floats[name] = value.get<float>();
        }
    }
    return m;
}

// The descriptor's "image" file beside it, or an empty path (reported) when the
// member is malformed, leaves the folder or names no file.
fs::path PixelFile(const nlohmann::json& doc, const fs::path& descriptor, Log& log) {
    auto it = doc.find("image");
    if (it == doc.end()) return {};
    if (!it->is_string()) {
        log.Errorf("resources: picture descriptor {}: \"image\" must be a text", descriptor.string());
        return {};
    }
    const std::string name = it->get<std::string>();
    // The image name obeys the same rules as a resource path, but is joined to the descriptor's
    // folder, not to the root, and gets no suffix tried.
    if (auto problem = PathProblem(name); !problem.empty()) {
        log.Errorf("resources: picture descriptor {}: refused image \"{}\": {}", descriptor.string(), name,
                   problem);
        return {};
    }
    fs::path file = descriptor.parent_path() / name;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        log.Warningf("resources: picture descriptor {}: no image file {}", descriptor.string(), file.string());
        return {};
    }
    return file;
}

// Path check, lookup and read shared by every loader; reports and returns
// nothing on failure. `what` names the kind of content in the log line.
std::optional<std::string> ReadResource(const Source& source, std::string_view path, std::string_view what,
                                        LogLevel missingLevel, Log& log, fs::path& file) {
    if (auto problem = PathProblem(path); !problem.empty()) {
        log.Errorf("resources: refused {} path \"{}\": {}", what, path, problem);
        return std::nullopt;
    }
    const auto found = Resolve(source, path);
    if (!found) {
        log.Write(missingLevel, fmt::format("resources: no {} \"{}\" below {}", what, path, source.root.string()));
        return std::nullopt;
    }
    // Set before reading, so that the message below and the callers' later error lines can name
    // the actual file, suffix included.
    file = source.root / *found;
    auto bytes = ReadBytes(source, *found);
    if (!bytes) log.Errorf("resources: could not read {}", file.string());
    return bytes;
}

// A descriptor document of the given kind, or nothing (reported).
std::unique_ptr<nlohmann::json> ReadDescriptor(const Source& source, std::string_view path,
                                               std::string_view kind, std::string_view what,
                                               LogLevel missingLevel, Log& log, fs::path& file) {
    const auto bytes = ReadResource(source, path, what, missingLevel, log, file);
    if (!bytes) return nullptr;
    auto parsed = ParseJson(*bytes);
    if (!parsed.value) {
        log.Errorf("resources: {} descriptor {} is not valid JSON at {}", what, file.string(), parsed.error);
        return nullptr;
    }
    // The kind is checked before any field is read, so a descriptor of another kind is reported as
    // such and not as one with missing fields.
    if (!IsKind(*parsed.value, kind)) {
        log.Errorf("resources: {} is not a {} descriptor ({})", file.string(), what,
                   DescribeKind(*parsed.value));
        return nullptr;
    }
    // The move is needed: a member of a local is not moved implicitly on return, and a unique_ptr
    // cannot be copied.
    return std::move(parsed.value);
}

}  // namespace

namespace {
// Written once at start-up, before any world exists; every world then reads it.
fs::path& ChosenRoot() {
    // A function-local static is built on first use, so it is ready even if called during another
    // file's static initialisation. It has no lock around its later writes.
    static fs::path root;
    return root;
}
}  // namespace

fs::path Resources::DefaultRoot() {
    // Worked out at each call, but a Resources object copies the result into root_, so a later
    // SetDefaultRoot does not affect existing objects.
    return ChosenRoot().empty() ? BuildRoot() : ChosenRoot();
}

void Resources::SetDefaultRoot(fs::path root) {
    ChosenRoot() = std::move(root);
}

fs::path Resources::BuildRoot() {
    return fs::path(DUOPACK_ASSET_DIR);
}

Resources::Resources(Log& log) : Resources(DefaultRoot(), log) {}

Resources::Resources(fs::path root, Log& log)
    : root_(std::move(root)), log_(&log), caches_(std::make_unique<Caches>()) {
    std::error_code ec;
    // A missing folder is only reported: the object is still usable, and its loads then fail one
    // by one.
    if (!fs::is_directory(root_, ec))
        log_->Errorf("resources: asset folder {} does not exist", root_.string());
}

Resources::Resources(ResourceFiles files, Log& log)
    : root_(kMemoryRoot), files_(std::move(files)), log_(&log), caches_(std::make_unique<Caches>()) {}

// Defined here because destroying the unique_ptr needs the complete Caches type, which the header
// only declares.
Resources::~Resources() = default;

const nlohmann::json* Resources::LoadJson(std::string_view path) {
    if (auto it = caches_->json.find(path); it != caches_->json.end()) return it->second.get();
    // Made before anything can fail, so each early return below leaves a null entry that answers
    // the next call for this path.
    auto& slot = caches_->json[std::string(path)];
    fs::path file;
    const auto bytes = ReadResource(SourceOf(root_, files_), path, "data asset", LogLevel::Error, *log_, file);
    if (!bytes) return nullptr;
    // Looked up by content, so two paths with identical bytes share one document.
    if (auto known = ParsedAssets::Shared().Find(*bytes)) {
        slot = std::move(known);
        return slot.get();
    }
    auto parsed = ParseJson(*bytes);
    if (!parsed.value) {
        log_->Errorf("resources: {} is not valid JSON at {}", file.string(), parsed.error);
        return nullptr;
    }
    slot = std::move(parsed.value);
    // Runs after slot has its share, so this object keeps the document even when the store
    // declines it.
    ParsedAssets::Shared().Keep(*bytes, slot);
    return slot.get();
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    if (auto it = caches_->text.find(path); it != caches_->text.end()) return it->second;
    auto& slot = caches_->text[std::string(path)];
    fs::path file;
    // A missing file stores nullopt, while an existing empty file stores an empty text, so callers
    // can tell them apart.
    slot = ReadResource(SourceOf(root_, files_), path, "text file", LogLevel::Warning, *log_, file);
    return slot;
}

const Sprite* Resources::LoadSprite(std::string_view path) {
    if (auto it = caches_->sprites.find(path); it != caches_->sprites.end()) return it->second.get();
    auto& slot = caches_->sprites[std::string(path)];
    fs::path file;
    const auto doc = ReadDescriptor(SourceOf(root_, files_), path, "sprite", "picture", LogLevel::Warning, *log_, file);
    if (!doc) return nullptr;
    std::string error;
    auto sprite = SpriteFrom(*doc, error);
    if (!sprite) {
        log_->Errorf("resources: picture descriptor {}: {}", file.string(), error);
        return nullptr;
    }
    sprite->name = LastSegment(path);
    // A problem with the image does not fail the load: the sprite keeps its size and an empty
    // pixels path.
    sprite->pixels = PixelFile(*doc, file, *log_);
    slot = std::make_unique<Sprite>(std::move(*sprite));
    return slot.get();
}

const Material* Resources::LoadMaterial(std::string_view path) {
    if (auto it = caches_->materials.find(path); it != caches_->materials.end()) return it->second.get();
    auto& slot = caches_->materials[std::string(path)];
    fs::path file;
    // Missing is an error here, unlike in LoadSprite, where it is a warning.
    const auto doc = ReadDescriptor(SourceOf(root_, files_), path, "material", "material", LogLevel::Error, *log_, file);
    if (!doc) return nullptr;
    std::string error;
    auto material = MaterialFrom(*doc, error);
    if (!material) {
        log_->Errorf("resources: material descriptor {}: {}", file.string(), error);
        return nullptr;
    }
    material->name = LastSegment(path);
    slot = std::make_unique<Material>(std::move(*material));
    return slot.get();
}

}  // namespace engine
