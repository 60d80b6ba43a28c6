// duopack: one executable, several subcommands.

#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/asset_root.h"
#include "app/autoplay/guess_autoplay.h"
#include "app/autoplay/shop_autoplay.h"
#include "app/driver/driver.h"
#include "app/play/play_options.h"
#include "app/play/user_store.h"
#ifdef DUOPACK_HAVE_WINDOW
#include "app/play/window/window_commands.h"
#endif
#include "platform/resources/resources.h"
#include "scenes/scene_catalogue.h"

// Declares every subcommand, parses the command line into the option structs, settles the asset
// folder and then runs the chosen subcommand. Exit code 2 marks a problem found here before a run
// starts; otherwise the subcommand's own result is returned.
int main(int argc, char** argv) {
    CLI::App cli{"duopack: the card shop and the face-guessing game, headless"};
    // Exactly one subcommand must be given, so the dispatch at the end can test them one after
    // another.
    cli.require_subcommand(1);
    // CLI11 keeps references to the variables given to add_option and writes them during the
    // parse. They must therefore outlive it, which is why they are all locals of main, and
    // whatever they hold beforehand is the default.
    std::string assets;
    cli.add_option("--assets", assets,
                   "Asset folder to read instead of the installed or built-in one (also: DUOPACK_ASSETS)");

    std::string script;
    CLI::App* drive = cli.add_subcommand(
        "drive", "Scripted driver: JSON Lines requests on standard input (or FILE), one response per line");
    drive->add_option("FILE", script, "Read requests from this file instead of standard input");

    CLI::App* autoplay =
        cli.add_subcommand("autoplay", "Bots that play a game through the buttons and taps a person uses");
    // "autoplay" does nothing by itself: it needs "guess" or "shop" after it, and the dispatch
    // below tests those two directly.
    autoplay->require_subcommand(1);
    app::autoplay::GuessOptions guess;
    CLI::App* guessCmd = autoplay->add_subcommand(
        "guess",
        "Play matches of the guessing game; progress on standard error, a summary on standard output");
    guessCmd->add_option("--matches", guess.matches, "Matches to play, each started from the menu unless --rematch")
        ->check(CLI::Range(1, 1'000'000))
        ->capture_default_str();
    // CLI::Range deduces one type from both bounds, so the zero is spelled as uint32_t to match
    // UINT32_MAX; a plain 0 would be an int and not compile.
    guessCmd->add_option("--seed", guess.seed, "Seed of the game and of the bot's own choices")
        ->check(CLI::Range(std::uint32_t{0}, UINT32_MAX))
        ->capture_default_str();
    guessCmd
        ->add_option("--players", guess.players, "1: player 1 against the computer; 2: the bot plays both")
        ->check(CLI::IsMember({1, 2}))
        ->capture_default_str();
    // Fractions of an hour are accepted, up to 24 * 365 = 8760 hours, which is one year.
    guessCmd
        ->add_option("--away-hours", guess.awayHours,
                     "Hours of wall clock that pass between two matches (12: every chest is ready again)")
        ->check(CLI::Range(0.0, 24.0 * 365))
        ->capture_default_str();
    guessCmd->add_flag("--rematch", guess.rematch,
                       "Start every match after the first with the result's repeat button, not from the menu");
    guessCmd->add_option("--board", guess.board, "Character board played until the bot buys another")
        ->check(CLI::IsMember({0, 1, 2}))
        ->capture_default_str();
    guessCmd->add_option("--store", guess.store, "\"memory\" or a preference store file, kept between runs")
        ->capture_default_str();

    app::autoplay::ShopOptions shop;
    CLI::App* shopCmd = autoplay->add_subcommand(
        "shop",
        "Play game days of the card shop; progress on standard error, a table per day on standard output");
    shopCmd->add_option("--days", shop.days, "Game days to play, one after another by the sleep button")
        ->check(CLI::Range(1, 100'000))
        ->capture_default_str();
    shopCmd->add_option("--seed", shop.seed, "Seed of the game")
        ->check(CLI::Range(std::uint32_t{0}, UINT32_MAX))
        ->capture_default_str();
    shopCmd->add_option("--store", shop.store, "\"memory\" or a preference store file, kept between runs")
        ->capture_default_str();

    // --- the window ---
    app::play::WindowPlayOptions play;
    // PlayOptions starts with "memory", so it is emptied here to tell "not given" from an explicit
    // "memory". The empty value is replaced after the parse; "shot" has no --store and keeps
    // "memory".
    play.play.store.clear();  // the user's store unless one is given
    std::string playSize, shotSize;
    CLI::App* playCmd = cli.add_subcommand(
        "play", "Play in a window: the mouse is a finger, Escape the back key (F1 shows the keys)");
    // The options that "play" and "shot" share. Both references must point to objects that live
    // until the parse, since CLI11 fills them then. The size stays text at this stage and is split
    // by parseSize.
    auto addCommon = [](CLI::App* c, app::play::PlayOptions& o, std::string& size) {
        c->add_option("--scene", o.scene,
                      "Scene to load directly (default: start as the app, from \"health\")");
        c->add_option("--seed", o.seed, "Seed of the game")
            ->check(CLI::Range(std::uint32_t{0}, UINT32_MAX))
            ->capture_default_str();
        c->add_option("--size", size,
                      "Screen size WxH in pixels (default 540x960, or 960x540 for a landscape scene)");
    };
    addCommon(playCmd, play.play, playSize);
    playCmd->add_option(
        "--store", play.play.store,
        "\"memory\" or a preference store file (default: the store in the user's data folder)");
    playCmd->add_option(
        "--record", play.record,
        "Write the play as a driver script to FILE (and its closing answers to FILE.answers)");
    playCmd->add_option("--shots", play.shotFolder, "Folder for the F12 screenshots")->capture_default_str();

    app::play::ShotOptions shot;
    CLI::App* shotCmd = cli.add_subcommand(
        "shot", "Render one frame of a scene to a PNG (offscreen; needs a display or Xvfb)");
    addCommon(shotCmd, shot.play, shotSize);
    shotCmd->add_option("--script", shot.script, "Driver script to run after the scene is loaded");
    shotCmd->add_option("--frames", shot.frames, "Frames to step before the picture")
        ->check(CLI::Range(0, 1'000'000))
        ->capture_default_str();
    shotCmd->add_option("--out", shot.out, "The PNG to write")->required();
    shotCmd
        ->add_option("--repeat", shot.repeat, "Draw the frame N more times and report the mean drawing time")
        ->check(CLI::Range(0, 1'000'000));

    // Returns from main on a bad argument and also after --help, so everything below can rely on
    // options that passed their checks.
    CLI11_PARSE(cli, argc, argv);

    // The asset root is settled before any subcommand runs, so an unusable choice ends with a
    // message and not in the middle of a play. getenv gives null when the variable is unset, and
    // that null is passed on as it is.
    const app::AssetRoot root = app::ChooseAssetRoot(
        assets, std::getenv("DUOPACK_ASSETS"), app::ExecutablePath(argv[0]), engine::Resources::BuildRoot());
    if (!root.error.empty()) {
        std::cerr << "duopack: " << root.error << "\n";
        return 2;
    }
    engine::Resources::SetDefaultRoot(root.root);

    // A CLI::App converts to true when its subcommand was given on the command line.
    if (*playCmd || *shotCmd) {
#ifdef DUOPACK_HAVE_WINDOW
        // An empty text is valid and leaves width and height at 0, which PlaySession takes as
        // "choose by the scene's orientation".
        auto parseSize = [](const std::string& text, app::play::PlayOptions& o) {
            if (text.empty()) return true;
            int w = 0, h = 0;
            char x = 0, rest = 0;
            // The fourth conversion is there to catch trailing characters, so exactly 3 is the
            // good count: "540x960" gives 3, "540x960p" gives 4 and "540x" gives 2. The separator
            // is read as a character and compared afterwards, so "540X960" passes and "540:960"
            // does not.
            if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X') ||
                w < 1 || h < 1 || w > 16384 || h > 16384) {
                std::cerr << "duopack: --size must be WxH, for example 540x960\n";
                return false;
            }
            o.width = w, o.height = h;
            return true;
        };
        if (*playCmd) {
            if (!parseSize(playSize, play.play)) return 2;
            // What counts is whether --scene was given, not its value: "--scene health" loads that
            // scene directly, while leaving the option out starts as the app from the same scene.
            play.play.app = playCmd->count("--scene") == 0;
            if (play.play.store.empty()) play.play.store = app::play::DefaultUserStore();
            // A window play starts at the present time. "shot" leaves the clock empty and so gets
            // the driver's default, which does not depend on when it is run.
            play.play.clock = app::play::NowUtc();
            return app::play::RunPlay(play, std::cerr);
        }
        if (!parseSize(shotSize, shot.play)) return 2;
        shot.play.app = shotCmd->count("--scene") == 0;
        return app::play::RunShot(shot, std::cerr);
#else
        std::cerr << "duopack: this build has no window (configured with DUOPACK_WINDOW=OFF)\n";
        return 2;
#endif
    }

    // Requests come from standard input unless a file is named. Responses go to standard output in
    // both cases, and the driver's result becomes the exit code.
    if (*drive) {
        app::Driver driver(app::DriverOptions{scenes::RegisterAll});
        if (script.empty()) return driver.Run(std::cin, std::cout);
        std::ifstream in(script);
        if (!in) {
            std::cerr << "duopack drive: cannot open " << script << "\n";
            return 2;
        }
        return driver.Run(in, std::cout);
    }
    if (*guessCmd) return app::autoplay::RunGuessAutoplay(guess, std::cout, std::cerr);
    if (*shopCmd) return app::autoplay::RunShopAutoplay(shop, std::cout, std::cerr);
    // Not reached after a successful parse: both the program and "autoplay" require a subcommand,
    // and each of those has returned above.
    return 0;
}
