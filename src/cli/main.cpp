// zuvik-engine: the game's rules and computer player on the command line.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/engine_view.h"
#include "common/shown_text.h"

#ifndef ZUVIK_VERSION
#define ZUVIK_VERSION "unknown"
#endif

namespace {

void printUsage(FILE* out) {
    std::fprintf(out,
                 "usage: zuvik-engine COMMAND [options]\n"
                 "       zuvik-engine COMMAND --help\n"
                 "       zuvik-engine --help | --version\n"
                 "  --quiet    no progress lines on stderr while a search runs long\n\ncommands:\n");
    for (const cli::Command* c : cli::commandTable()) std::fprintf(out, "  %-10s %s\n", c->name, c->summary);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        printUsage(stderr);
        return 2;
    }
    const std::string first = argv[1];
    if (first == "--help" || first == "-h") {
        printUsage(stdout);
        return 0;
    }
    if (first == "--version") {
        std::printf("zuvik-engine %s\n", ZUVIK_VERSION);
        return 0;
    }
    const cli::Command* command = cli::findCommand(first);
    if (command == nullptr) {
        std::fprintf(stderr, "zuvik-engine: unknown command %s (see zuvik-engine --help)\n",
                     common::shownText(first).c_str());
        return 2;
    }
    std::vector<std::string> args(argv + 2, argv + argc);
    const auto quiet = std::find(args.begin(), args.end(), "--quiet");
    cli::engineView().setProgress(quiet == args.end());
    if (quiet != args.end()) args.erase(quiet);

    const int status = cli::runCommand(*command, args);
    std::fflush(stdout);
    return status;
}
