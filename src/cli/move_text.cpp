// Moves in display numbers.
#include "cli/move_text.h"

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "common/shown_text.h"
#include "engine/search.h"
#include "rules/board.h"
#include "rules/movegen.h"
#include "rules/record.h"
#include "rules/step.h"

namespace cli {

using namespace rules;

namespace {

bool isJump(Square from, Square to) {
    const int d = to - from;
    return d == jumpUpLeft || d == jumpUpRight || d == jumpDownLeft || d == jumpDownRight;
}

}  // namespace

std::string recordedMoveText(int first, int last) {
    std::string text;
    for (int k = first; k <= last; ++k) {
        const Square from = Square(gameRecord.moves[k] >> 8), to = Square(gameRecord.moves[k] & 0xFF);
        if (k == first) text = std::to_string(squareNumber[from]);
        text += isJump(from, to) ? "x" : "-";
        text += std::to_string(squareNumber[to]);
    }
    return text;
}

MoveStart moveStart() {
    MoveStart start;
    std::memcpy(start.cells, board, sizeof board);
    start.recorded = gameRecord.count;
    return start;
}

std::string madeMoveText(const MoveStart& start) {
    if (std::memcmp(start.cells, board, sizeof board) == 0) return "";
    if (gameRecord.count < MAX_RECORDED_MOVES) return recordedMoveText(start.recorded + 1, gameRecord.count);
    // The last step of the turn ends the move; its start is the mover's square left empty
    // (none when a king's captures bring it back where it began).
    const Square to = Square(engine::bestOrigin[1] + engine::bestOffset[1]);
    const int16_t side = int16_t(board[to] & 6);
    Square from = to;
    bool captured = false;
    for (int n = 1; n <= playableCount; ++n) {
        const Square s = numberedSquare[n];
        if (start.cells[s] == EMPTY || board[s] != EMPTY) continue;
        if ((start.cells[s] & 6) == side)
            from = s;
        else
            captured = true;
    }
    return std::to_string(squareNumber[from]) + (captured ? "x" : "-") + std::to_string(squareNumber[to]);
}

bool playMoves(const std::string& moves, std::string& error) {
    std::istringstream in(moves);
    std::string word;
    while (in >> word) {
        std::vector<int> numbers;
        std::string digits;
        bool wellFormed = true;
        for (char c : word + "-") {
            if (c >= '0' && c <= '9') {
                digits += c;
            } else if (c == '-' || c == 'x') {
                if (digits.empty() || digits.size() > 3) wellFormed = false;
                if (!digits.empty()) numbers.push_back(std::atoi(digits.c_str()));
                digits.clear();
            } else {
                wellFormed = false;
            }
        }
        if (!wellFormed || numbers.size() < 2) {
            error = common::shownText(word) + " is not a move like 11-15 or 15x22x29";
            return false;
        }
        for (int n : numbers) {
            if (n < 1 || n > playableCount) {
                error = "move " + word + ": no square " + std::to_string(n) + " on this board";
                return false;
            }
        }
        for (size_t i = 0; i + 1 < numbers.size(); ++i) {
            const Square from = numberedSquare[numbers[i]], to = numberedSquare[numbers[i + 1]];
            if (numbers.size() > 2 && !isJump(from, to)) {
                error = "move " + word + ": only a capture goes on past its first landing";
                return false;
            }
            if (makeMove(from, to, 0) != 0) {
                error = "move " + word + " is not legal here";
                return false;
            }
            const bool goesOn = jumpGoesOn(isJump(from, to), justCrowned == 1, to);
            const bool last = i + 2 == numbers.size();
            if (last && goesOn) {
                error = "move " + word + ": the capture must go on";
                return false;
            }
            if (!last && !goesOn) {
                error = "move " + word + ": the move ends on " + std::to_string(numbers[i + 1]) +
                        (justCrowned ? " (a man crowned by a jump stops there)" : "");
                return false;
            }
        }
        sideToMove = int16_t(6 - sideToMove);
    }
    return true;
}

}  // namespace cli
