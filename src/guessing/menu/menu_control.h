#pragma once
// menuControl: the guessing game's front door, the scene "menu". The player chooses one or two players, a
// character board and each player's board colour, buys locked boards (100 coins) and colours (20 coins) or
// unlocks one by a rewarded video, earns 20 coins per coins video, opens the gifts panel, switches music
// and effects, opens the language and help panels, sees the games-service buttons while signed in, is asked
// once for a store rating, and starts a match in "room1". Everything it keeps lives in the preference keys
// of claves.h; its texts come from the text table (Diccionario).
//
// Start. When the menu becomes active (OnEnable) it writes "LANGUAGE" = "ES" and reports host code 1. Before
// its first frame it writes "REWARD_STATUS" = 0, creates the missing keys (COINS, P1C, P2C, BOARD, BOARD_0,
// HISTORY_COINS with the value of COINS, the fourteen colour keys), writes INSTALLDATE on the very first run
// (and only on a later run schedules the rate check 2 s on), loads the pickers from "P1C" / "P2C" / "BOARD"
// (out-of-range values read as the nearest colour and as board 0), creates MUSIC / SFX, writes
// "WHOSTARTS" = 0, draws the controls, applies the music switch, and starts its three routines: the coin
// label ("x" and COINS, at once and every 2.5 s), the gift alert (at once and every 2.5 s) and the sign-in
// watch (every second: the leaderboard and achievement buttons show exactly while signed in).
//
// Purchases. A colour or board that is already owned costs nothing (the call does nothing). With fewer coins
// than the price nothing is bought: the video offer `panel` opens (host code 9), set to unlock what was
// tried (a colour for BuyColor, a board for BuyBoard; ChangeType / ChangeType1 set it as well). Click()
// asks for the video; only a video watched to the end unlocks, without charging.
//
// Rewarded videos. The host has one reward receiver; every request here takes it over, bound to this menu.
// Only the latest request is answered, once: a repeated completion report or one that arrives after the
// menu has gone pays nothing.
//
// Wall clock. The gift alert, the rate prompt and INSTALLDATE read the engine's wall clock (World::clock),
// never the machine's. A moment text that does not read back (claves::ReadMoment) counts as not ready: the
// alert stays off and the rate prompt does not show.
//
// Host state codes: 1 menu shown, 2 match starts, 4 player count chosen, 6 language panel, 9 too few coins
// (video offer), 10 help panel.

#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class FieldList;
class GameObject;
class Text;
}  // namespace engine

namespace guessing {

class menuControl : public engine::Component {
    ENGINE_COMPONENT(menuControl)
public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    using TextRef = engine::Ref<engine::Text>;

    // The log lines of the games-service buttons while signed out, and of the coins video.
    static constexpr std::string_view kLeaderboardSignedOut = "Cannot show leaderboard: not authenticated";
    static constexpr std::string_view kAchievementsSignedOut = "Cannot show achievements: not authenticated";
    static constexpr std::string_view kRequestRewardedLog = "RequestRewarded";
    // The game's own store page, opened by a five-star rating.
    static constexpr std::string_view kStorePage = "market://details?id=com.Tarn.Quorvo";
    // The six flags of the language panel, below its child "Panel".
    static constexpr std::string_view kFlagCodes[6] = {"EN", "ES", "FR", "DE", "IT", "PT"};

    // --- Panels ---------------------------------------------------------------------------------------
    ObjectRef panelConfirmExit;  // quit confirmation: "Panel/text"
    ObjectRef panelLanguages;    // "Panel" with one flag image per code of kFlagCodes
    ObjectRef panelRating;       // "Panel/text" and the five star buttons
    ObjectRef panelGifts;        // the gifts panel (giftsController)
    ObjectRef panelLoading;
    ObjectRef panelConfig;    // board and colour choice, with the start button
    ObjectRef panelRewarded;  // shown after a coins video
    ObjectRef panel;          // the video offer shown when coins are short
    ObjectRef helpPanel;

    // --- Buttons and pictures -------------------------------------------------------------------------
    ObjectRef buttonMusic;     // "isOff" shows while "MUSIC" is 0
    ObjectRef buttonSfx;       // "isOff" shows while "SFX" is 0
    ObjectRef buttonLanguage;  // "flag": the picture "R904/flags/<LANGUAGE>"
    ObjectRef startGameButton;
    ObjectRef achievementsButton;
    ObjectRef ladderButton;  // leaderboards
    ObjectRef giftIcon;      // "alert" shows while a gift is ready

    // --- Colour and board choice ----------------------------------------------------------------------
    ObjectRef P1Color;  // images tinted with the chosen colours
    ObjectRef P2Color;
    ObjectRef P1ColorLocked;  // shown while the chosen colour is not owned
    ObjectRef P2ColorLocked;
    ObjectRef BoardLocked;  // shown while the chosen board is not owned
    ObjectRef BoardChar1;   // four sample pictures of the chosen board
    ObjectRef BoardChar2;
    ObjectRef BoardChar3;
    ObjectRef BoardChar4;
    // Character pictures (sprite resource paths), four per board: board b uses entries 4b to 4b + 3.
    std::vector<std::string> charsMats;

    // --- Labels ---------------------------------------------------------------------------------------
    TextRef userCoins;
    TextRef C_OnePlayer;
    TextRef C_TwoPlayer;
    TextRef C_ChangeLanguage;
    TextRef C_ExitGame;
    TextRef C_ColorP1;
    TextRef C_ColorP2;
    TextRef C_BoardTitle;
    TextRef C_StartGame;

    // --- Sounds and prices ----------------------------------------------------------------------------
    engine::AudioClipRef SoundClick;
    engine::AudioClipRef SoundBuy;
    int boardColorPrice = 20;
    int charactersBoardPrice = 100;

    // --- Working values -------------------------------------------------------------------------------
    int P1ColorIdx = 0;  // 0..13
    int P2ColorIdx = 0;
    int boardIdx = 0;  // 0..2
    int nPlayers = 1;
    int nIndex = 0;               // colour of the last colour purchase attempt
    bool chooseType = true;       // what the video offer unlocks: true a colour, false a board
    std::string initialLanguage;  // "LANGUAGE" when the language panel was opened

    // --- Players and start ----------------------------------------------------------------------------
    void SetGamePlayers(int players);
    void ShowPanelConfig();
    // Writes "PLAYERS" and loads "room1".
    void initGame();
    // The start button can be pressed only while both chosen colours and the chosen board are owned.
    void EvaluateIfCanStart();

    // --- Pickers (step -1, +1, or 0 to refresh) -------------------------------------------------------
    void ChangeBoard(int step);
    void Player1ChangeColor(int step);
    void Player2ChangeColor(int step);

    // --- Purchases and videos -------------------------------------------------------------------------
    void BuyColorP1();
    void BuyColorP2();
    void BuyColor(int index);
    void BuyBoard();
    void ChangeType();   // the offer unlocks a board
    void ChangeType1();  // the offer unlocks a colour
    void Click();        // accepts the video offer
    void ColseChooseYNReward();
    void RequestRewarded();  // the coins video

    // --- Panels and options ---------------------------------------------------------------------------
    void ShowLanguagePanel();
    void RefreshLanguageFlags();
    void DrawControls();
    void ShowPanelGifts();
    void ShowHelpPanel();
    void HideHelpPanel();
    void RateConfirm(int rating);
    void ShowLeaderboards();
    void ShowAchievements();
    void ExitGame();
    void cancelExitGame();
    // The switches of the music and effects buttons (options), redrawn.
    void TurnOnOffMusic();
    void TurnOnOffSfx();

    // The rate check, run 2 s after a start on which INSTALLDATE already existed.
    void RateDelayed();
    // Whether a gift is ready now: the chest's moment has come, or five games are done.
    bool GiftReady() const;

    void Fields(engine::FieldList& f) override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    enum class PendingVideo { None, Unlock, Coins };

    void PlayClip(const engine::AudioClipRef& clip);
    void AskForVideo(PendingVideo what);
    void OnVideoWatched();
    void Unlock();
    engine::Routine CoinLabel();
    engine::Routine GiftAlert();
    engine::Routine SignInWatch();
    engine::Routine RewardCheck();
    void RefreshColour(int player);
    void CreateMissingKeys();

    PendingVideo pendingVideo_ = PendingVideo::None;
};

}  // namespace guessing
