// duopack: one executable, several subcommands.

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

#include "app/driver/driver.h"
#include "scenes/scene_catalogue.h"

int main(int argc, char** argv) {
    CLI::App cli{"duopack: the card shop and the face-guessing game, headless"};
    cli.require_subcommand(1);

    std::string script;
    CLI::App* drive = cli.add_subcommand(
        "drive", "Scripted driver: JSON Lines requests on standard input (or FILE), one response per line");
    drive->add_option("FILE", script, "Read requests from this file instead of standard input");

    CLI11_PARSE(cli, argc, argv);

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
    return 0;
}
