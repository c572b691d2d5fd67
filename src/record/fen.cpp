// The FEN notation generalised to every board: "B:W21,22,K30:B1-12" in the board's own
// display numbers.
#include "record/fen.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "rules/board.h"

namespace record {

using namespace rules;

namespace {

// A whole number of at most four digits, nothing else.
bool parseSmall(const std::string& text, int& value) {
    // The cap of four digits keeps the value at 9999 or less, so the sum below cannot overflow; a
    // sign, a space or an empty text fails.
    if (text.empty() || text.size() > 4) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

std::string trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const size_t last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// Empty parts are kept, so "1,,2" gives three parts and parseList refuses the middle one. The
// result has at least one part, even for an empty text.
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
    // A colour without pieces is allowed: "B:W:B1-12" has an empty W list.
    if (trimmed(list).empty()) return true;
    for (const std::string& raw : split(list, ',')) {
        std::string token = trimmed(raw);
        const std::string shown = "'" + token + "'";
        int16_t piece = man;
        if (!token.empty() && token[0] == 'K') {
            // A king is its man's value with the lowest bit set, and "& ~1" elsewhere turns it
            // back into the man. The K covers a whole range: "K1-4" is four kings, while "K1-K4"
            // fails because "K4" is not a number.
            piece = int16_t(man | 1);
            token.erase(0, 1);
        }
        const size_t dash = token.find('-');
        int low = 0, high = 0;
        const bool ok = dash == std::string::npos ? parseSmall(token, low)
                                                  : parseSmall(token.substr(0, dash), low) &&
                                                        parseSmall(token.substr(dash + 1), high);
        if (!ok) {
            error = shown + " is not a square number or a range";
            return false;
        }
        if (dash == std::string::npos) high = low;
        // With both ends on the board and in order, every number between them is too, so later
        // table lookups by number stay in range.
        for (int n : {low, high}) {
            if (n < 1 || n > geometry.playableCount) {
                error = "square " + std::to_string(n) + " is not on this board (1 to " +
                        std::to_string(geometry.playableCount) + ")";
                return false;
            }
        }
        if (low > high) {
            error = "range " + shown + " runs backwards";
            return false;
        }
        // Checked before the range is added, and out is shared by both colours, so repeated ranges
        // cannot make it grow without end. On 32 squares, 30 pieces and then "1-3" would make 33,
        // which is refused.
        if (out.size() + size_t(high - low + 1) > size_t(geometry.playableCount)) {
            error =
                "more pieces than the board holds (" + std::to_string(geometry.playableCount) + " squares)";
            return false;
        }
        for (int n = low; n <= high; ++n) out.push_back({n, piece});
    }
    return true;
}

}  // namespace

// Every check comes before the first write to position, so a refused FEN leaves its board and side
// to move as they were.
bool applyFen(Position& position, const std::string& text, std::string& error) {
    std::string fen = trimmed(text);
    if (!fen.empty() && fen.back() == '.') fen.pop_back();
    const std::string quoted = "FEN '" + text + "'";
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
        // The two lists may come in either order; seen refuses a second list of the same colour,
        // and with exactly two lists that also means neither is missing.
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
    int perColour[2] = {0, 0};
    // Clearing the lowest bit counts kings together with the men of their colour.
    for (const Placement& p : pieces) ++perColour[(p.piece & ~1) == WHITE_MAN ? 0 : 1];
    if (std::max(perColour[0], perColour[1]) > MOST_PIECES_OF_A_COLOUR) {
        error = quoted + ": more than " + std::to_string(MOST_PIECES_OF_A_COLOUR) + " pieces of one colour";
        return false;
    }
    // Indexed by display number, which starts at 1, hence the extra element. Squares given twice
    // are looked for across both lists, so one square cannot hold a piece of each colour.
    bool taken[1 + PLAYABLE_CAPACITY] = {};
    for (const Placement& p : pieces) {
        if (taken[p.number]) {
            error = quoted + ": square " + std::to_string(p.number) + " is given twice";
            return false;
        }
        taken[p.number] = true;
    }
    // Only playable squares are emptied; the other cells keep what the set-up put there, which is
    // why the position must be set up for this board first.
    for (int i = 1; i <= geometry.playableCount; ++i) position.board[geometry.playableSquares[i]] = EMPTY;
    for (const Placement& p : pieces) position.board[geometry.numberedSquare[p.number]] = p.piece;
    position.sideToMove = side == "W" ? WHITE : BLACK;
    return true;
}

// Writes the side to move, then the W list and the B list, in the form applyFen reads. A colour
// with no pieces still gets its letter, as applyFen needs both lists.
std::string boardToFen(const Position& position) {
    const int16_t* const board = position.board;
    std::string fen = position.sideToMove == WHITE ? "W" : "B";
    for (int16_t man : {WHITE_MAN, BLACK_MAN}) {
        fen += man == WHITE_MAN ? ":W" : ":B";
        bool first = true;
        // No step in the loop header: each path through the body moves n on itself, by one square
        // or past a whole run.
        for (int n = 1; n <= geometry.playableCount;) {
            const int16_t piece = board[geometry.numberedSquare[n]];
            if ((piece & ~1) != man) {
                ++n;
                continue;
            }
            int last = n;  // runs of three or more of one kind read as a range
            while (last < geometry.playableCount && board[geometry.numberedSquare[last + 1]] == piece) ++last;
            if (!first) fen += ',';
            first = false;
            if (piece & 1) fen += 'K';
            fen += std::to_string(n);
            if (last - n >= 2) {
                fen += '-' + std::to_string(last);
            } else {
                // A run of two is written as single squares: for men on 5 and 6, last goes back to
                // 5, and the next pass writes 6.
                last = n;
            }
            n = last + 1;
        }
    }
    return fen;
}

}  // namespace record
