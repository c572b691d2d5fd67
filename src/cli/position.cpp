// The position options and the FEN notation, on any board the game allows.
#include "cli/position.h"

#include <cstdint>

#include "record/fen.h"
#include "rules/board.h"

namespace cli {

using namespace rules;

const char POSITION_OPTIONS_HELP[] =
    "  --board WxH       board size, 4 to 10 each way (default 8x8)\n"
    "  --corner 0|1      corner shape: 0 leaves the top-left square unplayed (default 0)\n"
    "  --men N           men per side, 1 to W*H/4 (default: the board's usual number)\n"
    "  --variant V       normal, kamikazi or kingrace (default normal)\n"
    "  --fen FEN         pieces and side to move, e.g. B:W21,22,K30:B1-12, in the board's\n"
    "                    own square numbers (1 is the bottom-right playable square)\n";

namespace {

// A whole number of at most four digits, nothing else.
bool parseSmall(const std::string& text, int& value) {
    if (text.empty() || text.size() > 4) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

}  // namespace

bool applyFen(const std::string& text, std::string& error) {
    return record::applyFen(text, error);
}

std::string boardToFen() {
    return record::boardToFen();
}

bool setUpPosition(std::vector<std::string>& args, std::string& error) {
    const char* names[] = {"--board", "--corner", "--men", "--variant", "--fen"};
    std::string value[5];
    bool given[5] = {};
    for (size_t i = 0; i < args.size();) {
        int which = -1;
        std::string v;
        bool inline_value = false;
        for (int k = 0; k < 5; ++k) {
            const std::string name = names[k];
            if (args[i] == name) {
                which = k;
            } else if (args[i].rfind(name + "=", 0) == 0) {
                which = k;
                v = args[i].substr(name.size() + 1);
                inline_value = true;
            }
        }
        if (which < 0) {
            ++i;
            continue;
        }
        size_t used = 1;
        if (!inline_value) {
            if (i + 1 >= args.size()) {
                error = std::string(names[which]) + " needs a value";
                return false;
            }
            v = args[i + 1];
            used = 2;
        }
        if (given[which]) {
            error = std::string(names[which]) + " is given twice";
            return false;
        }
        given[which] = true;
        value[which] = v;
        args.erase(args.begin() + long(i), args.begin() + long(i + used));
    }

    int width = 8, height = 8, corner = 0, men = 0;
    int16_t variant = Normal;
    if (given[0]) {
        const std::string& b = value[0];
        const size_t x = b.find('x');
        if (x == std::string::npos || !parseSmall(b.substr(0, x), width) ||
            !parseSmall(b.substr(x + 1), height)) {
            error = "--board takes WxH, e.g. 8x8, not '" + b + "'";
            return false;
        }
        if (width < 4 || width > 10 || height < 4 || height > 10) {
            error = "--board " + b + ": width and height run from 4 to 10";
            return false;
        }
    }
    if (given[1]) {
        if (value[1] != "0" && value[1] != "1") {
            error = "--corner takes 0 or 1, not '" + value[1] + "'";
            return false;
        }
        corner = value[1] == "1" ? 1 : 0;
    }
    const int most = width * height / 4;
    if (given[2] && (!parseSmall(value[2], men) || men < 1 || men > most)) {
        error = "--men takes 1 to " + std::to_string(most) + " on this board, not '" + value[2] + "'";
        return false;
    }
    if (given[3]) {
        const std::string& v = value[3];
        if (v == "normal") {
            variant = Normal;
        } else if (v == "kamikazi") {
            variant = Kamikazi;
        } else if (v == "kingrace") {
            variant = KingRace;
        } else {
            error = "--variant takes normal, kamikazi or kingrace, not '" + v + "'";
            return false;
        }
    }

    settings.width = int16_t(width);
    settings.height = int16_t(height);
    settings.cornerShape = int16_t(corner);
    settings.variant = variant;
    if (given[2]) {
        settings.menPerSide = int16_t(men);
    } else {
        defaultMen();
    }
    setUpGame();
    return !given[4] || applyFen(value[4], error);
}

}  // namespace cli
