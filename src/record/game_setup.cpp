// The board and rules a game record names, and the set-up they give.
#include "record/game_setup.h"

#include <cstring>

#include "record/fen.h"
#include "rules/board.h"

namespace record {

using namespace rules;

namespace {

// The index is the variant's number in GameSetup, used for reading and for writing, so changing
// the order changes what existing records mean.
const char* const VARIANT_NAMES[3] = {"Normal", "Kamikazi", "KingRace"};

// Fails on signs, spaces and more than three digits. value may already be overwritten when the
// result is false, so callers use it only on success.
bool smallNumber(const std::string& text, int low, int high, int& value) {
    if (text.empty() || text.size() > 3) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value >= low && value <= high;
}

// Starts with one empty field, so f[0] exists even for an empty tag. Spaces are dropped wherever
// they stand: "21, B" reads as "21" and "B".
std::vector<std::string> fields(const std::string& s) {
    std::vector<std::string> out(1);
    for (char c : s) {
        if (c == ',')
            out.emplace_back();
        else if (c != ' ')
            out.back() += c;
    }
    return out;
}

// "21" or "21,B,W,H,N,C": English rules, Black first, width, height, numeric squares and
// the corner shape as the board's invert flag.
bool readGameType(const std::string& type, GameSetup& setup, std::string& error) {
    const std::vector<std::string> f = fields(type);
    int width = 8, height = 8, corner = 0;
    bool ok = f[0] == "21";
    if (ok && f.size() != 1) {
        // The longer form needs all six fields; plain "21" skips this and keeps the 8 by 8 board
        // with corner 0 from above.
        ok = f.size() == 6 && f[1] == "B" && smallNumber(f[2], 4, 10, width) &&
             smallNumber(f[3], 4, 10, height) && f[4] == "N" && smallNumber(f[5], 0, 1, corner);
    }
    if (!ok) {
        error = "GameType \"" + type +
                "\" is not a game we play (21, or 21,B,W,H,N,C for a board W wide and H high)";
        return false;
    }
    setup.width = int16_t(width);
    setup.height = int16_t(height);
    setup.cornerShape = int16_t(corner);
    return true;
}

}  // namespace

// GameType is read first because the checks of CornerShape and Men depend on the board it gives.
// The FEN text is only copied here; startFrom has it checked against the board.
bool setupFromTags(const PdnGame& game, GameSetup& setup, std::string& error) {
    setup = GameSetup{};
    if (const std::string* type = game.tag("GameType"))
        if (!readGameType(*type, setup, error)) return false;
    if (const std::string* corner = game.tag("CornerShape")) {
        // This tag only confirms the corner shape and never sets it. The texts are compared, so
        // "00" does not match 0, and without a GameType only "0" passes.
        if (*corner != std::to_string(setup.cornerShape)) {
            error = "CornerShape \"" + *corner + "\" does not match GameType (corner shape " +
                    std::to_string(setup.cornerShape) + ")";
            return false;
        }
    }
    if (const std::string* variant = game.tag("Variant")) {
        int found = -1;
        for (int v = 0; v < 3; ++v)
            if (*variant == VARIANT_NAMES[v]) found = v;
        if (found < 0) {
            error = "Variant \"" + *variant + "\" is not Normal, Kamikazi or KingRace";
            return false;
        }
        setup.variant = int16_t(found);
    }
    // A quarter of the cells is the most for one side: 16 on 8 by 8, 25 on 10 by 10.
    const int most = setup.width * setup.height / 4;
    // The usual men fill the rows left to a side when two stay empty, half of each row: on 8 by 8,
    // 3 rows times 8 over 2 is 12; on 10 by 10, 4 times 10 over 2 is 20. A Men tag replaces this.
    setup.menPerSide = int16_t((setup.height - 2) / 2 * setup.width / 2);
    if (const std::string* men = game.tag("Men")) {
        int n = 0;
        if (!smallNumber(*men, 1, most, n)) {
            error = "Men \"" + *men + "\" is not 1 to " + std::to_string(most) + " on this board";
            return false;
        }
        setup.menPerSide = int16_t(n);
    }
    const std::string* setUp = game.tag("SetUp");
    const std::string* fen = game.tag("FEN");
    if (setUp != nullptr && *setUp != "0" && *setUp != "1") {
        error = "SetUp \"" + *setUp + "\" is not 0 or 1";
        return false;
    }
    if (setUp != nullptr && *setUp == "1" && fen == nullptr) {
        error = "SetUp \"1\" needs a FEN tag";
        return false;
    }
    // A FEN without a SetUp tag counts; with SetUp "0" it is ignored.
    if (fen != nullptr && (setUp == nullptr || *setUp == "1")) setup.fen = *fen;
    return true;
}

std::vector<PdnTag> setupTags(const GameSetup& setup) {
    std::vector<PdnTag> tags;
    const bool standardBoard = setup.width == 8 && setup.height == 8 && setup.cornerShape == 0;
    if (standardBoard) {
        tags.push_back({"GameType", "21"});
    } else {
        tags.push_back({"GameType", "21,B," + std::to_string(setup.width) + "," +
                                        std::to_string(setup.height) + ",N," +
                                        std::to_string(setup.cornerShape)});
        // Repeats the last field of GameType, and must equal it or setupFromTags refuses the game.
        tags.push_back({"CornerShape", std::to_string(setup.cornerShape)});
    }
    // The same formula as in setupFromTags: the Men tag is left out for this number, so if the two
    // differed, a written game would read back with other men.
    const int16_t usualMen = int16_t((setup.height - 2) / 2 * setup.width / 2);
    if (setup.variant != 0) tags.push_back({"Variant", VARIANT_NAMES[setup.variant % 3]});
    if (setup.menPerSide != usualMen) tags.push_back({"Men", std::to_string(setup.menPerSide)});
    if (!setup.fen.empty()) {
        tags.push_back({"SetUp", "1"});
        tags.push_back({"FEN", setup.fen});
    }
    return tags;
}

GameSetup currentSetup() {
    GameSetup setup;
    setup.width = settings.width;
    setup.height = settings.height;
    setup.menPerSide = settings.menPerSide;
    setup.cornerShape = settings.cornerShape;
    setup.variant = settings.variant;
    if (gameStart.given) {
        // boardToFen reads only the board and the side to move, so nothing else in start needs
        // filling.
        Position start;
        std::memcpy(start.board, gameStart.cells, sizeof start.board);
        start.sideToMove = gameStart.side;
        setup.fen = boardToFen(start);
    }
    return setup;
}

// The settings are changed and the men set up before the FEN is checked, so on failure they stay
// those of the refused game and no start position is given.
bool startFrom(Position& position, const GameSetup& setup, std::string& error) {
    // Cleared before setUpGame, so that the start position of an earlier game is not laid out in
    // place of the men.
    gameStart.given = false;
    settings.width = setup.width;
    settings.height = setup.height;
    settings.menPerSide = setup.menPerSide;
    settings.cornerShape = setup.cornerShape;
    settings.variant = setup.variant;
    setUpGame(position);
    if (setup.fen.empty()) return true;
    // The men's own set-up is kept aside because applyFen overwrites the board, and the comparison
    // below needs both.
    int16_t menSetUp[BOARD_CELLS];
    std::memcpy(menSetUp, position.board, sizeof position.board);
    const int16_t menSide = position.sideToMove;
    if (!applyFen(position, setup.fen, error)) return false;
    // A FEN of the men's own set-up is that set-up (with its opening book).
    if (position.sideToMove == menSide && std::memcmp(menSetUp, position.board, sizeof position.board) == 0)
        return true;
    // The finished board is stored, not the FEN text; currentSetup turns these cells back into a
    // FEN.
    std::memcpy(gameStart.cells, position.board, sizeof position.board);
    gameStart.side = position.sideToMove;
    gameStart.given = true;
    return true;
}

}  // namespace record
