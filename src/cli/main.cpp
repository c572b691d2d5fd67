// zuvik-engine: the game's rules and computer player on the command line.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/engine_watcher.h"
#include "cli/options.h"
#include "cli/output.h"
#include "common/shown_text.h"

#ifndef ZUVIK_VERSION
// Used when the build defines no version; a definition from the compiler's command line takes
// precedence.
#define ZUVIK_VERSION "unknown"
#endif

namespace {

void printUsage(FILE* out) {
    std::fprintf(out,
                 "usage: zuvik-engine COMMAND [options]\n"
                 "       zuvik-engine COMMAND --help\n"
                 "       zuvik-engine --help | --version\n"
                 "  --quiet    no progress lines on stderr while a search runs long\n\ncommands:\n");
    // Names are padded to ten columns so that the summaries line up; a longer name would push its
    // own summary to the right.
    for (const cli::Command* c : cli::commandTable()) std::fprintf(out, "  %-10s %s\n", c->name, c->summary);
}

// The manual page's text: the help, then its further sections (each command's own help
// goes between them).
void printManual() {
    printUsage(stdout);
    // fputs copies the text as it stands, so a percent sign added to these examples would not be
    // read as a format.
    std::fputs(
        "\nEXIT STATUS\n"
        "  0          the command did what it was asked\n"
        "  1          a file could not be read or written, or a record holds no game\n"
        "  2          a mistake on the command line\n"
        "  3          selfplay: a search left the board or broke the rules\n"
        "  130        stopped by Ctrl-C (what was done so far is written first)\n"
        "\nEXAMPLES\n"
        "  zuvik-engine moves --fen B:W21-32:B1-12\n"
        "             the legal moves of the standard start, Black to move\n"
        "  zuvik-engine move --level 2 --moves \"11-15 22-18\"\n"
        "             the computer's reply after two moves, at level 2\n"
        "  zuvik-engine search --iq 40 --board 10x10\n"
        "             one search step on the 10x10 board, with effort limit 40\n"
        "  zuvik-engine perft 8 --variant kamikazi\n"
        "             the positions after 1 to 8 moves of the kamikazi game\n"
        "  zuvik-engine replay games.pdn\n"
        "             check every game of a file and show where each ends\n"
        "  zuvik-engine analyse games.pdn --iq 100 > analysed.pdn\n"
        "             the games again, each move with the computer's score and reply\n"
        "  zuvik-engine selfplay --games 10 --level 1 --quiet\n"
        "             ten games of the computer against itself\n"
        "  zuvik-engine bench --quick\n"
        "             the search's speed on a fixed list of positions\n",
        stdout);
}

}  // namespace

int main(int argc, char** argv) {
    // With no command at all the usage goes to stderr with status 2, so a script reading stdout
    // gets nothing; --help prints the same text on stdout and succeeds.
    if (argc < 2) {
        printUsage(stderr);
        return 2;
    }
    const std::string first = argv[1];
    // These words count only in first place; anything else there is looked up as a command name.
    if (first == "--help" || first == "-h" || first == "--manual" || first == "--version") {
        if (first == "--manual")
            printManual();
        else if (first == "--version")
            std::printf("zuvik-engine %s\n", ZUVIK_VERSION);
        else
            printUsage(stdout);
        // Help that a full disk swallowed must not end with status 0 either. No command has run
        // yet, hence the null name.
        return cli::outputWritten() ? 0 : cli::outputFailed(nullptr);
    }
    const cli::Command* command = cli::findCommand(first);
    if (command == nullptr) {
        std::fprintf(stderr, "zuvik-engine: unknown command %s (see zuvik-engine --help)\n",
                     common::shownText(first).c_str());
        return 2;
    }
    // Since argc is at least 2 here, argv + 2 is at most the end of the words, and a command
    // without options gets an empty list.
    std::vector<std::string> args(argv + 2, argv + argc);
    // The reader works on args itself, so taking --quiet also removes it. The command then sees
    // only its own words and does not refuse --quiet as unknown.
    cli::OptionReader options(args);
    const bool quiet = options.flag("--quiet");
    if (!options.ok()) return cli::refuse(command->name, options.error());
    cli::engineWatcher().setProgress(!quiet);

    const int status = cli::runCommand(*command, args);
    // Output can sit in the stdio buffer until it is flushed, so a lost write may show only now,
    // after the command has returned. Such a loss replaces the command's own status, even 0, with
    // 1.
    if (!cli::outputWritten()) return cli::outputFailed(command->name);
    return status;
}
