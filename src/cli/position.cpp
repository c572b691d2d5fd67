// The position options and the FEN notation, on any board the game allows.
#include "cli/position.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "cli/options.h"
#include "common/shown_text.h"
#include "common/whole_number.h"
#include "engine/evaluate.h"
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

// The board and side as the last set-up left them, before any FEN.
std::vector<int16_t> setUpCells;
int16_t setUpSide = 0;

std::string trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const size_t last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

std::vector<std::string> split(const std::string& s, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = s.find(separator, start);
        parts.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

struct Placement {
    int number;
    int16_t piece;
};

// One colour's list: "W21,22,K30,1-4" without its letter.
bool parseList(const std::string& list, int16_t man, std::vector<Placement>& out, std::string& error) {
    if (trimmed(list).empty()) return true;
    for (const std::string& raw : split(list, ',')) {
        std::string token = trimmed(raw);
        const std::string shown = common::shownText(token);
        int16_t piece = man;
        if (!token.empty() && token[0] == 'K') {
            piece = int16_t(man | 1);
            token.erase(0, 1);
        }
        const size_t dash = token.find('-');
        int low = 0, high = 0;
        const bool ok = dash == std::string::npos
                            ? common::readWholeNumber(token, 0, 9999, low)
                            : common::readWholeNumber(token.substr(0, dash), 0, 9999, low) &&
                                  common::readWholeNumber(token.substr(dash + 1), 0, 9999, high);
        if (!ok) {
            error = shown + " is not a square number or a range";
            return false;
        }
        if (dash == std::string::npos) high = low;
        for (int n : {low, high}) {
            if (n < 1 || n > playableCount) {
                error = "square " + std::to_string(n) + " is not on this board (1 to " +
                        std::to_string(playableCount) + ")";
                return false;
            }
        }
        if (low > high) {
            error = "range " + shown + " runs backwards";
            return false;
        }
        if (out.size() + size_t(high - low + 1) > size_t(playableCount)) {
            error = "more pieces than the board holds (" + std::to_string(playableCount) + " squares)";
            return false;
        }
        for (int n = low; n <= high; ++n) out.push_back({n, piece});
    }
    return true;
}

}  // namespace

bool applyFen(const std::string& text, std::string& error) {
    std::string fen = trimmed(text);
    if (!fen.empty() && fen.back() == '.') fen.pop_back();
    const std::string quoted = "FEN " + common::shownText(text);
    const std::vector<std::string> parts = split(fen, ':');
    const std::string side = parts.empty() ? "" : trimmed(parts[0]);
    if (parts.size() != 3 || (side != "W" && side != "B")) {
        error = quoted + " is not of the form B:W21,22,K30:B1-12";
        return false;
    }
    std::vector<Placement> pieces;
    bool seen[2] = {false, false};
    for (size_t i = 1; i < 3; ++i) {
        const std::string section = trimmed(parts[i]);
        const int colour = section.empty() ? -1 : section[0] == 'W' ? 0 : section[0] == 'B' ? 1 : -1;
        if (colour < 0 || seen[colour]) {
            error = quoted + " needs one W list and one B list";
            return false;
        }
        seen[colour] = true;
        if (!parseList(section.substr(1), colour == 0 ? WHITE_MAN : BLACK_MAN, pieces, error)) {
            error = quoted + ": " + error;
            return false;
        }
    }
    bool taken[1 + PLAYABLE_CAPACITY] = {};
    int perColour[2] = {0, 0};
    for (const Placement& p : pieces) {
        if (taken[p.number]) {
            error = quoted + ": square " + std::to_string(p.number) + " is given twice";
            return false;
        }
        taken[p.number] = true;
        ++perColour[(p.piece & ~1) == WHITE_MAN ? 0 : 1];
    }
    // The computer's material tables stop there; the game never sets up more than 25.
    constexpr int MOST_OF_A_COLOUR = int(std::size(engine::materialValue)) - 1;
    if (std::max(perColour[0], perColour[1]) > MOST_OF_A_COLOUR) {
        error = quoted + ": more than " + std::to_string(MOST_OF_A_COLOUR) + " pieces of one colour";
        return false;
    }
    for (int i = 1; i <= playableCount; ++i) board[playableSquares[i]] = EMPTY;
    for (const Placement& p : pieces) board[numberedSquare[p.number]] = p.piece;
    sideToMove = side == "W" ? WHITE : BLACK;
    return true;
}

std::string boardToFen() {
    std::string fen = sideToMove == WHITE ? "W" : "B";
    for (int16_t man : {WHITE_MAN, BLACK_MAN}) {
        fen += man == WHITE_MAN ? ":W" : ":B";
        bool first = true;
        for (int n = 1; n <= playableCount;) {
            const int16_t piece = board[numberedSquare[n]];
            if ((piece & ~1) != man) {
                ++n;
                continue;
            }
            int last = n;  // runs of three or more of one kind read as a range
            while (last < playableCount && board[numberedSquare[last + 1]] == piece) ++last;
            if (!first) fen += ',';
            first = false;
            if (piece & 1) fen += 'K';
            fen += std::to_string(n);
            if (last - n >= 2) {
                fen += '-' + std::to_string(last);
            } else {
                last = n;
            }
            n = last + 1;
        }
    }
    return fen;
}

bool setUpPosition(std::vector<std::string>& args, std::string& error) {
    OptionReader options(args);
    std::string board, corner, men, variantName, fen;
    const bool haveBoard = options.text("--board", board);
    const bool haveCorner = options.text("--corner", corner);
    const bool haveMen = options.text("--men", men);
    const bool haveVariant = options.text("--variant", variantName);
    const bool haveFen = options.text("--fen", fen);
    if (!options.ok()) {
        error = options.error();
        return false;
    }

    int width = 8, height = 8, count = 0;
    int16_t variant = Normal;
    if (haveBoard) {
        const size_t x = board.find('x');
        if (x == std::string::npos || !common::readWholeNumber(board.substr(0, x), 0, 9999, width) ||
            !common::readWholeNumber(board.substr(x + 1), 0, 9999, height)) {
            error = "--board takes WxH, e.g. 8x8, not " + common::shownText(board);
            return false;
        }
        if (width < 4 || width > 10 || height < 4 || height > 10) {
            error = "--board " + board + ": width and height run from 4 to 10";
            return false;
        }
    }
    if (haveCorner && corner != "0" && corner != "1") {
        error = "--corner takes 0 or 1, not " + common::shownText(corner);
        return false;
    }
    const int most = width * height / 4;
    if (haveMen && !common::readWholeNumber(men, 1, most, count)) {
        error = common::wholeNumberRange("--men", 1, most) + " on this board, not " + common::shownText(men);
        return false;
    }
    if (haveVariant) {
        if (variantName == "normal") {
            variant = Normal;
        } else if (variantName == "kamikazi") {
            variant = Kamikazi;
        } else if (variantName == "kingrace") {
            variant = KingRace;
        } else {
            error = "--variant takes normal, kamikazi or kingrace, not " + common::shownText(variantName);
            return false;
        }
    }

    settings.width = int16_t(width);
    settings.height = int16_t(height);
    settings.cornerShape = int16_t(corner == "1" ? 1 : 0);
    settings.variant = variant;
    if (haveMen) {
        settings.menPerSide = int16_t(count);
    } else {
        defaultMen();
    }
    setUpGame();
    setUpCells = std::vector<int16_t>(std::begin(rules::board), std::end(rules::board));
    setUpSide = sideToMove;
    return !haveFen || applyFen(fen, error);
}

bool positionIsSetUp() {
    return sideToMove == setUpSide &&
           std::equal(setUpCells.begin(), setUpCells.end(), std::begin(rules::board));
}

}  // namespace cli
