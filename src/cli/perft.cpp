// zuvik-engine perft: positions after 1..DEPTH complete moves.
#include "rules/perft.h"

#include <cinttypes>
#include <cstdio>

#include "cli/command_help.h"
#include "cli/commands.h"
#include "cli/position.h"

namespace cli {
namespace {

const char PERFT_USAGE[] = "perft DEPTH [--hash MB] [position options]";

// Takes "--hash MB" out of args; false with an error when it is malformed.
bool takeTableSize(std::vector<std::string>& args, uint32_t& megabytes, std::string& error) {
    megabytes = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--hash") continue;
        const std::string text = i + 1 < args.size() ? args[i + 1] : "";
        uint32_t mb = 0;
        for (char c : text) {
            if (c < '0' || c > '9' || mb > 65536) break;
            mb = mb * 10 + uint32_t(c - '0');
        }
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || mb > 65536) {
            error = "--hash takes a size in megabytes from 0 to 65536, not '" + text + "'";
            return false;
        }
        megabytes = mb;
        args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
        --i;
    }
    return true;
}

int runPerft(std::vector<std::string>& args) {
    if (askedForHelp(args, PERFT_USAGE,
                     "Counts the positions after 1 to DEPTH complete moves (a multiple capture is one\n"
                     "move per chain of jumps) and prints 'perft D N' for each depth, then the last\n"
                     "count alone. --hash MB keeps a table of counts of that size (off by default):\n"
                     "faster at depth, the same counts.\n"))
        return 0;
    std::string error;
    uint32_t tableMegabytes = 0;
    if (!takeTableSize(args, tableMegabytes, error)) return refuse("perft", error);
    if (!setUpPosition(args, error)) return refuse("perft", error);
    if (args.empty()) return refuse("perft", "DEPTH is missing");
    const std::string depthText = args.front();
    args.erase(args.begin());
    if (!args.empty()) return refuse("perft", "unknown option '" + args.front() + "'");
    int depth = 0;
    for (char c : depthText) {
        if (c < '0' || c > '9' || depth > 99)
            return refuse("perft", "DEPTH is a number from 1 to 99, not '" + depthText + "'");
        depth = depth * 10 + (c - '0');
    }
    if (depthText.empty() || depth < 1 || depth > rules::MAX_PERFT_DEPTH)
        return refuse("perft", "DEPTH is a number from 1 to 99, not '" + depthText + "'");

    rules::setPerftTable(tableMegabytes);
    uint64_t counts[rules::MAX_PERFT_DEPTH + 1];
    rules::perftAllDepths(int16_t(depth), counts);
    rules::setPerftTable(0);
    for (int d = 1; d <= depth; ++d) std::printf("perft %d %" PRIu64 "\n", d, counts[d]);
    std::printf("%" PRIu64 "\n", counts[depth]);
    return 0;
}

const bool registered =
    registerCommand({"perft", PERFT_USAGE, "count the positions after DEPTH moves", &runPerft});

}  // namespace
}  // namespace cli
