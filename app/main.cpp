#include <iostream>
#include <string>
#include <vector>

#include "app/AutomationDriver.h"
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/WindowMode.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    const std::optional<app::CommandLine> options = app::CommandLine::Parse(arguments, error);
    if (!options) {
        std::cerr << "mergelings: " << error << "\n" << app::CommandLine::Usage();
        return 2;
    }
    if (options->help) {
        std::cout << app::CommandLine::Usage();
        return 0;
    }
    if (options->headless && options->script) {
        app::GameApp game(*options);
        app::AutomationDriver(game).Run(std::cin, std::cout);
        return 0;
    }
    if (options->headless) {
        std::cerr << "mergelings: --headless runs only with --script for now\n";
        return 2;
    }
    return app::WindowMode(*options).Run();
}
