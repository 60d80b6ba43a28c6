// The menu's gifts panel (the chest and the roulette, with the prize window over them) and its promotion
// box. The arrows' chances and prize pictures and the promoted games are in menu_content.h.

#include <string>

#include "guessing/match/rotate_all_axis.h"
#include "guessing/menu/gifts_controller.h"
#include "guessing/menu/menu_control.h"
#include "guessing/menu/self_ads_carroussel.h"
#include "platform/core/world.h"
#include "platform/video/video_player.h"
#include "scenes/common/interface_blocks.h"
#include "scenes/menu/menu_content.h"
#include "scenes/menu/menu_scene.h"

namespace scenes::menu {

using namespace scenes::blocks;

namespace {

// Passed to the chest button as its colour; kLightOff below is the colour the arrows are built
// with.
constexpr Color kGold{0.95f, 0.75f, 0.2f, 1};
constexpr Color kLightOff{1, 1, 0.6f, 1};

engine::AudioClipRef Clip(const char* name, float seconds) {
    return engine::AudioClip::Create(name, seconds);
}

}  // namespace

// Builds the panel hidden, puts the gifts controller on the panel object itself and fills the
// controller's fields with the objects it works on. The buttons then call the controller, except
// for the close button, which calls the menu.
void BuildGiftsPanel(engine::World& w, GameObject& canvas, guessing::menuControl& menu) {
    GameObject& panel = Panel(w, "panelGifts", canvas);
    menu.panelGifts = &panel;
    panel.SetActive(false);
    auto& gifts = panel.AddComponent<guessing::giftsController>();
    // The callbacks outlive this function, so they copy these pointers instead of capturing the
    // local references.
    guessing::giftsController* g = &gifts;
    guessing::menuControl* m = &menu;

    // The chest, at the top.
    engine::Button& chest = MakeButton(w, "chest", panel, {0, 600}, {360, 300}, kGold);
    gifts.chest = &chest.gameObject();
    Wire(chest, g, [g] { g->LootChest(); });
    // A half-transparent child of the chest, 60 units larger each way, so it shows as a rim 30
    // units wide around it.
    GameObject& radial =
        Picture(w, "chestRadial", chest.gameObject(), {0, 0}, {420, 360}, {1, 1, 0.5f, 0.5f});
    gifts.chestRadial = &radial;
    gifts.chestCountdown = &Label(w, "chestCountdown", panel, {0, 400}, {900, 80}, 44);
    gifts.ChestLoot = std::string(kChestLoot);
    gifts.soundChestOpen = Clip("chestOpen", 1.0f);

    // The roulette: the wheel turns while it spins, the arrows light around it.
    engine::Button& roulette = MakeButton(w, "roulette", panel, {0, -60}, {520, 520}, kWindow);
    gifts.roulette = &roulette.gameObject();
    Wire(roulette, g, [g] { g->StartOrStopRoulette(); });
    GameObject& wheel = Picture(w, "wheel", roulette.gameObject(), {0, 0}, {480, 480}, kWhite);
    auto& rotation = wheel.AddComponent<guessing::rotateAllAxis>();
    rotation.zSpeed = 360;
    // The turning component starts disabled, so the wheel stands still until it is enabled for a
    // spin.
    rotation.SetEnabled(false);
    for (size_t i = 0; i < kRouletteArrows.size(); ++i) {
        // An eighth of a turn per arrow. Sine gives x and cosine gives y, so arrow 0 is at the top
        // (0, 300), arrow 2 at the right (300, 0), and the order runs clockwise. A ninth arrow
        // would land on the first.
        const float angle = 0.785398f * static_cast<float>(i);
        GameObject& arrow = Picture(w, "arrow" + std::to_string(i), roulette.gameObject(),
                                    {300 * std::sin(angle), 300 * std::cos(angle)}, {60, 60}, kLightOff);
        arrow.SetActive(false);
        // These four lists grow together: index i means the same arrow in each, so an entry added
        // to or dropped from one must be matched in the others.
        gifts.rouletteArrows.emplace_back(&arrow);
        gifts.rouletteArrowsChanceFrom.push_back(kRouletteArrows[i].chanceFrom);
        gifts.rouletteArrowsChanceTo.push_back(kRouletteArrows[i].chanceTo);
        gifts.rouletteLoots.emplace_back(kRouletteArrows[i].loot);
    }
    gifts.rouletteLabel = &Label(w, "rouletteLabel", panel, {0, -400}, {900, 80}, 44);
    engine::Text& hint = Label(w, "tapToStopRoulette", panel, {0, -470}, {900, 70}, 40);
    hint.SetText("TAP!");
    hint.gameObject().SetActive(false);
    gifts.tapToStopRoulette = &hint.gameObject();
    // Five markers centred on the panel, 120 apart: x runs -240, -120, 0, 120, 240. The list keeps
    // the marker, and its "done" mark is a hidden child of it.
    for (int i = 0; i < 5; ++i) {
        GameObject& marker =
            Picture(w, "game" + std::to_string(i), panel, {-240 + 120.0f * i, -580}, {90, 90}, kWindow);
        Picture(w, "done", marker, {0, 0}, {60, 60}, kYes).SetActive(false);
        gifts.gamesDone.emplace_back(&marker);
    }
    gifts.soundRouletteTick = Clip("rouletteTick", 0.05f);
    gifts.soundRouletteFinish = Clip("rouletteFinish", 1.0f);
    Wire(MakeButton(w, "close", panel, {0, -800}, {400, 130}, kNo), m, [m] { m->ShowPanelGifts(); });

    // The prize window over the whole panel; a tap closes it.
    engine::Button& detail = MakeButton(w, "panelLootDetail", panel, {0, 0}, {0, 0}, kDim);
    // With the anchors on the parent's corners, the {0, 0} size above means no difference from the
    // parent, so the window fills the panel.
    Rt(detail.gameObject()).SetAnchorMin({0, 0});
    Rt(detail.gameObject()).SetAnchorMax({1, 1});
    gifts.panelLootDetail = &detail.gameObject();
    gifts.rewardDetailImg = &Picture(w, "rewardDetailImg", detail.gameObject(), {0, 150}, {360, 360});
    gifts.lootDetailDesc = &Label(w, "lootDetailDesc", detail.gameObject(), {0, -150}, {900, 120}, 64);
    Wire(detail, g, [g] { g->HideLootDetail(); });
    detail.gameObject().SetActive(false);
}

// The box is a fully transparent button: what is seen is the picture and the name on top of it,
// and a tap opens the current game through the carousel.
void BuildPromotionBox(engine::World& w, GameObject& canvas) {
    engine::Button& box = MakeButton(w, "selfAds", canvas, {0, -500}, {640, 420}, {0, 0, 0, 0});
    auto& ads = box.gameObject().AddComponent<guessing::selfAdsCarroussel>();
    GameObject& icon = Picture(w, "iconHolder", box.gameObject(), {0, 40}, {600, 320});
    engine::Text& name = Label(w, "nameHolder", box.gameObject(), {0, -175}, {620, 60}, 40);
    auto& player = box.gameObject().AddComponent<engine::VideoPlayer>();
    // The video player and the carousel share this one image, so clips and still pictures appear
    // in the same place.
    player.targetImage = icon.GetComponent<engine::Image>();
    ads.vPlayer = &player;
    ads.iconHolder = icon.GetComponent<engine::Image>();
    ads.nameHolder = &name;
    // One entry goes into each list per game, which keeps the store id, clip and name of a game at
    // the same index.
    for (const PromotedGame& game : kPromotedGames) {
        ads.URLs.emplace_back(game.storeId);
        ads.videos.emplace_back(game.clip);
        ads.names.emplace_back(game.name);
    }
    guessing::selfAdsCarroussel* target = &ads;
    Wire(box, target, [target] { target->OpenGame(); });
}

}  // namespace scenes::menu
