// The menu scene: the logic object and one screen-space canvas (portrait, 1080 x 1920 reference pixels).
// Children are drawn in creation order, so the always-shown controls come first and the panels after them,
// each full-screen panel with a background that takes the taps: only the topmost panel's buttons can be
// pressed. The video offer opens over the board and colour choice, so it comes after it.

#include "scenes/menu/menu_scene.h"

#include <array>
#include <string>

#include "guessing/match/tablero.h"
#include "guessing/menu/claves.h"
#include "guessing/menu/menu_control.h"
#include "guessing/menu/options.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "scenes/common/guessing_sound_players.h"
#include "platform/ui/canvas.h"
#include "scenes/common/interface_blocks.h"

namespace scenes {

using namespace scenes::blocks;
using guessing::menuControl;

namespace {

// At 0.85 opacity the locked item still shows faintly through the lock.
constexpr Color kLock{0.1f, 0.1f, 0.1f, 0.85f};
constexpr Color kGold{0.95f, 0.75f, 0.2f, 1};
// The tiles of each board shown as samples in the board picker.
constexpr std::array<int, 4> kSampleTiles{1, 7, 13, 19};

engine::AudioClipRef Clip(const char* name, float seconds) {
    return engine::AudioClip::Create(name, seconds);
}

// Builds the menu's controls piece by piece below `root` and stores the objects the menu works on
// in its fields. It holds references only and lives just as long as BuildMenuScene runs, so no
// callback may capture the builder itself; they copy pointers to the components instead.
struct MenuBuilder {
    engine::World& w;
    menuControl& menu;
    guessing::options& opts;
    GameObject& root;

    // Wires a button to an operation of the menu. The action is moved into the callback together
    // with a plain pointer to the menu, and the menu is also named as the callback's target.
    void On(engine::Button& button, std::function<void(menuControl&)> action) {
        menuControl* target = &menu;
        Wire(button, target, [target, action = std::move(action)] { action(*target); });
    }

    // Precondition: the button was made with a caption, as the player and start buttons are. The
    // label is dereferenced without a check.
    engine::Text& Caption(engine::Button& button) {
        engine::Text* label = LabelOf(button);
        return *label;
    }

    // A small "isOff" mark over an option button, shown while that switch is off.
    void OffMark(engine::Button& button) {
        GameObject& off = Picture(w, "isOff", button.gameObject(), {0, 0}, {120, 12}, kNo);
        off.SetActive(false);
    }

    void TopBar() {
        menu.userCoins = &Label(w, "userCoins", root, {-380, 860}, {260, 90}, 52);
        On(MakeButton(w, "coinsVideo", root, {-170, 860}, {140, 90}, kYes),
           [](auto& m) { m.RequestRewarded(); });
        engine::Button& gift = MakeButton(w, "giftIcon", root, {40, 860}, {140, 120}, kGold);
        menu.giftIcon = &gift.gameObject();
        // The mark is a hidden child of the gift icon; the menu gets only the icon, so the mark
        // has to be reached through it by its name.
        Picture(w, "alert", gift.gameObject(), {55, 45}, {36, 36}, kNo).SetActive(false);
        On(gift, [](auto& m) { m.ShowPanelGifts(); });

        engine::Button& music = MakeButton(w, "buttonMusic", root, {210, 860}, {120, 120});
        menu.buttonMusic = &music.gameObject();
        OffMark(music);
        On(music, [](auto& m) { m.TurnOnOffMusic(); });
        engine::Button& sfx = MakeButton(w, "buttonSfx", root, {360, 860}, {120, 120});
        menu.buttonSfx = &sfx.gameObject();
        OffMark(sfx);
        On(sfx, [](auto& m) { m.TurnOnOffSfx(); });

        engine::Button& language = MakeButton(w, "buttonLanguage", root, {-380, 700}, {160, 110});
        menu.buttonLanguage = &language.gameObject();
        Picture(w, "flag", language.gameObject(), {0, 0}, {140, 90});
        On(language, [](auto& m) { m.ShowLanguagePanel(); });
        On(MakeButton(w, "helpButton", root, {380, 700}, {120, 120}), [](auto& m) { m.ShowHelpPanel(); });

        engine::Button& achievements = MakeButton(w, "achievementsButton", root, {-150, 700}, {120, 120});
        menu.achievementsButton = &achievements.gameObject();
        On(achievements, [](auto& m) { m.ShowAchievements(); });
        engine::Button& ladder = MakeButton(w, "ladderButton", root, {150, 700}, {120, 120});
        menu.ladderButton = &ladder.gameObject();
        On(ladder, [](auto& m) { m.ShowLeaderboards(); });
    }

    void PlayerButtons() {
        engine::Button& one =
            MakeButton(w, "onePlayer", root, {0, 250}, {700, 180}, kButton, "C_OnePlayer", 60);
        menu.C_OnePlayer = &Caption(one);
        // The player count is set first, so that ShowPanelConfig already runs with the count this
        // button stands for.
        On(one, [](auto& m) {
            m.SetGamePlayers(1);
            m.ShowPanelConfig();
        });
        engine::Button& two =
            MakeButton(w, "twoPlayer", root, {0, 20}, {700, 180}, kButton, "C_TwoPlayer", 60);
        menu.C_TwoPlayer = &Caption(two);
        On(two, [](auto& m) {
            m.SetGamePlayers(2);
            m.ShowPanelConfig();
        });
    }

    // A picker row: the title, the previous / next arrows and what lies between them.
    void Arrows(GameObject& panel, const std::string& prefix, float y,
                std::function<void(menuControl&, int)> step) {
        // Each button keeps its own copy of `step` and passes the direction, -1 or 1; wrapping at
        // the ends of a list is left to the operation called. The prefix names the pair: "Board"
        // gives "BoardPrev" and "BoardNext".
        On(MakeButton(w, prefix + "Prev", panel, {-400, y}, {140, 140}), [step](auto& m) { step(m, -1); });
        On(MakeButton(w, prefix + "Next", panel, {400, y}, {140, 140}), [step](auto& m) { step(m, 1); });
    }

    // A lock over a picked item that cannot be used yet: tapping it buys the item.
    engine::Button& Lock(std::string name, GameObject& parent, Vec2 size, int price) {
        // The lock is as large as the item and lies on its centre, so while shown it covers the
        // item whole. It starts hidden.
        engine::Button& lock = MakeButton(w, std::move(name), parent, {0, 0}, size, kLock);
        engine::Text& label = Label(w, "price", lock.gameObject(), {0, 0}, size, 52);
        // The price is written once, while building: changing the menu's price field afterwards
        // does not change this text.
        label.SetText(std::to_string(price));
        lock.gameObject().SetActive(false);
        return lock;
    }

    // Lays out one colour row for each player, the board row under them, and then the start and
    // close buttons. The panel is hidden only at the end, when its contents are in place.
    void ConfigPanel() {
        GameObject& config = Panel(w, "panelConfig", root);
        menu.panelConfig = &config;
        // The heights of the two colour rows, player 1 first. Each title stands 140 above its row,
        // at 760 and 400.
        const std::array<float, 2> colourY{620, 260};
        for (int player = 1; player <= 2; ++player) {
            const bool p1 = player == 1;
            // Players count from 1 and the array from 0, hence the subtraction.
            const float y = colourY[static_cast<size_t>(player - 1)];
            engine::Text& title =
                Label(w, p1 ? "C_ColorP1" : "C_ColorP2", config, {0, y + 140}, {900, 90}, 52);
            (p1 ? menu.C_ColorP1 : menu.C_ColorP2) = &title;
            GameObject& colour = Centered(w, p1 ? "P1Color" : "P2Color", config, {0, y}, {500, 160});
            AddImage(colour, kWhite, false);
            (p1 ? menu.P1Color : menu.P2Color) = &colour;
            engine::Button& lock =
                Lock(p1 ? "P1ColorLocked" : "P2ColorLocked", colour, {500, 160}, menu.boardColorPrice);
            (p1 ? menu.P1ColorLocked : menu.P2ColorLocked) = &lock.gameObject();
            // `p1` is captured by value, because the callback runs long after this turn of the
            // loop has ended.
            On(lock, [p1](auto& m) { p1 ? m.BuyColorP1() : m.BuyColorP2(); });
            Arrows(config, p1 ? "P1Color" : "P2Color", y, [p1](menuControl& m, int step) {
                p1 ? m.Player1ChangeColor(step) : m.Player2ChangeColor(step);
            });
        }
        menu.C_BoardTitle = &Label(w, "C_BoardTitle", config, {0, 20}, {900, 90}, 52);
        GameObject& board = Centered(w, "board", config, {0, -160}, {620, 220});
        AddImage(board, kWindow, false);
        // Pointers to the menu's four separate fields, so that one loop can fill them. The samples
        // are centred at x = -225, -75, 75 and 225; at 130 wide they leave gaps of 20 and stay
        // inside the 620 wide board.
        const std::array<menuControl::ObjectRef*, 4> samples{&menu.BoardChar1, &menu.BoardChar2,
                                                             &menu.BoardChar3, &menu.BoardChar4};
        for (size_t i = 0; i < samples.size(); ++i)
            *samples[i] = &Picture(w, "BoardChar" + std::to_string(i + 1), board,
                                   {-225 + 150 * static_cast<float>(i), 0}, {130, 190});
        engine::Button& lock = Lock("BoardLocked", board, {620, 220}, menu.charactersBoardPrice);
        menu.BoardLocked = &lock.gameObject();
        On(lock, [](auto& m) { m.BuyBoard(); });
        Arrows(config, "Board", -160, [](menuControl& m, int step) { m.ChangeBoard(step); });
        // A flat list with the board as the outer loop: sample k of board b is entry 4 * b + k.
        // Tile 13 is sample 2, so on board 1 it is entry 6. Swapping the loops or changing the
        // number of sample tiles changes this indexing.
        for (int b = 0; b < guessing::claves::kNumBoards; ++b)
            for (int tile : kSampleTiles)
                menu.charsMats.push_back("R904/chars/" + guessing::CFolder(b) + "/Pictures/" +
                                         std::to_string(tile));

        engine::Button& start =
            MakeButton(w, "startGameButton", config, {0, -520}, {600, 170}, kYes, "C_StartGame", 60);
        menu.startGameButton = &start.gameObject();
        menu.C_StartGame = &Caption(start);
        On(start, [](auto& m) { m.initGame(); });
        // Closing uses the same operation that the player buttons use for opening, but without
        // setting the player count.
        On(MakeButton(w, "close", config, {0, -800}, {400, 130}, kNo), [](auto& m) { m.ShowPanelConfig(); });
        config.SetActive(false);
    }

    // A full-screen panel with a window "Panel" holding a text label "text".
    GameObject& Dialog(std::string name, GameObject*& window, float height = 700) {
        // Returns the full-screen panel, which is what gets shown and hidden, and hands back the
        // inner window through `window`, which is where the caller puts its buttons. Their
        // positions are therefore measured from the window's centre.
        GameObject& dialog = Panel(w, std::move(name), root);
        GameObject& inner = Centered(w, "Panel", dialog, {0, 0}, {900, height});
        AddImage(inner, kWindow);
        // The text keeps its distance from the window's top edge whatever the height: y is 200 for
        // a height of 700 and 350 for 1000.
        Label(w, "text", inner, {0, height / 2 - 150}, {820, 220}, 48);
        window = &inner;
        dialog.SetActive(false);
        return dialog;
    }

    void OfferPanels() {
        // One variable serves both dialogs below. The second Dialog call overwrites it, so the
        // first dialog's buttons must be added before that call.
        GameObject* window = nullptr;
        GameObject& offer = Dialog("panel", window);
        menu.panel = &offer;
        On(MakeButton(w, "yes", *window, {-200, -200}, {340, 140}, kYes), [](auto& m) { m.Click(); });
        On(MakeButton(w, "no", *window, {200, -200}, {340, 140}, kNo),
           [](auto& m) { m.ColseChooseYNReward(); });

        GameObject& rewarded = Dialog("panelRewarded", window);
        menu.panelRewarded = &rewarded;
        if (auto* text = window->transform().Find("text"))
            text->gameObject().GetComponent<engine::Text>()->SetText("+20");
        GameObject* panelRewarded = &rewarded;
        // This button hides the panel directly instead of asking the menu, so the panel itself is
        // the callback's target.
        Wire(MakeButton(w, "ok", *window, {0, -200}, {340, 140}, kYes), panelRewarded,
             [panelRewarded] { panelRewarded->SetActive(false); });

        // The whole help screen is one button, so a tap anywhere on it closes it.
        engine::Button& help = MakeButton(w, "helpPanel", root, {0, 0}, {1080, 1920}, kWindow);
        blocks::Rt(help.gameObject()).SetAnchorMin({0, 0});
        blocks::Rt(help.gameObject()).SetAnchorMax({1, 1});
        // Once the anchors span the parent, the size counts as an addition to the parent's.
        // Without this reset the panel would be larger than the canvas by the 1080 x 1920 given
        // above.
        blocks::Rt(help.gameObject()).SetSizeDelta({0, 0});
        menu.helpPanel = &help.gameObject();
        On(help, [](auto& m) { m.HideHelpPanel(); });
        help.gameObject().SetActive(false);
    }

    void LanguagePanel() {
        GameObject* window = nullptr;
        GameObject& languages = Dialog("panelLanguages", window, 1000);
        menu.panelLanguages = &languages;
        GameObject& title = window->transform().Find("text")->gameObject();
        // The label is looked up under the name Dialog gave it and renamed afterwards; from here
        // on a search for "text" in this window no longer finds it.
        title.SetName("C_ChangeLanguage");
        menu.C_ChangeLanguage = title.GetComponent<engine::Text>();
        // Picking a flag needs both the options and the menu, so it is wired directly: On would
        // pass the menu alone.
        guessing::options* o = &opts;
        menuControl* m = &menu;
        for (size_t i = 0; i < std::size(menuControl::kFlagCodes); ++i) {
            const std::string code(menuControl::kFlagCodes[i]);
            // Three columns at x = -260, 0 and 260, the first three flags at y = 60 and the rest
            // at -160. Flag 4 has column 4 % 3 = 1 and so stands at (0, -160). The grid has six
            // places; a seventh flag would cover flag 3.
            const Vec2 at{-260 + 260 * static_cast<float>(i % 3), i < 3 ? 60.0f : -160.0f};
            engine::Button& flag = MakeButton(w, code, *window, at, {220, 150}, kWhite);
            // The code serves as the button's name, the picture's file name and the language
            // passed on, so the three have to stay the same string.
            flag.gameObject().GetComponent<engine::Image>()->SetSprite("R904/flags/" + code);
            Wire(flag, m, [o, m, code] {
                // The language changes first, so that the flags are refreshed from the new choice
                // and not from the previous one.
                o->ChangeLanguage(code);
                m->RefreshLanguageFlags();
            });
        }
        On(MakeButton(w, "close", *window, {0, -400}, {400, 130}, kNo),
           [](auto& mc) { mc.ShowLanguagePanel(); });
    }

    void RatingPanel() {
        GameObject* window = nullptr;
        menu.panelRating = &Dialog("panelRating", window);
        // Five stars 160 apart, from x = -320 to 320. Each callback holds its own copy of `star`,
        // so the middle button, at x = 0, reports 3.
        for (int star = 1; star <= 5; ++star)
            On(MakeButton(w, "star" + std::to_string(star), *window, {-320 + 160.0f * (star - 1), -150},
                          {140, 140}, kGold),
               [star](auto& m) { m.RateConfirm(star); });
    }

    void ExitPanel() {
        GameObject* window = nullptr;
        menu.panelConfirmExit = &Dialog("panelConfirmExit", window);
        // The question is the window's own label "text".
        menu.C_ExitGame = window->transform().Find("text")->gameObject().GetComponent<engine::Text>();
        On(MakeButton(w, "yes", *window, {-200, -200}, {340, 140}, kYes), [](auto& m) { m.ExitGame(); });
        On(MakeButton(w, "no", *window, {200, -200}, {340, 140}, kNo), [](auto& m) { m.cancelExitGame(); });
    }

    // An opaque black cover with no button of its own: a tap cannot dismiss it, only code that
    // hides it.
    void LoadingPanel() {
        GameObject& loading = Panel(w, "panelLoading", root, {0, 0, 0, 1});
        menu.panelLoading = &loading;
        loading.SetActive(false);
    }
};

}  // namespace

// Creates the sound players, then the logic object, then the interface. The menu component has to
// exist before the builder, which reads prices from it and fills its fields.
void BuildMenuScene(engine::World& w) {
    scenes::blocks::GuessingSoundPlayers(w, Clip("musicaMenu", 90));

    GameObject& controller = w.CreateObject("MenuController");
    auto& menu = controller.AddComponent<menuControl>();
    auto& opts = controller.AddComponent<guessing::options>();
    menu.SoundClick = Clip("click", 0.1f);
    menu.SoundBuy = Clip("buy", 0.6f);

    // The canvas object gets a RectTransform from the start, since the interface is laid out
    // relative to it.
    GameObject& canvas = w.CreateObjectWith<RectTransform>("Canvas");
    canvas.AddComponent<engine::Canvas>();
    MenuBuilder b{w, menu, opts, canvas};
    // The order of these calls is the drawing order. The promotion box comes before the panels so
    // that they cover it, and the loading panel comes last so that it covers everything else on
    // the canvas.
    b.TopBar();
    b.PlayerButtons();
    menu::BuildPromotionBox(w, canvas);
    b.ConfigPanel();
    menu::BuildGiftsPanel(w, canvas, menu);
    b.OfferPanels();
    b.LanguagePanel();
    b.RatingPanel();
    b.ExitPanel();
    b.LoadingPanel();
}

}  // namespace scenes
