// The board and rules a game record names: GameType, our own Variant, CornerShape and Men
// tags, and SetUp/FEN.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "record/pdn_reader.h"
#include "rules/position.h"

namespace record {

struct GameSetup {
    int16_t width = 8, height = 8, menPerSide = 12, cornerShape = 0, variant = 0;
    std::string fen;  // empty: the men's own set-up
};

// From a game's tags; false with one line in error.
bool setupFromTags(const PdnGame& game, GameSetup& setup, std::string& error);

// The tags that name it, as we write them; the standard game gets plain GameType 21.
std::vector<PdnTag> setupTags(const GameSetup& setup);

// The current settings and start position.
GameSetup currentSetup();

// Sets a game up on position: settings, the set-up and the FEN, which stays the start
// position of every later set-up (so undo goes back to it) until the next call.
bool startFrom(rules::Position& position, const GameSetup& setup, std::string& error);

}  // namespace record
