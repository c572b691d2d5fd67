// The PDN reader and the replay on any input: they never misbehave, a refusal names its
// place, and a game they accept, written back from the board, reads and replays to the
// same position and side to move; a byte-order mark in front of it changes nothing.
#include <cstring>
#include <string>
#include <vector>

#include "record/fen.h"
#include "record/game_setup.h"
#include "record/live_game.h"
#include "record/pdn_reader.h"
#include "record/pdn_writer.h"
#include "record/replay.h"
#include "rules/board.h"
#include "rules/game_moves.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rules::resetRulesState();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<record::PdnGame> games = record::readPdn(text);
    // A byte-order mark in front changes nothing, not even a column.
    if (text.rfind("\xEF\xBB\xBF", 0) != 0) {
        const std::vector<record::PdnGame> marked = record::readPdn("\xEF\xBB\xBF" + text);
        if (marked.size() != games.size()) __builtin_trap();
        for (size_t i = 0; i < games.size(); ++i)
            if (marked[i].error != games[i].error || marked[i].moves.size() != games[i].moves.size())
                __builtin_trap();
    }
    const std::vector<record::Author> authors(rules::MAX_RECORDED_MOVES + 1, record::Author::Unknown);
    for (const record::PdnGame& game : games) {
        if (!game.error.empty() && game.error.rfind("line ", 0) != 0) __builtin_trap();
        record::GameSetup setup;
        std::string error;
        if (!record::replayGame(rules::gamePosition, rules::gameLists, game, setup, error)) {
            if (error.empty()) __builtin_trap();  // a refusal must say why
            continue;
        }
        const std::string fen = record::boardToFen(rules::gamePosition);
        const int16_t side = rules::gamePosition.sideToMove;
        record::Author sides[2];
        const std::string written = record::writePdn(record::liveGame(rules::gamePosition, authors, sides));
        if (record::boardToFen(rules::gamePosition) != fen || rules::gamePosition.sideToMove != side)
            __builtin_trap();  // left as it was
        const std::vector<record::PdnGame> back = record::readPdn(written);
        if (back.size() != 1 ||
            !record::replayGame(rules::gamePosition, rules::gameLists, back[0], setup, error))
            __builtin_trap();
        if (record::boardToFen(rules::gamePosition) != fen || rules::gamePosition.sideToMove != side)
            __builtin_trap();
    }
    return 0;
}
