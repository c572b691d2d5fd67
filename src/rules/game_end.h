// The end of the game in the three variants, announced on the panel.
#pragma once
#include <cstdint>

#include "rules/movegen.h"
#include "rules/play_options.h"
#include "rules/position.h"
#include "rules/view.h"

namespace rules {

// 0 the game goes on, 1 Black has won, 2 White has won.
int16_t checkGameEnd(Position& position, MoveLists& lists);
// The same, announced on view and clearing options' autoPlay (the game's: the above).
int16_t checkGameEnd(Position& position, MoveLists& lists, View& view, PlayOptions& options);

// The same decision without the announcement, for a position only read; the root list is
// left in lists, and counts holds the piece counts.
int16_t gameWinner(const Position& position, MoveLists& lists, int16_t (&counts)[6]);

}  // namespace rules
