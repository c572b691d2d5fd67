// What a search must leave exactly as it found it: the position (its cells, side to move
// and piece counts), the positional sum and the move-list window.
#pragma once
#include <cstdint>

#include "engine/search.h"

namespace engine {

struct PositionSnapshot {
    rules::Position position;
    int16_t counts[6], positionalSum, windowBase;

    // Of the position given to search, before a search step.
    void take(const Search& search);
    // The first thing in the position the search step worked on that differs from the
    // snapshot, or nullptr when nothing does.
    const char* changed(const Search& search) const { return changed(search.searched(), search); }
    // The same with now for that position.
    const char* changed(const rules::Position& now, const Search& search) const;
};

}  // namespace engine
