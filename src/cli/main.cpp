// zuvik-engine: the game's rules and computer player on the command line.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "common/shown_text.h"
#include "host/headless/session.h"

#ifndef ZUVIK_VERSION
#define ZUVIK_VERSION "unknown"
#endif

namespace {

void printUsage(FILE* out) {
    std::fprintf(out,
                 "usage: zuvik-engine COMMAND [options]\n"
                 "       zuvik-engine COMMAND --help\n"
                 "       zuvik-engine --help | --version\n\ncommands:\n");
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

    // The commands run on a headless PC: game moves and the panel writers use its
    // services, and its virtual clock makes the animation waits free.
    host::Session session(false);
    int status = 0;
    const host::Session::End end = session.run([&] { status = cli::runCommand(*command, args); });
    if (end == host::Session::End::Exited) status = session.exitStatus();
    std::fflush(stdout);
    return status;
}
