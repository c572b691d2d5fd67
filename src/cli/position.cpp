// The position options and the FEN notation, on any board the game allows.
#include "cli/position.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "cli/options.h"
#include "common/shown_text.h"
#include "common/whole_number.h"
#include "engine/evaluate.h"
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

// The board and side as the last set-up left them, before any FEN.
std::vector<int16_t> setUpCells;
int16_t setUpSide = 0;

}  // namespace

// The records' check of a position is the one the computer needs.
static_assert(record::MOST_PIECES_OF_A_COLOUR == int(std::size(engine::EvaluationState{}.materialValue)) - 1);

// The message may quote bytes of the user's FEN, so it is escaped here to stay on one line.
bool applyFen(const std::string& text, std::string& error) {
    if (!record::applyFen(rules::gamePosition, text, error)) {
        error = common::escapedText(error);
        return false;
    }
    return true;
}

std::string boardToFen() {
    return record::boardToFen(rules::gamePosition);
}

// All options are read and checked before the settings are touched, so a bad size, corner, number
// of men or variant leaves the current game as it was. A bad FEN is found only at the end, when
// the new game has already been set up.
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
        // The split is at the first x: 10x8 gives width 10 and height 8.
        const size_t x = board.find('x');
        // The wide range from 0 to 9999 separates two mistakes: 12x8 is well formed and gets the
        // message about 4 to 10 below, while axb gets the one about the form.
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
    // Worked out after the board is known, so --men may stand before --board on the command line.
    // The division rounds down: 8x8 allows 16 men, 10x10 allows 25 and 5x5 allows 6.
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

    // From here on the shared settings change. The size goes in before defaultMen and setUpGame,
    // neither of which is handed it as an argument.
    settings.width = int16_t(width);
    settings.height = int16_t(height);
    // Without --corner the string is empty, which gives shape 0 like an explicit 0.
    settings.cornerShape = int16_t(corner == "1" ? 1 : 0);
    settings.variant = variant;
    if (haveMen) {
        settings.menPerSide = int16_t(count);
    } else {
        // Takes no arguments and is called only when --men is absent, so it cannot overwrite a
        // number the user chose.
        defaultMen();
    }
    setUpGame(gamePosition);
    // The snapshot must be taken between the set-up and the FEN; taken later, it would hold the
    // FEN's pieces and positionIsSetUp would call any FEN the start of the game.
    setUpCells =
        std::vector<int16_t>(std::begin(rules::gamePosition.board), std::end(rules::gamePosition.board));
    setUpSide = gamePosition.sideToMove;
    // The FEN comes last because its square numbers and pieces belong to the board just set up.
    // Without one the set-up position stands and the result is true.
    return !haveFen || applyFen(fen, error);
}

// Compares contents, not history: a FEN that spells out the starting position counts as set up,
// and so does a game whose board and side to move have come back to it. Before the first set-up
// the snapshot is empty, so the cells match trivially and only the side is compared.
bool positionIsSetUp() {
    return gamePosition.sideToMove == setUpSide &&
           std::equal(setUpCells.begin(), setUpCells.end(), std::begin(rules::gamePosition.board));
}

}  // namespace cli
