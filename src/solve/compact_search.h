// The search in little memory: the same walk and settling as GraphSearch, but each
// position reached is one word in an open-addressing table (the position packed), with its
// value beside it: 10 bytes a slot, 12 to 20 a position, where GraphSearch keeps 80 to 120.
// No moves are kept: the settling finds a position's parents by taking moves back (a
// superset, each confirmed by the parent's own moves) and its children by generating them
// again. The walk and the settling run on
// every thread the budget gives.
#pragma once
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "solve/geometry.h"
#include "solve/limits.h"
#include "solve/position.h"
#include "solve/table.h"
#include "solve/value.h"

namespace solve {

// A position in one word, never 0: black, white and kings as bits side by side on boards
// of up to 21 squares; on larger ones the occupied squares, then each piece's colour and
// whether it is a king, in square order.
class PosCode {
public:
    explicit PosCode(const Geometry& g);
    bool fits() const { return fits_; }
    // Whether this position packs (a position set up with more pieces than the men may not).
    bool fits(const Pos& p) const {
        return !wide_ || squares_ + 2 * std::popcount(p.black | p.white) + 1 <= 64;
    }
    uint64_t encode(const Pos& p) const;
    Pos decode(uint64_t key) const;

private:
    int squares_;
    bool wide_;
    bool fits_;
};

// Every position the side that just moved could have come from (a superset: the moves
// taken back ignore whether a capture was compulsory); perSide bounds the pieces put back.
void unmoveCandidates(const Geometry& g, int perSide, const Pos& child, std::vector<Pos>& out);

class CompactSearch {
public:
    // endgames may be null; the positions it covers are not walked.
    CompactSearch(const Geometry& g, const Tables* endgames, Budget& budget);

    // False when this board's positions do not pack in one word.
    bool usable() const { return code_.fits(); }
    void addRoot(const Pos& p);
    // Walks and settles; false, with what it reached, when the memory or the time ran out.
    bool solve(std::string& reached);

    Value valueOf(const Pos& p) const;
    uint64_t positions() const { return count_; }
    uint64_t bytes() const;
    double walkSeconds() const { return walkSeconds_; }
    double settleSeconds() const { return settleSeconds_; }
    // How many positions the walk holds of each number of pieces, most first.
    std::string byPieces() const;

private:
    uint64_t slotOf(uint64_t key) const;
    uint64_t find(uint64_t key) const;  // the slot, or NO_SLOT
    bool inTables(const Pos& p) const;
    Value settledValue(const Pos& p) const;  // while the settling runs
    bool walk(std::string& reached);
    bool grow(uint64_t slots);
    bool settle(std::string& reached);

    static constexpr uint64_t NO_SLOT = ~uint64_t(0);

    const Geometry g_;
    const PosCode code_;
    const Tables* endgames_;
    Budget& budget_;
    int perSide_;  // the most pieces a side any position walked can have
    std::vector<uint64_t> roots_;
    std::vector<uint64_t> keys_;
    std::vector<Value> values_;
    uint64_t count_ = 0;
    uint64_t maxSlots_ = 0;
    double walkSeconds_ = 0, settleSeconds_ = 0;
};

}  // namespace solve
