// duopack: one executable, several subcommands.

#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/asset_root.h"
#include "app/autoplay/guess_autoplay.h"
#include "app/autoplay/shop_autoplay.h"
#include "app/driver/driver.h"
#include "platform/resources/resources.h"
#include "scenes/scene_catalogue.h"

int main(int argc, char** argv) {
    CLI::App cli{"duopack: the card shop and the face-guessing game, headless"};
    cli.require_subcommand(1);
    std::string assets;
    cli.add_option("--assets", assets,
                   "Asset folder to read instead of the installed or built-in one (also: DUOPACK_ASSETS)");

    std::string script;
    CLI::App* drive = cli.add_subcommand(
        "drive", "Scripted driver: JSON Lines requests on standard input (or FILE), one response per line");
    drive->add_option("FILE", script, "Read requests from this file instead of standard input");

    CLI::App* autoplay =
        cli.add_subcommand("autoplay", "Bots that play a game through the buttons and taps a person uses");
    autoplay->require_subcommand(1);
    app::autoplay::GuessOptions guess;
    CLI::App* guessCmd = autoplay->add_subcommand(
        "guess",
        "Play matches of the guessing game; progress on standard error, a summary on standard output");
    guessCmd->add_option("--matches", guess.matches, "Matches to play, each started from the menu")
        ->check(CLI::Range(1, 1'000'000))
        ->capture_default_str();
    guessCmd->add_option("--seed", guess.seed, "Seed of the game and of the bot's own choices")
        ->check(CLI::Range(std::uint32_t{0}, UINT32_MAX))
        ->capture_default_str();
    guessCmd
        ->add_option("--players", guess.players, "1: player 1 against the computer; 2: the bot plays both")
        ->check(CLI::IsMember({1, 2}))
        ->capture_default_str();
    guessCmd
        ->add_option("--away-hours", guess.awayHours,
                     "Hours of wall clock that pass between two matches (12: every chest is ready again)")
        ->check(CLI::Range(0.0, 24.0 * 365))
        ->capture_default_str();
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

    CLI11_PARSE(cli, argc, argv);

    const app::AssetRoot root = app::ChooseAssetRoot(assets, std::getenv("DUOPACK_ASSETS"),
                                                     app::ExecutablePath(argv[0]), engine::Resources::BuildRoot());
    if (!root.error.empty()) {
        std::cerr << "duopack: " << root.error << "\n";
        return 2;
    }
    engine::Resources::SetDefaultRoot(root.root);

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
    return 0;
}
