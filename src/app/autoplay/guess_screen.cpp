/*
 * Looks up the elements of the match scene below "Canvas" and answers questions about what they
 * show. Refresh has to succeed first: it fills the handles for panels, arrows, labels, tile
 * entries and board tiles that the other methods read. Until then, or where an element is missing,
 * the queries give hidden, empty, null or -1 instead of failing. Refresh returns at once while the
 * canvas handle is alive, so it can be called repeatedly. Buttons are the exception: Pressable
 * looks them up on first use and keeps them in a list that Refresh empties for a new canvas.
 */
#include "app/autoplay/guess_screen.h"

#include <algorithm>
#include <charconv>

#include "guessing/match/ficha_atributos.h"
#include "guessing/match/ficha_mover.h"
#include "guessing/match/tablero.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/room1/room1_names.h"

namespace app::autoplay {

namespace {

using guessing::CategoriaPregunta;
using scenes::room1::NamesOf;

// The enumerator's value is the index here, so this list must keep the order of GuessPanel. An
// entry left empty would make Child return the canvas itself in place of a panel.
constexpr std::array<std::string_view, kGuessPanelCount> kPanelNames{
    "panelCoin",
    "panelElegirFicha",
    "panelJuego",
    "panelPreguntas",
    NamesOf(CategoriaPregunta::Hair).panel,
    NamesOf(CategoriaPregunta::Eyes).panel,
    NamesOf(CategoriaPregunta::Accessories).panel,
    NamesOf(CategoriaPregunta::Other).panel,
    "panelConfirm",
    "panelConfirmResolver",
    "panelRespuesta",
    "panelFichas",
    "panelCPUResolved",
    "panelGameResult",
    "panelChangePlayer",
    "panelHistorial",
    "panelOptions",
    "panelExitGame",
    "panelRewarded",
    "helpPanel1",
};

// A null parent gives null, which lets lookups be chained without a test at each step, and an
// empty path means the parent itself.
engine::GameObject* Child(engine::GameObject* parent, std::string_view path) {
    if (!parent) return nullptr;
    if (path.empty()) return parent;
    engine::Transform* t = parent->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

template <class T>
T* ComponentAt(engine::GameObject* parent, std::string_view path) {
    engine::GameObject* go = Child(parent, path);
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace

GuessScreen::GuessScreen(engine::World& world) : world_(world) {}

std::string_view GuessScreen::Name(GuessPanel panel) {
    return kPanelNames[static_cast<size_t>(panel)];
}

// Success depends on the canvas alone; a child that is not found leaves an empty handle and does
// not make the call fail.
bool GuessScreen::Refresh() {
    if (canvas_) return true;
    engine::GameObject* canvas = world_.FindByPath("Canvas");
    if (!canvas) return false;
    canvas_ = canvas;
    buttons_.clear();
    for (int i = 0; i < kGuessPanelCount; ++i)
        panels_[static_cast<size_t>(i)] = Child(canvas, kPanelNames[static_cast<size_t>(i)]);
    arrows_[0] = Child(canvas, "flechaPlayer");
    arrows_[1] = Child(canvas, "flechaCPU");
    remaining_[0] = ComponentAt<engine::Text>(canvas, "panelPlayer/remaining");
    remaining_[1] = ComponentAt<engine::Text>(canvas, "panelCPU/remaining");
    // Find reads panels_, so this must come after the loop that fills them.
    engine::GameObject* fichas = Find(GuessPanel::Tiles);
    for (int n = 1; n <= kTiles; ++n) {
        // The entries are named "1" to "24" while the array starts at 0, so entry "24" sits at
        // index 23.
        EntryRefs& e = entries_[static_cast<size_t>(n - 1)];
        engine::GameObject* entry = Child(fichas, std::to_string(n));
        e.object = entry;
        e.cross = ComponentAt<engine::Image>(entry, "cross");
        e.assistant = Child(entry, "assistant");
        e.name = ComponentAt<engine::Text>(entry, "name");
    }
    // The boards on the table: of each player's variants only the match's own is active.
    const std::string_view boards[2] = {"allP1Boards", "allP2Boards"};
    for (int p = 0; p < 2; ++p) {
        engine::GameObject* board = ActiveBoard(boards[p]);
        for (int n = 1; n <= kTiles; ++n) {
            // Tile n of both players is stored at n - 1, with player 1 in row 0 and player 2 in
            // row 1.
            TileRefs& t = tiles_[p][static_cast<size_t>(n - 1)];
            engine::GameObject* tile = Child(board, "fichas/" + guessing::TileName(n));
            t.face = tile ? tile->GetComponent<guessing::fichaAtributos>() : nullptr;
            t.mover = tile ? tile->GetComponent<guessing::fichaMover>() : nullptr;
        }
    }
    return true;
}

engine::GameObject* GuessScreen::ActiveBoard(std::string_view name) const {
    std::vector<engine::GameObject*> shown = world_.FindAllByName(name);
    // With no match or with several, the board cannot be told, so the result is null and its tiles
    // stay without a face.
    return shown.size() == 1 ? shown.front() : nullptr;
}

bool GuessScreen::Shown(GuessPanel panel) const {
    const engine::GameObject* go = panels_[static_cast<size_t>(panel)].get();
    return go && go->activeInHierarchy();
}

engine::GameObject* GuessScreen::Find(GuessPanel panel, std::string_view path) const {
    return Child(panels_[static_cast<size_t>(panel)].get(), path);
}

std::string GuessScreen::TextOf(GuessPanel panel, std::string_view path) const {
    const engine::Text* text = ComponentAt<engine::Text>(Find(panel), path);
    return text ? text->text() : std::string();
}

bool GuessScreen::Pressable(GuessPanel panel, std::string_view path) const {
    // The list is searched by panel and path together. An entry whose object is missing or gone is
    // looked up again on the next call, so a button that appears later is still found.
    auto known = std::find_if(buttons_.begin(), buttons_.end(),
                              [&](const ButtonRef& b) { return b.panel == panel && b.path == path; });
    if (known == buttons_.end() || !known->object) {
        engine::GameObject* go = Find(panel, path);
        engine::Button* button = go ? go->GetComponent<engine::Button>() : nullptr;
        // The iterator is taken anew from insert, because adding to the vector can move its
        // elements and invalidate the old one.
        if (known == buttons_.end()) known = buttons_.insert(buttons_.end(), {panel, std::string(path), {}, {}});
        known->object = go;
        known->button = button;
    }
    const engine::GameObject* go = known->object.get();
    const engine::Button* button = known->button.get();
    return button && go && go->activeInHierarchy() && button->IsInteractable();
}

int GuessScreen::TurnArrow() const {
    const bool one = arrows_[0] && arrows_[0]->activeInHierarchy();
    const bool two = arrows_[1] && arrows_[1]->activeInHierarchy();
    // Both arrows showing counts the same as neither: the turn is unclear and the answer is 0.
    return one == two ? 0 : (one ? 1 : 2);
}

int GuessScreen::RemainingLabel(int player) const {
    const engine::Text* label = remaining_[player == 2 ? 1 : 0].get();
    if (!label) return -1;
    const std::string& text = label->text();
    int n = -1;
    // For "17 / 24" the number read is 17 and the remainder must be exactly " / 24". "17", "17 /
    // 20" and a label with a leading space all give -1, since from_chars skips no blanks.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() ||
        std::string_view(end, static_cast<size_t>(text.data() + text.size() - end)) != " / 24")
        return -1;
    return n;
}

GuessScreen::Entry GuessScreen::TileEntry(int n) const {
    Entry out;
    if (n < 1 || n > kTiles) return out;
    const EntryRefs& e = entries_[static_cast<size_t>(n - 1)];
    out.object = e.object.get();
    // The cross is judged by its image being enabled, the assistant's marker by its object being
    // active.
    out.crossed = e.cross && e.cross->enabled();
    out.marked = e.assistant && e.assistant->activeInHierarchy();
    if (e.name) out.name = e.name->text();
    return out;
}

GuessScreen::Tile GuessScreen::BoardTile(int player, int n) const {
    Tile out;
    if (n < 1 || n > kTiles) return out;
    const TileRefs& t = tiles_[player == 2 ? 1 : 0][static_cast<size_t>(n - 1)];
    // A tile without a face does not stand, whatever its mover says. Without a mover the face's
    // own descartadaPorPlayer decides.
    out.face = t.face.get();
    // The mover's flag is the tile's visible state; it takes the new state as soon as a movement starts.
    out.standing = out.face && (t.mover ? !t.mover->isClosed : !out.face->descartadaPorPlayer);
    return out;
}

std::vector<std::string> GuessScreen::ShownPanels() const {
    std::vector<std::string> out;
    if (!canvas_) return out;
    // Lists the active direct children of the canvas, so elements outside kPanelNames, such as a
    // turn arrow, appear as well.
    for (engine::Transform* child : canvas_->transform().children())
        if (child->gameObject().activeInHierarchy()) out.push_back(child->gameObject().name());
    return out;
}

}  // namespace app::autoplay
