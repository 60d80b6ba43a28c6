#pragma once
// What a person sees of the match scene "room1": which panels show, the labels on them, the entries of the
// tile panel, the turn arrows, whether a button is greyed out, and the two boards on the table (each
// tile's face, that is its character record as drawn, and whether it stands). This is all the guessing
// bot looks at; nothing here reads the match controller or the interface's own fields.
//
// Elements are found by their scene paths once per scene load and held by weak handles: after a reload
// (the rematch) the canvas handle is empty and Refresh finds everything again.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class World;
}  // namespace engine

namespace guessing {
class fichaAtributos;
class fichaMover;
}  // namespace guessing

namespace app::autoplay {

// The panels of the match interface, each shown or hidden as a whole.
enum class GuessPanel {
    Coin,
    Choice,
    Game,
    Categories,
    Hair,
    Eyes,
    Accessories,
    Other,
    Confirm,
    SolveConfirm,
    Answer,
    Tiles,
    ComputerSolved,
    Result,
    HandOver,
    Log,
    Options,
    Exit,
    Hint,
    Help,
};
inline constexpr int kGuessPanelCount = 20;

class GuessScreen {
public:
    static constexpr int kTiles = 24;

    explicit GuessScreen(engine::World& world);

    // Finds the elements of a newly loaded match scene; false while there is no match canvas.
    bool Refresh();

    // The panel's object name below the canvas ("panelJuego" ...).
    static std::string_view Name(GuessPanel panel);
    bool Shown(GuessPanel panel) const;
    // The object at `path` below the panel ("" for the panel itself); null when it does not exist.
    engine::GameObject* Find(GuessPanel panel, std::string_view path = {}) const;
    // The text of the label at `path` below the panel; empty when there is none.
    std::string TextOf(GuessPanel panel, std::string_view path) const;
    // The button at `path` below the panel shows and can be pressed (not greyed out).
    bool Pressable(GuessPanel panel, std::string_view path) const;
    // 1 or 2 when exactly that player's turn arrow shows; 0 otherwise.
    int TurnArrow() const;
    // The count of a side panel's "remaining" label ("N / 24"), player 1's or player 2's; -1 when it does
    // not read as such.
    int RemainingLabel(int player) const;

    // Entry n (1..24) of the tile panel.
    struct Entry {
        engine::GameObject* object = nullptr;
        bool crossed = false;  // its cross shows: lowered
        bool marked = false;   // the assistant's marker shows
        std::string name;
    };
    Entry TileEntry(int n) const;

    // Tile n (1..24) of a player's board on the table; null face when the board or tile is missing.
    struct Tile {
        const guessing::fichaAtributos* face = nullptr;
        bool standing = false;
    };
    Tile BoardTile(int player, int n) const;

    // The panels that show, by name, in hierarchy order (for a stuck report).
    std::vector<std::string> ShownPanels() const;

private:
    struct EntryRefs {
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::Image> cross;
        engine::Ref<engine::GameObject> assistant;
        engine::Ref<engine::Text> name;
    };
    struct TileRefs {
        engine::Ref<guessing::fichaAtributos> face;
        engine::Ref<guessing::fichaMover> mover;
    };
    // A button the bot checks every frame (the computer's turn), found once per match.
    struct ButtonRef {
        GuessPanel panel;
        std::string path;
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::Button> button;
    };
    engine::GameObject* ActiveBoard(std::string_view name) const;

    engine::World& world_;
    engine::Ref<engine::GameObject> canvas_;
    std::array<engine::Ref<engine::GameObject>, kGuessPanelCount> panels_;
    engine::Ref<engine::GameObject> arrows_[2];
    engine::Ref<engine::Text> remaining_[2];
    std::array<EntryRefs, kTiles> entries_;
    std::array<TileRefs, kTiles> tiles_[2];
    mutable std::vector<ButtonRef> buttons_;
};

}  // namespace app::autoplay
