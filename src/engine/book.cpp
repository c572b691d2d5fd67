// The opening book of the standard game: 19 lines, each a game from the initial position.
#include "engine/book.h"

#include "rules/board.h"
#include "rules/game_moves.h"
#include "rules/random.h"

namespace engine {

using namespace rules;

namespace {

// Word 0, then the lines (from * 100 + to in display numbers, each ended by 0), then an
// empty line that ends the table. Earlier lines are the likelier choice.
constexpr int16_t OPENING_BOOK[] = {
    0,    1115, 2218, 0,    914,  2217, 0,    1116, 2420, 0,    1115, 2419, 1524, 2819, 811,  2218,
    1116, 2522, 1014, 2925, 408,  2724, 1620, 3127, 710,  3228, 0,    1115, 2319, 811,  2217, 914,
    2522, 609,  1713, 206,  2925, 408,  2420, 0,    1115, 2217, 811,  2319, 914,  2522, 609,  1713,
    206,  2925, 408,  2420, 0,    1115, 2217, 811,  2319, 913,  1714, 1017, 2114, 1518, 2623, 0,
    1115, 2218, 1522, 2518, 811,  2925, 913,  2420, 408,  2522, 0,    1115, 2218, 1522, 2518, 913,
    2925, 811,  0,    1115, 2218, 1522, 2518, 1216, 2925, 1014, 2522, 1620, 2419, 610,  0,    1115,
    2218, 1522, 2518, 1216, 2925, 1014, 2419, 1620, 2824, 812,  2622, 710,  3126, 408,  3228, 0,
    1116, 2419, 811,  2218, 1014, 2522, 0,    1116, 2420, 1619, 2316, 1219, 2218, 1014, 1815, 710,
    2522, 1418, 2925, 0,    914,  2218, 509,  2622, 1116, 2419, 711,  2217, 1620, 0,    914,  2217,
    1115, 2522, 811,  1713, 1116, 2419, 1524, 2819, 0,    1014, 2218, 1115, 1811, 815,  2419, 1524,
    2819, 0,    1015, 2218, 1522, 2518, 1115, 1811, 815,  2925, 408,  2522, 811,  0,    913,  2218,
    1015, 2522, 610,  1814, 1017, 2114, 0,    1216, 2420, 812,  2824, 914,  2217, 0,    0,
};
static_assert(sizeof(OPENING_BOOK) / sizeof(OPENING_BOOK[0]) == 191);

bool standardGame() {
    return settings.width == 8 && settings.height == 8 && settings.cornerShape == 0 &&
           settings.menPerSide == 12 && settings.variant == Normal;
}

}  // namespace

uint16_t bookEntryToMove(int16_t entry) {
    return uint16_t(geometry.numberedSquare[entry / 100] * 256 + geometry.numberedSquare[entry % 100]);
}

int16_t bookMove(const GameRecord& gameRecord, RandomSource& random) {
    int16_t result = 0;
    // The lines start from the men's own set-up: a game from another position has no book.
    if (!standardGame() || gameStart.given) return result;
    const int k = gameRecord.count;
    int word = 1;
    while (OPENING_BOOK[word] != 0) {
        int j = 1;
        while (j <= k && bookEntryToMove(OPENING_BOOK[word]) == gameRecord.moves[j]) {
            ++j;
            ++word;
        }
        if (j > k && OPENING_BOOK[word] != 0) {
            result = OPENING_BOOK[word];
            if (random.next() & 1) return result;
        }
        while (OPENING_BOOK[word] != 0) ++word;
        ++word;
    }
    return result;
}

}  // namespace engine
