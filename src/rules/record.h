// Game moves, the game record and undo by replay.
#pragma once
#include <cstdint>

#include "rules/board.h"

namespace rules {

constexpr int16_t MAX_RECORDED_MOVES = 1997;

struct GameRecord {
    int16_t count = 0;
    uint16_t moves[MAX_RECORDED_MOVES + 1] = {};  // 1-based: origin << 8 | destination
};

// The game record and what the last game move did.
struct RecordState {
    GameRecord gameRecord{};
    int16_t justCrowned{};
};
extern RecordState recordState;
// The names the code has always used.
inline GameRecord& gameRecord = recordState.gameRecord;
inline int16_t& justCrowned = recordState.justCrowned;

int16_t findMove(Square from, Square to);
int16_t makeMove(Square from, Square to, int16_t animate);  // 0 made, 1 refused
void replayRecord();
void undoMove();

}  // namespace rules
