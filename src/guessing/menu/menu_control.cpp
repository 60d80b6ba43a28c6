/*
 * Drives the menu from the preference store: button methods write a key, then redraw from what is
 * stored, so the store is the state shared by pickers, purchases, routines and option switches.
 * Start must create the missing keys and load the saved picks before anything is drawn. A picker
 * call wraps the index, saves it, refreshes the lock marks and then decides whether the start
 * button works; purchases and unlocks reuse the same path with step 0. Video requests go through
 * AskForVideo, and OnVideoWatched sends the answer either to Unlock or to RewardCheck.
 */
#include "guessing/menu/menu_control.h"

#include <chrono>
#include <string>

#include "guessing/match/diccionario.h"
#include "guessing/menu/claves.h"
#include "guessing/menu/options.h"
#include "platform/clock/wall_clock.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/prefs/pref_counter.h"
#include "platform/prefs/pref_store.h"
#include "platform/screen/screen_system.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace guessing {

namespace {

constexpr int kGrantCoinsVideo = 20;
// Shared by CoinLabel and GiftAlert, so a change here alters both refresh rates.
constexpr float kLabelPeriod = 2.5f;
constexpr float kRateDelay = 2;
// Compared with GAMES_DONE in GiftReady. It has to match the count at which the gifts panel lets
// the roulette start, or the alert and the panel would disagree.
constexpr int kGamesForRoulette = 5;

// Gives null both for an unset parent and for a path that is not found. ShowObject and SetAlpha
// accept that null, so callers can pass the result straight on.
engine::GameObject* ChildOf(const engine::Ref<engine::GameObject>& parent, std::string_view path) {
    if (!parent) return nullptr;
    engine::Transform* t = parent->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

void Show(const engine::Ref<engine::GameObject>& object, bool show) {
    if (object) object->SetActive(show);
}

// The raw pointer twin of Show, for children found through ChildOf.
void ShowObject(engine::GameObject* object, bool show) {
    if (object) object->SetActive(show);
}

// An unset reference counts as hidden. EvaluateIfCanStart therefore treats a missing lock mark as
// "owned".
bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeSelf();
}

void Toggle(const engine::Ref<engine::GameObject>& object) {
    if (object) object->SetActive(!object->activeSelf());
}

void SetLabel(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

// Keeps the colour, changes the opacity.
void SetAlpha(engine::GameObject* object, float alpha) {
    auto* image = object ? object->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    engine::Color c = image->color();
    c.a = alpha;
    image->SetColor(c);
}

// A step through 0..count-1 that wraps at both ends.
int Wrap(int index, int step, int count) {
    // With count 14, index 13 and step 1 give 14, which becomes 0; index 0 and step -1 give 13. An
    // overshoot lands on the far end and is not carried over: 13 with step 2 also gives 0, not 1.
    // Step 0 returns an index in range unchanged, which is how the pickers are refreshed.
    const int next = index + step;
    if (next < 0) return count - 1;
    if (next > count - 1) return 0;
    return next;
}

}  // namespace

// --- Reflection and lifecycle ---------------------------------------------------------------------------

void menuControl::Fields(engine::FieldList& f) {
    // The base class adds its own fields first. The working values are registered too, but
    // pendingVideo_ is not.
    Component::Fields(f);
    f.Add("panelConfirmExit", panelConfirmExit);
    f.Add("panelLanguages", panelLanguages);
    f.Add("panelRating", panelRating);
    f.Add("panelGifts", panelGifts);
    f.Add("panelLoading", panelLoading);
    f.Add("panelConfig", panelConfig);
    f.Add("panelRewarded", panelRewarded);
    f.Add("panel", panel);
    f.Add("helpPanel", helpPanel);
    f.Add("buttonMusic", buttonMusic);
    f.Add("buttonSfx", buttonSfx);
    f.Add("buttonLanguage", buttonLanguage);
    f.Add("startGameButton", startGameButton);
    f.Add("achievementsButton", achievementsButton);
    f.Add("ladderButton", ladderButton);
    f.Add("giftIcon", giftIcon);
    f.Add("P1Color", P1Color);
    f.Add("P2Color", P2Color);
    f.Add("P1ColorLocked", P1ColorLocked);
    f.Add("P2ColorLocked", P2ColorLocked);
    f.Add("BoardLocked", BoardLocked);
    f.Add("BoardChar1", BoardChar1);
    f.Add("BoardChar2", BoardChar2);
    f.Add("BoardChar3", BoardChar3);
    f.Add("BoardChar4", BoardChar4);
    f.Add("charsMats", charsMats);
    f.Add("userCoins", userCoins);
    f.Add("C_OnePlayer", C_OnePlayer);
    f.Add("C_TwoPlayer", C_TwoPlayer);
    f.Add("C_ChangeLanguage", C_ChangeLanguage);
    f.Add("C_ExitGame", C_ExitGame);
    f.Add("C_ColorP1", C_ColorP1);
    f.Add("C_ColorP2", C_ColorP2);
    f.Add("C_BoardTitle", C_BoardTitle);
    f.Add("C_StartGame", C_StartGame);
    f.Add("SoundClick", SoundClick);
    f.Add("SoundBuy", SoundBuy);
    f.Add("boardColorPrice", boardColorPrice);
    f.Add("charactersBoardPrice", charactersBoardPrice);
    f.Add("P1ColorIdx", P1ColorIdx);
    f.Add("P2ColorIdx", P2ColorIdx);
    f.Add("boardIdx", boardIdx);
    f.Add("nPlayers", nPlayers);
    f.Add("nIndex", nIndex);
    f.Add("chooseType", chooseType);
    f.Add("initialLanguage", initialLanguage);
}

void menuControl::OnEnable() {
    world().prefs().SetString(claves::kLanguage.name, claves::kLanguage.creado);
    world().host().Call("changeState", {1});
}

void menuControl::Start() {
    engine::World& w = world();
    engine::PrefStore& prefs = w.prefs();
    // Clears a status of 1 left by an earlier coins video, since RewardCheck does not reset it
    // after paying.
    prefs.SetInt(claves::kRewardStatus.name, 0);
    CreateMissingKeys();
    // An existing install date marks a later run. CreateMissingKeys leaves that key alone, so the
    // order of the two steps does not spoil this test.
    if (prefs.HasKey(claves::kInstallDate.name))
        Invoke("RateDelayed", kRateDelay, [this] { RateDelayed(); });
    else
        claves::WriteMoment(prefs, claves::kInstallDate, w.clock().UtcNow());
    // The saved picks must be loaded before the two colour calls below: those write the index back
    // to the store, so running them with the initial 0 would overwrite the player's choice. It
    // also means that a stored value out of range is replaced by the corrected one.
    P1ColorIdx = claves::ReadP1C(prefs);
    P2ColorIdx = claves::ReadP2C(prefs);
    boardIdx = claves::ReadBoard(prefs);
    Player1ChangeColor(0);
    Player2ChangeColor(0);
    claves::CreateIfMissing(prefs, claves::kMusic);
    claves::CreateIfMissing(prefs, claves::kSfx);
    prefs.SetInt(claves::kWhoStarts.name, 0);
    // Comes after MUSIC and SFX are created, because it reads both to draw the "isOff" marks.
    DrawControls();
    options::LoadMusicStatus(w);
    StartRoutine(GiftAlert());
    StartRoutine(CoinLabel());
    // Both buttons stay hidden until SignInWatch makes its first check, one second after it
    // starts.
    Show(achievementsButton, false);
    Show(ladderButton, false);
    StartRoutine(SignInWatch());
}

// A key is written only when it is absent, so coins, picks and purchases survive later starts.
// Board 0 is the only board given an ownership key here; those of the other boards are written by
// BuyBoard or Unlock.
void menuControl::CreateMissingKeys() {
    engine::PrefStore& prefs = world().prefs();
    claves::CreateIfMissing(prefs, claves::kCoins);
    claves::CreateIfMissing(prefs, claves::kP1C);
    claves::CreateIfMissing(prefs, claves::kP2C);
    claves::CreateIfMissing(prefs, claves::kBoard);
    if (!prefs.HasKey(claves::BoardOwnedKey(0)))
        prefs.SetInt(claves::BoardOwnedKey(0), claves::BoardOwnedCreado(0));
    // Created after COINS, with its value: a first run starts both at 0.
    if (!prefs.HasKey(claves::kHistoryCoins.name))
        prefs.SetInt(claves::kHistoryCoins.name, prefs.GetInt(claves::kCoins.name));
    for (int c = 0; c < claves::kNumBoardColors; ++c)
        if (!prefs.HasKey(claves::BoardColorKey(c)))
            prefs.SetInt(claves::BoardColorKey(c), claves::BoardColorCreado(c));
}

// The back key closes an open language panel first and leaves the exit confirmation alone.
// ShowLanguagePanel plays the click itself, so that branch returns before the PlayClip below.
// Otherwise the key opens or closes the confirmation.
void menuControl::Update() {
    const auto* input = world().FindSystem<engine::Input>();
    if (!input || !input->GetKeyDown(engine::Key::Back)) return;
    if (Shown(panelLanguages)) {
        ShowLanguagePanel();
        return;
    }
    PlayClip(SoundClick);
    Toggle(panelConfirmExit);
}

// --- Players and start ----------------------------------------------------------------------------------

void menuControl::SetGamePlayers(int players) {
    world().host().Call("changeState", {4});
    // Kept only in this object for now; initGame writes it to the store.
    nPlayers = players;
}

void menuControl::ShowPanelConfig() {
    PlayClip(SoundClick);
    Toggle(panelConfig);
    // At this point the lock marks may still be those of an earlier drawing. The three step 0
    // calls below redraw them and evaluate again, so the last of them settles the button.
    EvaluateIfCanStart();
    Player1ChangeColor(0);
    Player2ChangeColor(0);
    ChangeBoard(0);
}

void menuControl::initGame() {
    Show(panelLoading, true);
    PlayClip(SoundClick);
    // The player count lives in a member of this menu, so it is stored before the scene that
    // replaces the menu is loaded.
    world().prefs().SetInt(claves::kPlayers.name, nPlayers);
    world().LoadScene("room1");
    world().host().Call("changeState", {2});
}

void menuControl::EvaluateIfCanStart() {
    if (!startGameButton) return;
    auto* button = startGameButton->GetComponent<engine::Button>();
    if (!button) return;
    // Looks at the lock marks, not at the ownership keys. Whoever changes a pick or an owned state
    // must update the marks first and call this afterwards, as the pickers do.
    button->SetInteractable(!Shown(P1ColorLocked) && !Shown(P2ColorLocked) && !Shown(BoardLocked));
}

// --- Pickers --------------------------------------------------------------------------------------------

void menuControl::ChangeBoard(int step) {
    PlayClip(SoundClick);
    engine::PrefStore& prefs = world().prefs();
    boardIdx = Wrap(boardIdx, step, claves::kNumBoards);
    // The pick is saved even when the board is locked; the lock only keeps the start button from
    // being pressed.
    prefs.SetInt(claves::kBoard.name, boardIdx);
    const ObjectRef* samples[4] = {&BoardChar1, &BoardChar2, &BoardChar3, &BoardChar4};
    for (size_t i = 0; i < 4; ++i) {
        // Board 2 uses entries 4 * 2 + 0 to 4 * 2 + 3, that is 8 to 11. If charsMats is too short
        // or a sample is unset, that picture is skipped and the others are still drawn.
        const size_t entry = static_cast<size_t>(4 * boardIdx) + i;
        if (entry >= charsMats.size() || !*samples[i]) continue;
        if (auto* image = (*samples[i])->GetComponent<engine::Image>()) image->SetSprite(charsMats[entry]);
    }
    Show(BoardLocked, prefs.GetInt(claves::BoardOwnedKey(boardIdx)) == 0);
    EvaluateIfCanStart();
}

void menuControl::Player1ChangeColor(int step) {
    PlayClip(SoundClick);
    P1ColorIdx = Wrap(P1ColorIdx, step, claves::kNumBoardColors);
    world().prefs().SetInt(claves::kP1C.name, P1ColorIdx);
    // Both players are redrawn because ownership belongs to the colour, not to the player: when
    // both have picked the same locked colour, buying it once must clear both marks.
    RefreshColour(1);
    RefreshColour(2);
    EvaluateIfCanStart();
}

void menuControl::Player2ChangeColor(int step) {
    PlayClip(SoundClick);
    P2ColorIdx = Wrap(P2ColorIdx, step, claves::kNumBoardColors);
    world().prefs().SetInt(claves::kP2C.name, P2ColorIdx);
    RefreshColour(1);
    RefreshColour(2);
    EvaluateIfCanStart();
}

// Any number other than 1 is treated as player 2. The picture takes the colour even while it is
// locked, so the player can see what is for sale.
void menuControl::RefreshColour(int player) {
    const int index = player == 1 ? P1ColorIdx : P2ColorIdx;
    const ObjectRef& picture = player == 1 ? P1Color : P2Color;
    if (picture)
        if (auto* image = picture->GetComponent<engine::Image>())
            image->SetColor(options::BoardColors(index));
    Show(player == 1 ? P1ColorLocked : P2ColorLocked,
         world().prefs().GetInt(claves::BoardColorKey(index)) == 0);
}

// --- Purchases and videos -------------------------------------------------------------------------------

void menuControl::BuyColorP1() {
    BuyColor(P1ColorIdx);
}

void menuControl::BuyColorP2() {
    BuyColor(P2ColorIdx);
}

void menuControl::BuyColor(int index) {
    engine::PrefStore& prefs = world().prefs();
    if (index < 0 || index >= claves::kNumBoardColors) return;
    // Noted before the ownership and price checks, because the offer opened for lack of coins
    // relies on them: Unlock later reads chooseType and nIndex to know which colour to give.
    nIndex = index;
    chooseType = true;
    // Something already owned is not sold again.
    if (prefs.GetInt(claves::BoardColorKey(index)) == 1) return;
    const int coins = prefs.GetInt(claves::kCoins.name);
    // Having exactly the price is enough: at a price of 20, a balance of 20 buys and leaves 0,
    // while 19 opens the video offer and changes no coins.
    if (coins < boardColorPrice) {
        Show(panel, true);
        world().host().Call("changeState", {9});
        return;
    }
    PlayClip(SoundBuy);
    // Only COINS goes down. HISTORY_COINS is left as it is, so it keeps counting coins received,
    // not coins held.
    prefs.SetInt(claves::kCoins.name, coins - boardColorPrice);
    prefs.SetInt(claves::BoardColorKey(index), 1);
    Player1ChangeColor(0);
    Player2ChangeColor(0);
}

void menuControl::BuyBoard() {
    engine::PrefStore& prefs = world().prefs();
    // Marks the offer as one for a board. No index is noted, unlike for a colour: Unlock uses the
    // board selected at the time the video ends.
    chooseType = false;
    if (prefs.GetInt(claves::BoardOwnedKey(boardIdx)) == 1) return;
    const int coins = prefs.GetInt(claves::kCoins.name);
    if (coins < charactersBoardPrice) {
        Show(panel, true);
        world().host().Call("changeState", {9});
        return;
    }
    PlayClip(SoundBuy);
    prefs.SetInt(claves::kCoins.name, coins - charactersBoardPrice);
    prefs.SetInt(claves::BoardOwnedKey(boardIdx), 1);
    // Step 0 keeps the board, hides its lock mark now that the key is 1, and evaluates the start
    // button again.
    ChangeBoard(0);
}

void menuControl::ChangeType() {
    chooseType = false;
}

void menuControl::ChangeType1() {
    chooseType = true;
}

void menuControl::Click() {
    AskForVideo(PendingVideo::Unlock);
}

void menuControl::ColseChooseYNReward() {
    Show(panel, false);
}

void menuControl::RequestRewarded() {
    world().log().Info(kRequestRewardedLog);
    // RewardCheck pays only when this type is 2, so it is written before the video is asked for.
    world().prefs().SetInt(claves::kRewardType.name, 2);
    AskForVideo(PendingVideo::Coins);
}

void menuControl::AskForVideo(PendingVideo what) {
    engine::World& w = world();
    // Set before the host is called, so that an answer arriving during that call already finds its
    // request. A newer request replaces an older one that has not been answered.
    pendingVideo_ = what;
    // The answer may come after the menu has gone; bound to this menu it then does nothing.
    engine::OwnedCallback<> done([this] { OnVideoWatched(); }, this);
    w.host().SetRewardReceiver([done] { done(); });
    w.host().Call("openVideo");
}

void menuControl::OnVideoWatched() {
    // Copied first because the member is cleared before the reward is given. A report that finds
    // None matches neither branch below.
    const PendingVideo what = pendingVideo_;
    // One answer per request: a repeated completion report grants nothing.
    pendingVideo_ = PendingVideo::None;
    if (what == PendingVideo::Unlock) {
        Unlock();
    } else if (what == PendingVideo::Coins) {
        world().prefs().SetInt(claves::kRewardStatus.name, 1);
        StartRoutine(RewardCheck());
    }
}

// Reached only through a watched video, so no coins are checked or taken. The ownership key is
// written first; the three step 0 calls then redraw the marks from it, and the last one leaves the
// start button in its final state.
void menuControl::Unlock() {
    engine::PrefStore& prefs = world().prefs();
    world().log().Infof("chooseType {}", chooseType ? "True" : "False");
    PlayClip(SoundBuy);
    if (chooseType)
        prefs.SetInt(claves::BoardColorKey(nIndex), 1);
    else
        prefs.SetInt(claves::BoardOwnedKey(boardIdx), 1);
    Player1ChangeColor(0);
    Player2ChangeColor(0);
    ChangeBoard(0);
    Show(panel, false);
}

// Polls every half second while the status is -1. When started from OnVideoWatched the status has
// just been set to 1, so the loop is passed at once. Both coin counters then get the same amount:
// a balance of 15 becomes 35.
engine::Routine menuControl::RewardCheck() {
    engine::PrefStore& prefs = world().prefs();
    while (prefs.GetInt(claves::kRewardStatus.name) == -1) co_await engine::Wait::RealSeconds(0.5f);
    if (prefs.GetInt(claves::kRewardStatus.name) == 1 && prefs.GetInt(claves::kRewardType.name) == 2) {
        engine::AddSaturating(prefs, claves::kCoins.name, kGrantCoinsVideo);
        engine::AddSaturating(prefs, claves::kHistoryCoins.name, kGrantCoinsVideo);
    }
    Show(panelRewarded, true);
}

// --- Routines -------------------------------------------------------------------------------------------

engine::Routine menuControl::CoinLabel() {
    // Nothing notifies the label of a change. It reads the store again each round, so a purchase
    // or a prize can take up to 2.5 s to appear.
    for (;;) {
        SetLabel(userCoins, "x" + std::to_string(world().prefs().GetInt(claves::kCoins.name)));
        co_await engine::Wait::Seconds(kLabelPeriod);
    }
}

bool menuControl::GiftReady() const {
    const engine::PrefStore& prefs = world().prefs();
    if (prefs.GetInt(claves::kGamesDone.name) >= kGamesForRoulette) return true;
    const std::optional<engine::UtcTime> next = claves::ReadMoment(prefs, claves::kNextChest);
    // An empty moment makes the whole test false before it is dereferenced. The moment itself
    // already counts: a chest due at 12:00:00 is ready at 12:00:00.
    return next && *next <= world().clock().UtcNow();
}

engine::Routine menuControl::GiftAlert() {
    for (;;) {
        // The child is looked up on each round, and a gift icon without an "alert" child is simply
        // skipped.
        ShowObject(ChildOf(giftIcon, "alert"), GiftReady());
        co_await engine::Wait::Seconds(kLabelPeriod);
    }
}

engine::Routine menuControl::SignInWatch() {
    for (;;) {
        // The wait comes first, so the first check is a second late. The extra frame at the end
        // makes each round slightly longer than one second.
        co_await engine::Wait::Seconds(1);
        const bool signedIn = world().gamesService().IsSignedIn();
        Show(achievementsButton, signedIn);
        Show(ladderButton, signedIn);
        co_await engine::Wait::NextFrame();
    }
}

// --- Panels and options ---------------------------------------------------------------------------------

void menuControl::DrawControls() {
    PlayClip(SoundClick);
    const engine::PrefStore& prefs = world().prefs();
    // The marks follow the stored switches, where 0 means off, and no copy is kept in this class.
    ShowObject(ChildOf(buttonMusic, "isOff"), prefs.GetInt(claves::kMusic.name) == 0);
    ShowObject(ChildOf(buttonSfx, "isOff"), prefs.GetInt(claves::kSfx.name) == 0);
    if (engine::GameObject* flag = ChildOf(buttonLanguage, "flag"))
        if (auto* image = flag->GetComponent<engine::Image>())
            image->SetSprite("R904/flags/" + prefs.GetString(claves::kLanguage.name));
    using D = Diccionario;
    SetLabel(C_ChangeLanguage, D::ChangeLanguage(prefs));
    SetLabel(C_OnePlayer, D::Button1Player(prefs));
    SetLabel(C_TwoPlayer, D::Button2Player(prefs));
    SetLabel(C_ExitGame, D::OptionsExitGame(prefs));
    SetLabel(C_ColorP1, D::ColorPlayer(prefs, 1));
    SetLabel(C_ColorP2, D::ColorPlayer(prefs, 2));
    SetLabel(C_BoardTitle, D::BoardTitle(prefs));
    SetLabel(C_StartGame, D::StartGameMenu(prefs));
}

void menuControl::TurnOnOffMusic() {
    // The switch has to change first, since DrawControls draws whatever is stored when it runs.
    options::TurnOnOffMusic(world());
    DrawControls();
}

void menuControl::TurnOnOffSfx() {
    options::TurnOnOffSfx(world());
    DrawControls();
}

void menuControl::ShowPanelGifts() {
    PlayClip(SoundClick);
    // One call both opens and closes the gifts panel, depending on whether it is active.
    Toggle(panelGifts);
}

void menuControl::ShowLanguagePanel() {
    PlayClip(SoundClick);
    engine::World& w = world();
    if (Shown(panelLanguages)) {
        // The scene is loaded again only if the language differs from the one noted on opening:
        // opened with "ES" and closed with "FR" reloads, closed with "ES" just hides the panel.
        if (w.prefs().GetString(claves::kLanguage.name) != initialLanguage)
            if (const engine::Scene* scene = w.activeScene()) w.LoadScene(scene->name());
        Show(panelLanguages, false);
        return;
    }
    // Must be noted at opening, before a flag can be chosen, or the comparison on closing would
    // have nothing to compare with.
    initialLanguage = w.prefs().GetString(claves::kLanguage.name);
    w.host().Call("changeState", {6});
    Show(panelLanguages, true);
    RefreshLanguageFlags();
}

void menuControl::RefreshLanguageFlags() {
    engine::GameObject* flags = ChildOf(panelLanguages, "Panel");
    if (!flags) return;
    const std::string current = world().prefs().GetString(claves::kLanguage.name);
    // The flag objects are named by their codes, so the code serves as the search path. The
    // current language gets full opacity and the others 0.3; a code without an object is skipped,
    // and a stored language outside the list dims them all.
    for (std::string_view code : kFlagCodes)
        if (engine::Transform* flag = flags->transform().Find(code))
            SetAlpha(&flag->gameObject(), code == current ? 1.0f : 0.3f);
}

void menuControl::ShowHelpPanel() {
    world().host().Call("changeState", {10});
    Show(helpPanel, true);
}

void menuControl::HideHelpPanel() {
    Show(helpPanel, false);
}

void menuControl::RateDelayed() {
    engine::World& w = world();
    const engine::PrefStore& prefs = w.prefs();
    // Tests that the key exists, not its value, so any score given once ends the prompts.
    if (prefs.HasKey(claves::kRateScore.name)) return;
    // An install date that does not read back counts as not yet a day old.
    const std::optional<engine::UtcTime> installed = claves::ReadMoment(prefs, claves::kInstallDate);
    // Exactly 24 hours is enough, because only a shorter time returns: 23 h 59 min stops here, 24
    // h goes on.
    if (!installed || w.clock().UtcNow() - *installed < std::chrono::hours(24)) return;
    if (engine::ScreenSystem::Of(w).internetReachability() == engine::NetworkReachability::NotReachable)
        return;
    if (engine::GameObject* text = ChildOf(panelRating, "Panel/text"))
        if (auto* label = text->GetComponent<engine::Text>()) label->SetText(Diccionario::RatingText(prefs));
    // The language and exit panels are closed so that neither is open together with the rating
    // prompt.
    Show(panelLanguages, false);
    Show(panelConfirmExit, false);
    Show(panelRating, true);
}

void menuControl::RateConfirm(int rating) {
    // Stored for every score, which is what stops RateDelayed on later starts. Only a 5 goes on to
    // the store page.
    world().prefs().SetInt(claves::kRateScore.name, rating);
    Show(panelRating, false);
    if (rating == 5) world().storeLinks().Open(kStorePage);
}

void menuControl::ShowLeaderboards() {
    engine::GamesService& service = world().gamesService();
    // Asked again at the press: SignInWatch updates the buttons only about once a second, so one
    // may still be visible just after a sign-out.
    if (service.IsSignedIn())
        service.ShowLeaderboards();
    else
        world().log().Info(kLeaderboardSignedOut);
}

void menuControl::ShowAchievements() {
    engine::GamesService& service = world().gamesService();
    if (service.IsSignedIn())
        service.ShowAchievements();
    else
        world().log().Info(kAchievementsSignedOut);
}

void menuControl::ExitGame() {
    world().host().Quit();
}

void menuControl::cancelExitGame() {
    PlayClip(SoundClick);
    Show(panelConfirmExit, false);
}

void menuControl::PlayClip(const engine::AudioClipRef& clip) {
    // An unset clip is skipped here, which lets callers pass their sound fields without a check.
    if (clip) options::PlayClip(world(), clip);
}

}  // namespace guessing
