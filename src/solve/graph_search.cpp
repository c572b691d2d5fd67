/*
 * Builds the graph of positions reachable from the roots, then has settleValues work out their
 * values. A position's id is its index in keys_, firstEdge_, edgeCount_ and values_, which grow
 * together, while slots_ is a hash table of ids. Roots go in first, solve walks and then settles,
 * and valueOf reads the results. An edge holds either a child's id or, marked with LITERAL_EDGE, a
 * value taken from the endgame tables.
 */
#include "solve/graph_search.h"

#include <algorithm>
#include <atomic>

#include "solve/moves.h"
#include "solve/settle.h"

namespace solve {

GraphSearch::GraphSearch(const Geometry& g, const Tables* endgames, Budget& budget)
    : g_(g), endgames_(endgames), budget_(budget) {
    // The size must stay a power of two, because size - 1 serves as the mask that wraps a hash
    // into the table.
    slots_.assign(1 << 16, NONE);
}

uint64_t GraphSearch::bytes() const {
    return keys_.capacity() * sizeof(Pos) + slots_.capacity() * sizeof(uint32_t) +
           firstEdge_.capacity() * sizeof(uint64_t) + edgeCount_.capacity() * sizeof(uint16_t) +
           edges_.capacity() * sizeof(uint32_t) + values_.capacity() * sizeof(Value) +
           toWalk_.capacity() * sizeof(uint32_t);
}

uint32_t GraphSearch::find(const Pos& p) const {
    const size_t mask = slots_.size() - 1;
    // Linear probing ends at a match or an empty slot; intern keeps at least half the slots empty,
    // so the loop terminates.
    for (size_t i = hashPos(p) & mask;; i = (i + 1) & mask) {
        const uint32_t id = slots_[i];
        if (id == NONE || keys_[id] == p) return id;
    }
}

void GraphSearch::grow() {
    std::vector<uint32_t> bigger(slots_.size() * 2, NONE);
    const size_t mask = bigger.size() - 1;
    // Ids do not change here, so stored edges and toWalk_ stay valid. The keys are already
    // distinct, so finding an empty slot is enough.
    for (uint32_t id = 0; id < keys_.size(); ++id) {
        size_t i = hashPos(keys_[id]) & mask;
        while (bigger[i] != NONE) i = (i + 1) & mask;
        bigger[i] = id;
    }
    slots_.swap(bigger);
}

uint32_t GraphSearch::intern(const Pos& p, bool& added) {
    const size_t mask = slots_.size() - 1;
    size_t i = hashPos(p) & mask;
    for (;; i = (i + 1) & mask) {
        const uint32_t id = slots_[i];
        if (id == NONE) break;
        if (keys_[id] == p) {
            added = false;
            return id;
        }
    }
    added = true;
    const uint32_t id = uint32_t(keys_.size());
    slots_[i] = id;
    keys_.push_back(p);
    // The edge range and value get placeholders now; walk fills in the range when it takes the
    // position off toWalk_.
    firstEdge_.push_back(0);
    edgeCount_.push_back(0);
    values_.push_back(UNKNOWN);
    // With 65536 slots, the 32769th position triggers the doubling to 131072.
    if (keys_.size() * 2 > slots_.size()) grow();
    return id;
}

void GraphSearch::addRoot(const Pos& p) {
    bool added = false;
    const uint32_t id = intern(p, added);
    // A root given twice is queued once, so its edges are not written twice.
    if (added) toWalk_.push_back(id);
}

Value GraphSearch::valueOf(const Pos& p) const {
    // The tables are asked first because walk does not intern a child whose value they supply.
    if (endgames_ && endgames_->covers(materialOf(p))) {
        const Value v = endgames_->lookup(p);
        if (v != UNKNOWN) return v;
    }
    const uint32_t id = find(p);
    return id == NONE ? UNKNOWN : values_[id];
}

bool GraphSearch::walk(std::string& reached) {
    MoveList list;
    uint64_t sinceCheck = 0;
    while (!toWalk_.empty()) {
        const uint32_t id = toWalk_.back();
        toWalk_.pop_back();
        const Pos p = keys_[id];
        generateMoves(g_, p, list);
        if (list.overflow) {
            reached = "a position with more than " + std::to_string(MAX_MOVES) + " moves";
            return false;
        }
        const Value over = gameOverValue(g_, p, list.count);
        // All children of one position are appended before the next is taken, so a start and a
        // count describe its edges. A finished game keeps a count of 0.
        firstEdge_[id] = edges_.size();
        if (over != UNKNOWN) {
            values_[id] = over;
            continue;
        }
        edgeCount_[id] = uint16_t(list.count);
        for (int j = 0; j < list.count; ++j) {
            const Pos& child = list.after[j];
            if (endgames_ && endgames_->covers(materialOf(child))) {
                const Value v = endgames_->lookup(child);
                if (v != UNKNOWN) {
                    // The value travels in the edge itself, so this child needs no id and is never
                    // walked from here.
                    edges_.push_back(LITERAL_EDGE | v);
                    continue;
                }
            }
            bool added = false;
            const uint32_t c = intern(child, added);
            edges_.push_back(c);
            if (added) toWalk_.push_back(c);
        }
        // Only positions with the game still going on count towards the 4096, as finished ones
        // have already continued.
        if (++sinceCheck >= 4096) {
            sinceCheck = 0;
            // Room for the next doubling of the largest arrays, which a vector takes at once.
            const uint64_t tables = endgames_ ? endgames_->bytes() : 0;
            if (!budget_.fits(tables + bytes() + edges_.capacity() * sizeof(uint32_t) +
                              keys_.capacity() * sizeof(Pos)) ||
                keys_.size() >= LITERAL_EDGE - 1) {
                reached = "walked " + std::to_string(keys_.size()) + " positions (" +
                          std::to_string(toWalk_.size()) +
                          " still to walk) when the memory limit was reached";
                return false;
            }
            if (budget_.outOfTime()) {
                reached = "walked " + std::to_string(keys_.size()) + " positions (" +
                          std::to_string(toWalk_.size()) + " still to walk) when the time ran out";
                return false;
            }
        }
    }
    return true;
}

bool GraphSearch::settle(std::string& reached) {
    // Every edge turned round: the positions that lead to each one.
    const uint32_t n = uint32_t(keys_.size());
    // For 1,000,000 positions and 8,000,000 edges this comes to 8,000,008 + 32,000,000 + 2,000,000
    // = 42,000,008 bytes.
    const uint64_t reverseBytes = uint64_t(n + 1) * sizeof(uint64_t) + edges_.size() * sizeof(uint32_t) +
                                  uint64_t(n) * sizeof(uint16_t);
    const uint64_t tables = endgames_ ? endgames_->bytes() : 0;
    if (!budget_.fits(tables + bytes() + reverseBytes)) {
        reached = "walked all " + std::to_string(n) +
                  " positions, but settling them needs more memory than the limit";
        return false;
    }
    return settleValues(
        n,
        [&](uint32_t id) {
            // The view points into edges_, so nothing may be added to edges_ while values settle.
            return EdgeView{edges_.data() + firstEdge_[id], edgeCount_[id]};
        },
        values_.data(), budget_, reached);
}

bool GraphSearch::solve(std::string& reached) {
    // An incomplete walk is not settled: positions still queued have no edges yet and would
    // distort the values.
    return walk(reached) && settle(reached);
}

bool betterChild(Value child, Value other) {
    // For the mover, the child's side to move losing is best (sooner better), then a draw,
    // then the child winning (later better); an unsolved child comes last.
    auto rank = [](Value v) -> long {
        // A loss at ply 3 ranks 2999997, above one at ply 5 with 2999995; a win at ply 10 ranks
        // 1000010, above one at ply 4.
        if (isLoss(v)) return 3000000L - plyOf(v);
        if (v == DRAW) return 2000000L;
        if (isWin(v)) return 1000000L + plyOf(v);
        return 0;
    };
    // The comparison is strict, so bestMove keeps the earliest of equally good moves.
    return rank(child) > rank(other);
}

std::vector<MoveChoice> movesWithText(const Geometry& g, const Pos& p) {
    std::vector<MoveChoice> out;
    forEachMove(g, p, [&](const Pos& after, const uint8_t* path, int length, bool capture) {
        std::string text;
        for (int i = 0; i < length; ++i) {
            if (i) text += capture ? 'x' : '-';
            // Path entries are bit numbers, hence the + 1: a step from 10 to 14 reads "11-15".
            text += std::to_string(path[i] + 1);
        }
        out.push_back({text, after});
    });
    if (g.variant == 2 && p.kingBits() != 0) out.clear();  // that game is over
    return out;
}

}  // namespace solve
