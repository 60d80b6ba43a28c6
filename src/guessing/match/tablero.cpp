/*
 * Turns the JSON document of one board variant into checked character entries, then into a tree of
 * scene objects. BuildBoard asks LoadBoardContent for the entries; that loads the document and
 * takes its reading from a cache shared by the whole process, which calls Validate only when it
 * holds no equal document. Validate touches neither the world nor the log: it gathers its messages
 * as data beside the entries, so a kept reading can be replayed into the log of whichever world
 * asks. A bad entry costs only itself, while a missing document or list means no board at all.
 */
#include "guessing/match/tablero.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <nlohmann/json.hpp>
#include <span>

#include "guessing/match/preguntas.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/render/material_library.h"
#include "platform/render/renderer.h"
#include "platform/resources/resources.h"

namespace guessing {

namespace {

// Ties a JSON member name to the field it fills and the values it may take. ReadEntry and
// IsKnownMember both walk these tables, so a new row is read and recognised at once.
struct TextAttribute {
    std::string_view name;
    std::string fichaAtributos::*member;
    std::span<const std::string_view> codes;
};

constexpr std::array<TextAttribute, 4> kTextAttributes{{
    {"peloColor", &fichaAtributos::peloColor, kCodigosPeloColor},
    {"peloLongitud", &fichaAtributos::peloLongitud, kCodigosPeloLongitud},
    {"colorOjos", &fichaAtributos::colorOjos, kCodigosColorOjos},
    {"colorPiel", &fichaAtributos::colorPiel, kCodigosColorPiel},
}};

struct FlagAttribute {
    std::string_view name;
    bool fichaAtributos::*member;
};

constexpr std::array<FlagAttribute, 6> kFlagAttributes{{
    {"tieneGafas", &fichaAtributos::tieneGafas},
    {"tienePendientes", &fichaAtributos::tienePendientes},
    {"tieneBarba", &fichaAtributos::tieneBarba},
    {"tieneBigote", &fichaAtributos::tieneBigote},
    {"tieneSombrero", &fichaAtributos::tieneSombrero},
    {"tieneAccesorioPelo", &fichaAtributos::tieneAccesorioPelo},
}};

// "n" and "nombre" are read by hand rather than from the tables, so they are named here; another
// member read that way must be added too, or it would be reported as unknown.
bool IsKnownMember(std::string_view name) {
    if (name == "n" || name == "nombre") return true;
    for (const auto& a : kTextAttributes)
        if (a.name == name) return true;
    for (const auto& a : kFlagAttributes)
        if (a.name == name) return true;
    return false;
}

// Reads one entry, or returns the reason it is left out.
std::optional<CharacterEntry> ReadEntry(const nlohmann::json& e, std::string& error) {
    // The comma operator sets the caller's error text first and then returns nullopt; the other
    // refusals below use the same form.
    if (!e.is_object()) return error = "not an object", std::nullopt;
    CharacterEntry entry;
    const auto n = e.find("n");
    if (n == e.end() || !n->is_number_integer()) return error = "\"n\" must be a whole number", std::nullopt;
    // Taken in 64 bits and range-checked before narrowing: 4294967297 is refused here, where a
    // 32-bit int could have turned it into 1.
    const auto number = n->get<std::int64_t>();
    if (number < 1 || number > kFichasPorTablero)
        return error = "\"n\" " + std::to_string(number) + " is outside 1..24", std::nullopt;
    entry.n = static_cast<int>(number);

    const auto nombre = e.find("nombre");
    if (nombre == e.end() || !nombre->is_string() || nombre->get_ref<const std::string&>().empty())
        return error = "\"nombre\" must be a non-empty text", std::nullopt;
    entry.ficha.nombre = nombre->get<std::string>();

    for (const TextAttribute& a : kTextAttributes) {
        const auto it = e.find(a.name);
        if (it == e.end() || !it->is_string())
            return error = "\"" + std::string(a.name) + "\" must be a text", std::nullopt;
        const auto& value = it->get_ref<const std::string&>();
        // The match is exact, case included. Code that later compares these attributes can rely on
        // every accepted entry holding one of the listed codes.
        if (std::find(a.codes.begin(), a.codes.end(), value) == a.codes.end())
            return error = "\"" + std::string(a.name) + "\" has no code \"" + value + "\"", std::nullopt;
        entry.ficha.*a.member = value;
    }
    for (const FlagAttribute& a : kFlagAttributes) {
        const auto it = e.find(a.name);
        // Flags are optional, unlike the texts: an absent one keeps the default of fichaAtributos.
        // A member present as null is not absent and is refused just below.
        if (it == e.end()) continue;
        if (!it->is_boolean())
            return error = "\"" + std::string(a.name) + "\" must be true or false", std::nullopt;
        entry.ficha.*a.member = it->get<bool>();
    }
    return entry;
}

// Tiles stand in four rows of six, one unit apart across and 1.4 units apart in depth, centred on the
// board; the owner's card lies beyond the last row.
constexpr int kColumns = 6;
constexpr float kColumnSpacing = 1.0f;
constexpr float kRowSpacing = 1.4f;

// Tile 1 is column 0, row 0, so x = (0 - 2.5) * 1 = -2.5 and z = (1.5 - 0) * 1.4 = 2.1. Tile 24 is
// column 5, row 3, at x = 2.5 and z = -2.1. The row count is rounded up, so a partly filled last
// row would still count when centring.
engine::Vec3 TilePosition(int n) {
    const int column = (n - 1) % kColumns;
    const int row = (n - 1) / kColumns;
    const int rows = (kFichasPorTablero + kColumns - 1) / kColumns;
    return {(column - (kColumns - 1) / 2.0f) * kColumnSpacing, 0.0f, ((rows - 1) / 2.0f - row) * kRowSpacing};
}

// One row spacing past the last row: -2.1 - 1.4 = -3.5. The value is written out, so it must be
// changed by hand along with the spacing or the number of rows.
constexpr engine::Vec3 kOwnCardPosition{0.0f, 0.0f, -3.5f};

void ShowMaterial(engine::World& world, engine::GameObject& object, std::string_view path) {
    auto& renderer = object.AddComponent<engine::Renderer>();
    // A missing material is reported once by Resources; the renderer is left without one.
    if (engine::MaterialRef material = engine::MaterialLibrary::Of(world).Load(path))
        renderer.SetSharedMaterial(std::move(material));
}

}  // namespace

// Only the material folder falls back to "default". BoardContentPath keeps the number as it is, so
// board 0 reads its characters from "R904/boards/0" and its pictures from "R904/chars/default".
std::string CFolder(int board) {
    return board <= 0 ? std::string("default") : std::to_string(board);
}

std::string CharacterMaterialPath(std::string_view folder, int n) {
    return "R904/chars/" + std::string(folder) + "/Materials/" + std::to_string(n);
}

std::string BoardContentPath(int board) {
    return "R904/boards/" + std::to_string(board);
}

std::string TileName(int n) {
    return "ficha" + std::to_string(n);
}

namespace {

// What reading one variant's file gives: its entries (nothing when the file has no list) and the lines
// the reading logs, in order.
struct ValidatedContent {
    // An empty "fichas" list still gives a value, an empty vector, and so a board without tiles;
    // only nullopt stops the build.
    std::optional<std::vector<CharacterEntry>> entries;
    std::vector<engine::LogLine> lines;
};

ValidatedContent Validate(int board, const std::string& path, const nlohmann::json& doc) {
    ValidatedContent out;
    auto report = [&out](engine::LogLevel level, std::string text) {
        out.lines.push_back({level, std::move(text)});
    };
    const auto list = doc.is_object() ? doc.find("fichas") : doc.end();
    if (!doc.is_object() || list == doc.end() || !list->is_array()) {
        report(engine::LogLevel::Error, fmt::format("board {}: \"{}\" has no \"fichas\" list", board, path));
        return out;
    }

    // By tile number, so that a number used twice is caught and the result comes out in tile order.
    std::array<std::optional<CharacterEntry>, kFichasPorTablero> slots;
    std::size_t count = 0;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& e = (*list)[i];
        std::string error;
        std::optional<CharacterEntry> entry = ReadEntry(e, error);
        // The first entry to take a number keeps it. The entry still holds a value after this
        // clash, which is why the refusal test below looks at the error text as well.
        if (entry && slots[entry->n - 1]) error = "tile " + std::to_string(entry->n) + " is already used";
        // Names are compared with the same rule that checks a player's guess, since two characters
        // equal under it could not be told apart by naming one. Refused entries never reach the
        // slots, so they block neither their number nor their name for later ones.
        for (std::size_t k = 0; entry && error.empty() && k < slots.size(); ++k)
            if (slots[k] && NombreCoincide(slots[k]->ficha.nombre, entry->ficha.nombre))
                error = "name \"" + entry->ficha.nombre + "\" is already used by \"" +
                        slots[k]->ficha.nombre + "\"";
        if (!entry || !error.empty()) {
            report(engine::LogLevel::Error, fmt::format("board {}: entry {} left out: {}", board, i, error));
            continue;
        }
        // Runs only for accepted entries, so a refused one logs its single error and no warnings
        // about extra members.
        for (const auto& [member, value] : e.items())
            if (!IsKnownMember(member))
                report(engine::LogLevel::Warning,
                       fmt::format("board {}: entry {}: unknown member \"{}\" ignored", board, i, member));
        slots[entry->n - 1].emplace(std::move(*entry));
        ++count;
    }
    if (count != slots.size())
        report(engine::LogLevel::Warning,
               fmt::format("board {}: {} of {} characters", board, count, slots.size()));
    // Gaps close up here, so an index is not a tile number: with tile 5 missing, entries[4] is
    // tile 6. Callers must go by entry.n.
    std::vector<CharacterEntry> entries;
    entries.reserve(count);
    for (auto& slot : slots)
        if (slot) entries.push_back(std::move(*slot));
    out.entries = std::move(entries);
    return out;
}

// Equal documents in the strict sense: same types all the way down (the library's own == takes 1 and
// 1.0, or a signed and an unsigned 1, as equal, and the reading tells them apart).
bool SameDocument(const nlohmann::json& a, const nlohmann::json& b) {
    // This matters for "n": 1 is accepted and 1.0 refused, so the kept reading of one must not
    // answer for the other.
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case nlohmann::json::value_t::object: {
            const auto& x = a.get_ref<const nlohmann::json::object_t&>();
            const auto& y = b.get_ref<const nlohmann::json::object_t&>();
            if (x.size() != y.size()) return false;
            // Walking both in step works because the library keeps object members sorted by key;
            // the order in which the file wrote them makes no difference. The size check above
            // keeps j within its range.
            for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j)
                if (i->first != j->first || !SameDocument(i->second, j->second)) return false;
            return true;
        }
        case nlohmann::json::value_t::array: {
            const auto& x = a.get_ref<const nlohmann::json::array_t&>();
            const auto& y = b.get_ref<const nlohmann::json::array_t&>();
            if (x.size() != y.size()) return false;
            for (std::size_t k = 0; k < x.size(); ++k)
                if (!SameDocument(x[k], y[k])) return false;
            return true;
        }
        case nlohmann::json::value_t::string:
            return a.get_ref<const std::string&>() == b.get_ref<const std::string&>();
        default:
            return a == b;
    }
}

// Every match builds the boards of every variant, and reading a file is most of a board's build: the
// readings are kept, process-wide, by variant and the document read (compared whole, so a changed or
// reloaded file is read again). A handful of documents is all a program reads.
class ValidatedContentCache {
public:
    // The path is not compared because it follows from the board number. A hit is copied out while
    // the lock is held, as another thread's insertion may move or drop the kept element.
    ValidatedContent Get(int board, const std::string& path, const nlohmann::json& doc) {
        {
            std::lock_guard lock(mutex_);
            for (const Kept& k : kept_)
                if (k.board == board && SameDocument(k.doc, doc)) return k.content;
        }
        // Validated without the lock, so a long reading does not hold up other threads. Two
        // threads that miss together may both read and store the same document; lookups then use
        // the earlier copy.
        ValidatedContent content = Validate(board, path, doc);
        std::lock_guard lock(mutex_);
        // Drops the oldest insertion, not the least recently used: hits do not reorder the list,
        // so a ninth document pushes out the first.
        if (kept_.size() >= kCapacity) kept_.erase(kept_.begin());
        // The document is stored as a full copy, so the entry does not depend on how long the
        // caller's pointer stays valid.
        kept_.push_back({board, doc, content});
        return content;
    }

private:
    static constexpr std::size_t kCapacity = 8;
    struct Kept {
        int board;
        nlohmann::json doc;
        ValidatedContent content;
    };
    std::mutex mutex_;
    std::vector<Kept> kept_;
};

}  // namespace

std::optional<std::vector<CharacterEntry>> LoadBoardContent(engine::World& world, int board) {
    const std::string path = BoardContentPath(board);
    engine::Log& log = world.log();
    const nlohmann::json* doc = world.resources().LoadJson(path);
    // This failure is met before the cache and leaves nothing in it, so a later call tries the
    // load again.
    if (!doc) {
        log.Errorf("board {}: no readable content at \"{}\"", board, path);
        return std::nullopt;
    }
    static ValidatedContentCache cache;
    ValidatedContent content = cache.Get(board, path, *doc);
    // The same lines at every reading, as if the file were read again.
    for (const engine::LogLine& line : content.lines) log.Write(line.level, line.text);
    // The content is this call's own copy, so moving from it leaves the cached entries intact. The
    // explicit move is needed because a member of a local is not moved implicitly on return.
    return std::move(content.entries);
}

engine::GameObject* BuildBoard(engine::World& world, int board, std::string name, engine::Transform* parent,
                               const TileHook& onTile) {
    std::optional<std::vector<CharacterEntry>> entries = LoadBoardContent(world, board);
    // Tested before anything is created, so a failed load leaves no half-built board in the world.
    if (!entries) return nullptr;

    const std::string folder = CFolder(board);
    engine::GameObject& root = world.CreateObject(std::move(name), parent);
    engine::GameObject& fichas = world.CreateObject("fichas", &root.transform());
    for (const CharacterEntry& entry : *entries) {
        engine::GameObject& tile = world.CreateObject(TileName(entry.n), &fichas.transform());
        tile.transform().SetLocalPosition(TilePosition(entry.n));
        // AddComponent is handed a fichaAtributos and gives back a more general reference, so the
        // downcast holds. The tile gets its own copy of the attributes.
        auto& ficha =
            static_cast<fichaAtributos&>(tile.AddComponent(std::make_unique<fichaAtributos>(entry.ficha)));
        ShowMaterial(world, tile, CharacterMaterialPath(folder, entry.n));
        // Called last, when the tile already has its position, attributes and renderer. Tiles come
        // in ascending number, and the owner's card below gets no call.
        if (onTile) onTile(tile, ficha);
    }
    engine::GameObject& ownCard = world.CreateObject("fichaPropia", &root.transform());
    ownCard.transform().SetLocalPosition(kOwnCardPosition);
    ShowMaterial(world, ownCard, kAskMaterialPath);
    return &root;
}

}  // namespace guessing
