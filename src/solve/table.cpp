// Solving the tables: material by material, fewest pieces first and, among as many
// pieces, fewest men first, so every capture and every crowning leads into a material
// already solved. Within a material, pass k finds the positions won or lost at ply k
// from what the passes before found; what no pass decides is a draw.
#include "solve/table.h"

#include <algorithm>
#include <atomic>

#include "solve/moves.h"
#include "solve/placement.h"
#include "solve/settle.h"

namespace {
#if defined(__cpp_lib_atomic_ref)
// Table slots are plain Values that several threads read and write during a pass; going through an
// atomic view keeps those accesses from being a data race.
template <class T>
using AtomicRef = std::atomic_ref<T>;
#else
// The same on a library without atomic_ref (the page's toolchain), every access ordered.
template <class T>
class AtomicRef {
public:
    explicit AtomicRef(T& value) : value_(&value) {}
    T load(std::memory_order) const { return __atomic_load_n(value_, __ATOMIC_SEQ_CST); }
    void store(T value, std::memory_order) const { __atomic_store_n(value_, value, __ATOMIC_SEQ_CST); }

private:
    T* value_;
};
#endif
}  // namespace

namespace solve {

namespace {

// Ways to place the material, each group choosing among the squares the groups before it left
// free. One black man and one white king on 8 squares give 8 * 7 = 56. Men on their crowning row
// are counted too; the solvers mark those slots NOT_A_POSITION.
uint64_t placements(int squares, const Material& m) {
    int free = squares;
    uint64_t n = choose(free, m.blackMen);
    free -= m.blackMen;
    n *= choose(free, m.whiteMen);
    free -= m.whiteMen;
    n *= choose(free, m.blackKings);
    free -= m.blackKings;
    return n * choose(free, m.whiteKings);
}

// A side may have no pieces at all, but not both sides at once.
std::vector<Material> materialsFor(int perSide, int maxPieces) {
    std::vector<Material> list;
    for (int bm = 0; bm <= perSide; ++bm)
        for (int bk = 0; bm + bk <= perSide; ++bk)
            for (int wm = 0; wm <= perSide; ++wm)
                for (int wk = 0; wm + wk <= perSide; ++wk) {
                    const Material m{bm, bk, wm, wk};
                    if (m.pieces() == 0 || m.pieces() > maxPieces) continue;
                    list.push_back(m);
                }
    // Solving order, which the solvers rely on when they read children from other materials. Among
    // two-piece materials, king against king comes first, then man against king, then man against
    // man.
    std::stable_sort(list.begin(), list.end(), [](const Material& a, const Material& b) {
        if (a.pieces() != b.pieces()) return a.pieces() < b.pieces();
        return a.blackMen + a.whiteMen < b.blackMen + b.whiteMen;
    });
    return list;
}

}  // namespace

// The factor 2 is for the side to move.
uint64_t tablePositions(const Geometry& g, int perSide, int maxPieces) {
    uint64_t total = 0;
    for (const Material& m : materialsFor(perSide, maxPieces)) total += 2 * placements(g.squares, m);
    return total;
}

Tables::Tables(const Geometry& g, int perSide, int maxPieces)
    : g_(g), perSide_(perSide), maxPieces_(maxPieces), materials_(materialsFor(perSide, maxPieces)) {
    const int d = perSide + 1;
    // The four counts are digits in base perSide + 1. With perSide 2, one black man against two
    // white kings is ((1 * 3 + 0) * 3 + 0) * 3 + 2 = 29. Combinations without a table stay at -1.
    classIndex_.assign(size_t(d) * d * d * d, -1);
    // offset_ gets one entry more than there are materials, so material i fills the slots from
    // offset_[i] up to offset_[i + 1].
    offset_.push_back(0);
    for (size_t i = 0; i < materials_.size(); ++i) {
        const Material& m = materials_[i];
        classIndex_[((m.blackMen * d + m.blackKings) * d + m.whiteMen) * d + m.whiteKings] = int(i);
        total_ += 2 * placements(g.squares, m);
        offset_.push_back(total_);
    }
}

int Tables::classOf(const Material& m) const {
    const int d = perSide_ + 1;
    // The side limits must be checked before indexing: a count above perSide_ would carry into the
    // next digit and name another material.
    if (m.blackMen + m.blackKings > perSide_ || m.whiteMen + m.whiteKings > perSide_) return -1;
    if (m.pieces() > maxPieces_ || m.pieces() == 0) return -1;
    return classIndex_[((m.blackMen * d + m.blackKings) * d + m.whiteMen) * d + m.whiteKings];
}

uint64_t Tables::indexOf(const Pos& p, int material) const {
    return placementIndex(g_, materials_[material], p);
}

Pos Tables::positionAt(int material, uint64_t index) const {
    return placementPosition(g_, materials_[material], index);
}

// UNKNOWN stands for three cases: a material outside the tables, tables not built or emptied by a
// build that stopped, and a slot that is no real position.
Value Tables::lookup(const Pos& p) const {
    const int c = classOf(materialOf(p));
    if (c < 0 || values_.empty()) return UNKNOWN;
    const Value v = values_[offset_[c] + indexOf(p, c)];
    return v == NOT_A_POSITION ? UNKNOWN : v;
}

// Solves one block in place by repeated passes. It needs no list of moves, since each pass
// generates them again for the positions still undecided, at the price of more time than
// settleMaterial's single walk.
void Tables::solveMaterial(int material, Budget& budget, int& highestPly, bool& stopped) {
    const uint64_t start = offset_[material], count = blockSize(material);
    Value* block = values_.data() + start;
    const Material m = materials_[material];
    const bool hasMen = m.blackMen + m.whiteMen != 0;
    constexpr uint64_t CHUNK = 4096;
    std::atomic<int> highest{highestPly};
    int nextLater = MAX_PLY;

    // One pass over the block; returns how many positions it decided.
    auto pass = [&](int ply) {
        // Threads take chunks of 4096 slots from this shared counter, so one that meets quick
        // chunks simply takes more of them.
        std::atomic<uint64_t> next{0}, decided{0};
        std::atomic<int> later{MAX_PLY};
        // A thread for every 64K positions at most: starting one costs more than a small block.
        const int threads = int(std::min<uint64_t>(uint64_t(budget.limits().threads), count / 65536 + 1));
        onThreads(threads, [&](int) {
            MoveList list;
            uint64_t mine = 0;
            int top = 0, soonest = MAX_PLY;
            for (;;) {
                const uint64_t from = next.fetch_add(CHUNK);
                if (from >= count || budget.outOfTime()) break;
                const uint64_t to = std::min(count, from + CHUNK);
                for (uint64_t i = from; i < to; ++i) {
                    AtomicRef<Value> slot(block[i]);
                    // A decided slot is never visited again, so a value keeps the ply of the first
                    // pass that found it, and slots marked NOT_A_POSITION in pass 0 are skipped
                    // later.
                    if (slot.load(std::memory_order_relaxed) != UNKNOWN) continue;
                    const Pos p = positionAt(material, i);
                    if (ply == 0 && hasMen &&
                        ((p.black & ~p.kingBits() & g_.topRow) || (p.white & ~p.kingBits() & g_.bottomRow))) {
                        slot.store(NOT_A_POSITION, std::memory_order_relaxed);
                        continue;
                    }
                    generateMoves(g_, p, list);
                    Value v;
                    if (ply == 0) {
                        v = gameOverValue(g_, p, list.count);
                    } else {
                        ChildrenAtPly children{ply};
                        for (int j = 0; j < list.count; ++j) {
                            const Pos& child = list.after[j];
                            const int c = classOf(materialOf(child));
                            // The child may lie in this same block, where another thread can be
                            // storing its value right now, hence the atomic read. Children in
                            // other materials are already final.
                            AtomicRef<Value> cs(values_[offset_[c] + indexOf(child, c)]);
                            children.add(cs.load(std::memory_order_relaxed));
                        }
                        v = children.result();
                        soonest = std::min(soonest, children.later);
                    }
                    if (v != UNKNOWN) {
                        slot.store(v, std::memory_order_relaxed);
                        ++mine;
                        top = std::max(top, plyOf(v));
                    }
                }
            }
            decided += mine;
            int was = later.load();
            // Lowers the shared minimum to this thread's own. A failed exchange reloads was, so
            // the loop ends once another thread has put in something as low.
            while (soonest < was && !later.compare_exchange_weak(was, soonest)) {
            }
            int seen = highest.load();
            while (top > seen && !highest.compare_exchange_weak(seen, top)) {
            }
        });
        nextLater = later.load();
        return decided.load();
    };

    // A pass that decides nothing changes nothing until a child's ply is counted: the
    // next pass that can is the one after the soonest such child.
    for (int ply = 0; ply < MAX_PLY;) {
        const uint64_t decided = pass(ply);
        // Checked before the pass's count is used, because threads leave their loops early when
        // time runs out and the count is then partial.
        if (budget.outOfTime()) {
            stopped = true;
            return;
        }
        // Pass 0 always leads to pass 1, even if it decided nothing. Later, if pass 5 decides
        // nothing and the soonest child not yet counted has ply 9, the next pass is 10.
        if (ply == 0 || decided != 0) {
            ++ply;
        } else if (nextLater < MAX_PLY) {
            ply = nextLater + 1;
        } else {
            // Nothing was decided and no child is waiting at a later ply, so further passes would
            // find the same.
            break;
        }
    }
    // Draws are filled in only now: passes skip whatever is not UNKNOWN, so a draw written earlier
    // would hide a win or loss still to be found.
    for (uint64_t i = 0; i < count; ++i)
        if (block[i] == UNKNOWN) block[i] = DRAW;
    highestPly = std::max(highestPly, highest.load());
}

// Solves the same block by generating each position's moves once, storing the children as edges,
// and letting settleValues work back from the finished games.
void Tables::settleMaterial(int material, Budget& budget, bool& stopped) {
    const uint64_t count = blockSize(material);
    Value* block = values_.data() + offset_[material];
    const Material m = materials_[material];
    const bool hasMen = m.blackMen + m.whiteMen != 0;
    // Each thread numbers the children of its own stretch of the block.
    const int threads = int(std::min<uint64_t>(uint64_t(budget.limits().threads), count / 65536 + 1));
    struct Stretch {
        std::vector<uint64_t> first;  // from the stretch's own edges
        std::vector<uint32_t> edges;
    };
    std::vector<Stretch> stretches(threads);
    onThreads(threads, [&](int t) {
        // The stretches meet without gaps or overlap: 200000 positions on 4 threads split at
        // 50000, 100000 and 150000. Joining them in thread order therefore gives block order.
        const uint64_t from = count * t / threads, to = count * (t + 1) / threads;
        Stretch& s = stretches[t];
        s.first.reserve(to - from + 1);
        MoveList list;
        for (uint64_t i = from; i < to; ++i) {
            if ((i & 0xFFFF) == 0 && budget.outOfTime()) break;
            // Pushed before either continue, so positions without edges still get an entry and
            // first stays in step with the block.
            s.first.push_back(s.edges.size());
            const Pos p = positionAt(material, i);
            if (hasMen &&
                ((p.black & ~p.kingBits() & g_.topRow) || (p.white & ~p.kingBits() & g_.bottomRow))) {
                block[i] = NOT_A_POSITION;
                continue;
            }
            generateMoves(g_, p, list);
            block[i] = gameOverValue(g_, p, list.count);
            if (block[i] != UNKNOWN) continue;
            for (int j = 0; j < list.count; ++j) {
                const Pos& child = list.after[j];
                const int c = classOf(materialOf(child));
                const uint64_t index = indexOf(child, c);
                // A child in this block is kept as its index, to be settled along with the rest;
                // one in another material already has its value, which goes into the edge itself.
                // Indices must stay below bit 31, which marks the second kind.
                s.edges.push_back(c == material ? uint32_t(index)
                                                : LITERAL_EDGE | values_[offset_[c] + index]);
            }
        }
        s.first.push_back(s.edges.size());
    });
    std::vector<uint64_t> first;
    std::vector<uint32_t> edges;
    first.reserve(count + 1);
    for (const Stretch& s : stretches) {
        const uint64_t base = edges.size();
        // Each stretch's last entry only closes its list and is left out here. The others move up
        // by the edges already joined: after a stretch with 100 edges, the next one's 0 becomes
        // 100.
        for (size_t i = 0; i + 1 < s.first.size(); ++i) first.push_back(base + s.first[i]);
        edges.insert(edges.end(), s.edges.begin(), s.edges.end());
    }
    first.push_back(edges.size());
    // Gives back the per-thread copies before settleValues builds its own parent lists.
    stretches.clear();
    // Has to come before settling: a thread that broke off left entries out, so first would no
    // longer line up with the block.
    if (budget.outOfTime()) {
        stopped = true;
        return;
    }
    std::string reached;
    stopped = !settleValues(
        uint32_t(count),
        [&](uint32_t id) {
            return EdgeView{edges.data() + first[id], int(first[id + 1] - first[id])};
        },
        block, budget, reached);
}

// Solves the materials in order, each by the chosen method. On failure values_ is empty, so lookup
// answers UNKNOWN instead of giving values from a half-solved block.
bool Tables::build(Budget& budget, std::string& reached, Method method) {
    if (!budget.fits(bytes())) {
        reached = "the tables would hold " + std::to_string(total_) + " positions (" +
                  std::to_string(bytes() >> 20) + " MB), more than the memory limit";
        return false;
    }
    values_.assign(total_, UNKNOWN);
    int highestPly = 0;
    for (size_t c = 0; c < materials_.size(); ++c) {
        bool stopped = false;
        // Settling backwards keeps a material's moves both ways: some 64 bytes a position.
        if (method == BACKWARDS && !budget.fits(bytes() + blockSize(int(c)) * 64)) {
            reached = "solved " + std::to_string(c) + " of " + std::to_string(materials_.size()) +
                      " materials; the next one's moves need more memory than the limit";
            values_.clear();
            return false;
        }
        if (method == PASSES) {
            solveMaterial(int(c), budget, highestPly, stopped);
        } else {
            settleMaterial(int(c), budget, stopped);
        }
        if (stopped) {
            // c is the material that was cut short, so exactly c were finished before it, and
            // offset_[c] is the number of slots they fill.
            reached = "solved " + std::to_string(c) + " of " + std::to_string(materials_.size()) +
                      " materials (" + std::to_string(offset_[c]) + " of " + std::to_string(total_) +
                      " positions) when the time ran out";
            values_.clear();
            return false;
        }
    }
    return true;
}

}  // namespace solve
