// Settling values back from the ends of the game: each position's moves turned round,
// then ply by ply a position is won at ply k + 1 once a child is lost at ply k, and lost at
// ply k + 1 once its last child is won at ply k; what never settles is a draw. The search
// and the tables' endgames share it; the tables' own passes are the check on it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "solve/limits.h"
#include "solve/value.h"

namespace solve {

// An edge with this bit holds a child's value (from a table) instead of its number.
constexpr uint32_t LITERAL_EDGE = 0x80000000;

struct EdgeView {
    const uint32_t* edges;
    int count;
};

// values[id] is set for the positions whose game is over (ply 0) and UNKNOWN for the
// rest; edgesOf(id) gives a position's children. False, with what it reached, when the
// time ran out.
template <class EdgesOf>
bool settleValues(uint32_t n, EdgesOf edgesOf, Value* values, Budget& budget, std::string& reached) {
    std::vector<uint64_t> firstParent(uint64_t(n) + 1, 0);
    for (uint32_t id = 0; id < n; ++id) {
        const EdgeView e = edgesOf(id);
        for (int j = 0; j < e.count; ++j)
            if (!(e.edges[j] & LITERAL_EDGE)) ++firstParent[e.edges[j] + 1];
    }
    for (uint32_t id = 0; id < n; ++id) firstParent[id + 1] += firstParent[id];
    std::vector<uint32_t> parents(firstParent[n]);
    {
        std::vector<uint64_t> fill(firstParent.begin(), firstParent.end() - 1);
        for (uint32_t id = 0; id < n; ++id) {
            const EdgeView e = edgesOf(id);
            for (int j = 0; j < e.count; ++j)
                if (!(e.edges[j] & LITERAL_EDGE)) parents[fill[e.edges[j]]++] = id;
        }
    }
    // A position is lost once every child is won: count the children still to be won.
    std::vector<uint16_t> open(n);
    for (uint32_t id = 0; id < n; ++id) open[id] = uint16_t(edgesOf(id).count);

    // settled[ply]: the positions whose value has that ply, and the tables' children by ply.
    std::vector<std::vector<uint32_t>> settled(1);
    struct TableChild {
        uint32_t parent;
        Value value;
    };
    std::vector<std::vector<TableChild>> fromTables;
    for (uint32_t id = 0; id < n; ++id) {
        if (values[id] != UNKNOWN) {
            settled[0].push_back(id);
            continue;
        }
        const EdgeView e = edgesOf(id);
        for (int j = 0; j < e.count; ++j) {
            if (!(e.edges[j] & LITERAL_EDGE)) continue;
            const Value v = Value(e.edges[j] & 0xFFFF);
            if (v == DRAW) continue;
            const size_t ply = size_t(plyOf(v));
            if (fromTables.size() <= ply) fromTables.resize(ply + 1);
            fromTables[ply].push_back({id, v});
        }
    }

    // A child of this ply settled: its parent wins at the next ply if the child lost, and
    // loses there if that was its last child still to be won.
    auto childSettled = [&](uint32_t parent, Value child, int ply) {
        if (values[parent] != UNKNOWN) return;
        Value v = UNKNOWN;
        if (isLoss(child)) {
            v = winIn(ply + 1);
        } else if (--open[parent] == 0) {
            v = lossIn(ply + 1);
        }
        if (v == UNKNOWN) return;
        values[parent] = v;
        if (settled.size() <= size_t(ply + 1)) settled.resize(size_t(ply) + 2);
        settled[size_t(ply) + 1].push_back(parent);
    };
    for (size_t ply = 0; ply < settled.size() || ply < fromTables.size(); ++ply) {
        if (ply >= size_t(MAX_PLY)) break;
        if (ply < fromTables.size())
            for (const TableChild& c : fromTables[ply]) childSettled(c.parent, c.value, int(ply));
        if (ply < settled.size()) {
            // Settling this ply may only add to the next one, so the list stays put.
            for (size_t i = 0; i < settled[ply].size(); ++i) {
                const uint32_t id = settled[ply][i];
                for (uint64_t k = firstParent[id]; k < firstParent[id + 1]; ++k)
                    childSettled(parents[k], values[id], int(ply));
            }
            std::vector<uint32_t>().swap(settled[ply]);
        }
        if ((ply & 63) == 0 && budget.outOfTime()) {
            reached = "settled the values up to ply " + std::to_string(ply) + " when the time ran out";
            return false;
        }
    }
    for (uint32_t id = 0; id < n; ++id)
        if (values[id] == UNKNOWN) values[id] = DRAW;
    return true;
}

}  // namespace solve
