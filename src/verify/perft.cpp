// Perft as a walk of bitboards alone: each position is three words passed by value, so a
// move is a few exclusive ors and nothing is taken back. The last ply is counted, not made.
#include "verify/perft.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>
#ifdef ZUVIK_CHECK_BITBOARD
#include <mutex>
#endif
#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

#include "rules/board.h"
#include "rules/shadow.h"
#include "rules/shadow_movegen.h"

namespace rules {

namespace {

using Bits = Shadow;

// The board shape's squares, from the shadow's layout: Black moves towards the low bits.
struct Shape {
    uint64_t playable = 0, crown = 0;
};
Shape shape;

// One position's count at one remaining depth, keyed by the whole position so that a hit
// is never a different position. The threads share the table without a lock: word holds
// the count, a version and the key, and a writer marks the version odd while it writes
// the position, so a reader that finds the word changed (or odd) around its read of the
// position takes no count from a half-written entry.
struct TableEntry {
    uint64_t black, white, kings, word;
};
constexpr uint64_t KEY_MASK = 0xFF;                       // side to move << 7 | remaining
constexpr uint64_t WRITING = uint64_t(1) << 8;            // the version's low bit
constexpr uint64_t VERSION_MASK = uint64_t(0xFFFF) << 8;  // 0 in an entry never written
constexpr int COUNT_SHIFT = 24;                           // counts below 2^40

#if defined(__cpp_lib_atomic_ref)
using WordRef = std::atomic_ref<uint64_t>;
#else
// The same on a library without atomic_ref (the page's toolchain), every access ordered.
class WordRef {
public:
    explicit WordRef(uint64_t& word) : word_(&word) {}
    uint64_t load(std::memory_order) const { return __atomic_load_n(word_, __ATOMIC_SEQ_CST); }
    void store(uint64_t value, std::memory_order) const { __atomic_store_n(word_, value, __ATOMIC_SEQ_CST); }
    bool compare_exchange_strong(uint64_t& expected, uint64_t desired, std::memory_order) const {
        return __atomic_compare_exchange_n(word_, &expected, desired, false, __ATOMIC_SEQ_CST,
                                           __ATOMIC_SEQ_CST);
    }

private:
    uint64_t* word_;
};
#endif

uint64_t load(uint64_t& word, std::memory_order order) {
    return WordRef(word).load(order);
}
void store(uint64_t& word, uint64_t value, std::memory_order order) {
    WordRef(word).store(value, order);
}

class Table {
public:
    ~Table() { std::free(memory_); }
    bool empty() const { return size_ == 0; }

    void resize(uint32_t megabytes, int threads) {
        std::free(memory_);
        memory_ = nullptr;
        entries_ = nullptr;
        size_ = 0;
        if (megabytes == 0) return;
        const std::size_t n = std::bit_floor(std::size_t(megabytes) * 1024 * 1024 / sizeof(TableEntry));
        // Huge pages where the system has them; the entries start on a cache line so that
        // none spans two.
        constexpr std::size_t HUGE_PAGE = std::size_t(2) << 20;
        const std::size_t bytes = (n * sizeof(TableEntry) + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
        memory_ = std::aligned_alloc(HUGE_PAGE, bytes);
        if (memory_ == nullptr) return;
#ifdef MADV_HUGEPAGE
        madvise(memory_, bytes, MADV_HUGEPAGE);
#endif
        entries_ = static_cast<TableEntry*>(memory_);
        size_ = n;
        // Cleared by the threads before the walk: pages first touched by the walk's threads
        // at random cost far more in the system than the walk itself.
        const std::size_t parts = std::size_t(std::max(threads, 1));
        const auto clear = [&](std::size_t part) {
            const std::size_t from = n * part / parts, to = n * (part + 1) / parts;
            std::memset(static_cast<void*>(entries_ + from), 0, (to - from) * sizeof(TableEntry));
        };
        std::vector<std::thread> helpers;
        for (std::size_t part = 1; part < parts; ++part) helpers.emplace_back(clear, part);
        clear(0);
        for (std::thread& t : helpers) t.join();
    }

    bool find(const Bits& p, uint64_t key, uint64_t& count) const {
        TableEntry& e = slot(p, key);
        const uint64_t before = load(e.word, std::memory_order_acquire);
        if ((before & KEY_MASK) != key || (before & WRITING) != 0) return false;
        const uint64_t black = load(e.black, std::memory_order_relaxed);
        const uint64_t white = load(e.white, std::memory_order_relaxed);
        const uint64_t kings = load(e.kings, std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (load(e.word, std::memory_order_relaxed) != before) return false;
        if (black != p.black || white != p.white || kings != p.kings) return false;
        count = before >> COUNT_SHIFT;
        return true;
    }

    // A count too large for the entry is not kept rather than kept cut short; an entry
    // another thread is writing is left to it.
    void keep(const Bits& p, uint64_t key, uint64_t count) {
        if (count >> (64 - COUNT_SHIFT) != 0) return;
        TableEntry& e = slot(p, key);
        WordRef word(e.word);
        uint64_t was = word.load(std::memory_order_relaxed);
        if ((was & WRITING) != 0 ||
            !word.compare_exchange_strong(was, was | WRITING, std::memory_order_relaxed))
            return;
        std::atomic_thread_fence(std::memory_order_release);
        store(e.black, p.black, std::memory_order_relaxed);
        store(e.white, p.white, std::memory_order_relaxed);
        store(e.kings, p.kings, std::memory_order_relaxed);
        const uint64_t version = ((was & VERSION_MASK) + 2 * WRITING) & VERSION_MASK;
        word.store(count << COUNT_SHIFT | version | key, std::memory_order_release);
    }

private:
    TableEntry& slot(const Bits& p, uint64_t key) const {
        uint64_t h = p.black * 0x9E3779B97F4A7C15ull;
        h ^= std::rotl(p.white * 0xC2B2AE3D27D4EB4Full, 21);
        h ^= std::rotl(p.kings * 0x165667B19E3779F9ull, 42);
        h ^= key * 0xD6E8FEB86659FD93ull;
        h ^= h >> 29;
        return entries_[h & (size_ - 1)];
    }

    void* memory_ = nullptr;
    TableEntry* entries_ = nullptr;
    std::size_t size_ = 0;
};
Table table;

template <bool TOWARDS_LOW>
uint64_t shift(uint64_t bits, int n) {
    return TOWARDS_LOW ? bits >> n : bits << n;
}

template <bool BLACK_MOVES>
uint64_t tag(int remaining) {
    return uint64_t(BLACK_MOVES ? 1 : 0) << 7 | uint64_t(remaining);
}

// A position where the walk is shared out: the first move it lies under.
struct Split {
    Bits position;
    uint32_t firstMove;
};

// What the walk that shares out the work keeps: the positions at the split depth, and the
// first moves as text.
struct Splitting {
    int depth = 0;
    std::vector<Split> positions;
    struct FirstMove {
        std::string text;
        std::vector<int> squares;  // their numbers
    };
    std::vector<FirstMove> firstMoves;
    // The squares of the first move being made (its start, then each landing) as bits.
    std::vector<uint64_t> path;
    bool pathJumps = false;
};

Splitting::FirstMove firstMove(const std::vector<uint64_t>& path, bool jumps) {
    Splitting::FirstMove m;
    for (uint64_t bit : path) {
        const int number = geometry.squareNumber[shadowLayout.squareOf[std::countr_zero(bit)]];
        if (!m.text.empty()) m.text += jumps ? 'x' : '-';
        m.text += std::to_string(number);
        m.squares.push_back(number);
    }
    return m;
}

// Rows of 5, 7, 9 or 11 slots make the diagonals' shifts 2 and 3 up to 5 and 6: each walk
// has its shifts built in. The walk that shares out the work (SPLITTING) goes only to the
// split depth, keeping the positions there and the first moves' text; it counts the
// depths above the split, the threads' walks from there count the rest.
template <int SHORT, bool SPLITTING = false>
struct Walk {
    static constexpr int a = SHORT, b = SHORT + 1;
    int depth;                   // complete moves to count
    bool allDepths;              // count every depth on the way, not only the last
    uint64_t* counts;            // counts[d]: positions after d moves
    Splitting* split = nullptr;  // SPLITTING only

    template <bool BLACK_MOVES>
    uint64_t turn(const Bits& p, int done);
    template <bool BLACK_MOVES>
    uint64_t lastPly(const Bits& p);
    template <bool BLACK_MOVES>
    uint64_t quietMoves(const Bits& p, int done);
    template <bool BLACK_MOVES, bool TOWARDS_LOW, int N>
    uint64_t steps(const Bits& p, uint64_t movers, int done);
    template <bool BLACK_MOVES, bool LAST>
    uint64_t chains(const Bits& p, uint64_t forward, uint64_t backward, int done);
    template <bool BLACK_MOVES, bool LAST, bool TOWARDS_LOW, int N>
    uint64_t jumps(const Bits& p, uint64_t movers, int done);
};

// The side's pieces, the opponent's and the empty squares.
template <bool BLACK_MOVES>
struct Sides {
    uint64_t own, enemy, empty;
    explicit Sides(const Bits& p)
        : own(BLACK_MOVES ? p.black : p.white),
          enemy(BLACK_MOVES ? p.white : p.black),
          empty(shape.playable & ~(p.black | p.white)) {}
};

// Whether the movers can jump; men move forward only, towards the low bits for Black.
template <int a, int b, bool BLACK_MOVES>
bool canJump(const Sides<BLACK_MOVES>& s, uint64_t forward, uint64_t backward) {
    const uint64_t ahead = shift<BLACK_MOVES>(shift<BLACK_MOVES>(forward, a) & s.enemy, a) |
                           shift<BLACK_MOVES>(shift<BLACK_MOVES>(forward, b) & s.enemy, b);
    const uint64_t behind = shift<!BLACK_MOVES>(shift<!BLACK_MOVES>(backward, a) & s.enemy, a) |
                            shift<!BLACK_MOVES>(shift<!BLACK_MOVES>(backward, b) & s.enemy, b);
    return ((ahead | behind) & s.empty) != 0;
}

template <int a, int b, bool BLACK_MOVES>
uint64_t stepCount(const Sides<BLACK_MOVES>& s, uint64_t kings) {
    const uint64_t backward = s.own & kings;
    return uint64_t(std::popcount(shift<BLACK_MOVES>(s.own, a) & s.empty) +
                    std::popcount(shift<BLACK_MOVES>(s.own, b) & s.empty) +
                    std::popcount(shift<!BLACK_MOVES>(backward, a) & s.empty) +
                    std::popcount(shift<!BLACK_MOVES>(backward, b) & s.empty));
}

#ifdef ZUVIK_CHECK_BITBOARD
// The cells' generator is one for all threads.
std::mutex cellsCheck;

// The walk's view of a position against the cell generator's list: one entry a jump (or
// step) from a square in a direction.
template <int a, int b, bool BLACK_MOVES>
void checkAgainstCells(const Bits& p) {
    const Sides<BLACK_MOVES> s(p);
    const uint64_t backward = s.own & p.kings;
    const bool capture = canJump<a, b>(s, s.own, backward);
    int entries = int(stepCount<a, b>(s, p.kings));
    if (capture) {
        const auto landings = [&](uint64_t movers, int n, bool towardsLow) {
            const uint64_t over = (towardsLow ? movers >> n : movers << n) & s.enemy;
            return std::popcount((towardsLow ? over >> n : over << n) & s.empty);
        };
        entries = landings(s.own, a, BLACK_MOVES) + landings(s.own, b, BLACK_MOVES) +
                  landings(backward, a, !BLACK_MOVES) + landings(backward, b, !BLACK_MOVES);
    }
    const std::lock_guard<std::mutex> lock(cellsCheck);
    checkPerftPosition(p, BLACK_MOVES ? BLACK : WHITE, capture, entries);
}
#endif

// The moves of a position on the last ply, counted.
template <int SHORT, bool SPLITTING>
template <bool BLACK_MOVES>
uint64_t Walk<SHORT, SPLITTING>::lastPly(const Bits& p) {
#ifdef ZUVIK_CHECK_BITBOARD
    checkAgainstCells<a, b, BLACK_MOVES>(p);
#endif
    const Sides<BLACK_MOVES> s(p);
    const uint64_t backward = s.own & p.kings;
    if (!canJump<a, b>(s, s.own, backward)) return stepCount<a, b>(s, p.kings);
    // A man goes on only forward, where the squares its jump emptied behind it play no
    // part: the landings it can jump on from are known before the jump, and every other
    // landing ends a move (a man crowned has no square ahead, so none to jump on from).
    const uint64_t men = s.own & ~p.kings;
    const uint64_t jumpers = shift<!BLACK_MOVES>(shift<!BLACK_MOVES>(s.empty, a) & s.enemy, a) |
                             shift<!BLACK_MOVES>(shift<!BLACK_MOVES>(s.empty, b) & s.enemy, b);
    const uint64_t landA = shift<BLACK_MOVES>(shift<BLACK_MOVES>(men, a) & s.enemy, a) & s.empty;
    const uint64_t landB = shift<BLACK_MOVES>(shift<BLACK_MOVES>(men, b) & s.enemy, b) & s.empty;
    const uint64_t goOnA = landA & jumpers, goOnB = landB & jumpers;
    uint64_t total = uint64_t(std::popcount(landA ^ goOnA) + std::popcount(landB ^ goOnB));
    if ((goOnA | goOnB) != 0) [[unlikely]]
        total += jumps<BLACK_MOVES, true, BLACK_MOVES, a>(p, shift<!BLACK_MOVES>(goOnA, 2 * a), 0) +
                 jumps<BLACK_MOVES, true, BLACK_MOVES, b>(p, shift<!BLACK_MOVES>(goOnB, 2 * b), 0);
    if (backward != 0) total += chains<BLACK_MOVES, true>(p, backward, backward, 0);
    return total;
}

// A turn starts after done complete moves; returns the positions at the last depth below it.
template <int SHORT, bool SPLITTING>
template <bool BLACK_MOVES>
uint64_t Walk<SHORT, SPLITTING>::turn(const Bits& p, int done) {
    if constexpr (SPLITTING) {
        if (done == 1) split->firstMoves.push_back(firstMove(split->path, split->pathJumps));
        if (done == split->depth) {
            split->positions.push_back({p, uint32_t(split->firstMoves.size() - 1)});
            return 0;
        }
    }
    if (allDepths) ++counts[done];
    if (done == depth) return 1;
    if (!SPLITTING && done + 1 == depth) {
        const uint64_t n = lastPly<BLACK_MOVES>(p);
        if (allDepths) counts[depth] += n;
        return n;
    }
#ifdef ZUVIK_CHECK_BITBOARD
    checkAgainstCells<a, b, BLACK_MOVES>(p);
#endif
    const int remaining = depth - done;
    const uint64_t key = tag<BLACK_MOVES>(remaining);
    const bool tabled = !SPLITTING && !table.empty() && remaining >= 2;
    uint64_t found = 0;
    if (tabled && table.find(p, key, found)) return found;
    const Sides<BLACK_MOVES> s(p);
    const uint64_t backward = s.own & p.kings;
    const uint64_t total = canJump<a, b>(s, s.own, backward)
                               ? chains<BLACK_MOVES, false>(p, s.own, backward, done)
                               : quietMoves<BLACK_MOVES>(p, done);
    if (tabled) table.keep(p, key, total);
    return total;
}

// Every step, each direction's movers at once. A step ends the turn; a man that reaches
// the far row is crowned.
template <int SHORT, bool SPLITTING>
template <bool BLACK_MOVES>
uint64_t Walk<SHORT, SPLITTING>::quietMoves(const Bits& p, int done) {
    const uint64_t own = BLACK_MOVES ? p.black : p.white;
    const uint64_t backward = own & p.kings;
    return steps<BLACK_MOVES, BLACK_MOVES, a>(p, own, done) +
           steps<BLACK_MOVES, BLACK_MOVES, b>(p, own, done) +
           steps<BLACK_MOVES, !BLACK_MOVES, a>(p, backward, done) +
           steps<BLACK_MOVES, !BLACK_MOVES, b>(p, backward, done);
}

// The movers' steps in one direction. When the children are on the last ply but one,
// their own moves are counted here, without a turn of their own.
template <int SHORT, bool SPLITTING>
template <bool BLACK_MOVES, bool TOWARDS_LOW, int N>
uint64_t Walk<SHORT, SPLITTING>::steps(const Bits& p, uint64_t movers, int done) {
    const uint64_t empty = shape.playable & ~(p.black | p.white);
    const bool childLast = !SPLITTING && done + 2 == depth;
    uint64_t total = 0;
    for (uint64_t to = shift<TOWARDS_LOW>(movers, N) & empty; to != 0; to &= to - 1) {
        const uint64_t toBit = to & -to;
        const uint64_t fromBit = shift<!TOWARDS_LOW>(toBit, N);
        const uint64_t path = fromBit | toBit;
        Bits child = p;
        (BLACK_MOVES ? child.black : child.white) ^= path;
        if (p.kings & fromBit)
            child.kings ^= path;
        else
            child.kings |= toBit & shape.crown;
        if constexpr (SPLITTING) {
            if (done == 0) {
                split->path = {fromBit, toBit};
                split->pathJumps = false;
            }
        }
        if (childLast) {
            const uint64_t n = lastPly<!BLACK_MOVES>(child);
            if (allDepths) {
                ++counts[done + 1];
                counts[depth] += n;
            }
            total += n;
        } else {
            total += this->template turn<!BLACK_MOVES>(child, done + 1);
        }
    }
    return total;
}

// The pieces' jumps in all four directions (backward: the kings among them), each
// followed to the end of its chain: every distinct chain is one move. On the last ply a
// finished move is only counted.
template <int SHORT, bool SPLITTING>
template <bool BLACK_MOVES, bool LAST>
uint64_t Walk<SHORT, SPLITTING>::chains(const Bits& p, uint64_t forward, uint64_t backward, int done) {
    return jumps<BLACK_MOVES, LAST, BLACK_MOVES, a>(p, forward, done) +
           jumps<BLACK_MOVES, LAST, BLACK_MOVES, b>(p, forward, done) +
           jumps<BLACK_MOVES, LAST, !BLACK_MOVES, a>(p, backward, done) +
           jumps<BLACK_MOVES, LAST, !BLACK_MOVES, b>(p, backward, done);
}

template <int SHORT, bool SPLITTING>
template <bool BLACK_MOVES, bool LAST, bool TOWARDS_LOW, int N>
uint64_t Walk<SHORT, SPLITTING>::jumps(const Bits& p, uint64_t movers, int done) {
    const Sides<BLACK_MOVES> s(p);
    uint64_t total = 0;
    for (uint64_t to = shift<TOWARDS_LOW>(shift<TOWARDS_LOW>(movers, N) & s.enemy, N) & s.empty; to != 0;
         to &= to - 1) {
        const uint64_t toBit = to & -to;
        const uint64_t overBit = shift<!TOWARDS_LOW>(toBit, N);
        const uint64_t fromBit = shift<!TOWARDS_LOW>(overBit, N);
        Bits child = p;
        (BLACK_MOVES ? child.black : child.white) ^= fromBit | toBit;
        (BLACK_MOVES ? child.white : child.black) ^= overBit;
        child.kings &= ~overBit;
        [[maybe_unused]] std::size_t pathBefore = 0;
        if constexpr (SPLITTING) {
            if (done == 0) {
                // A chain's first jump starts its path; its further jumps add landings.
                pathBefore = split->path.size();
                if (pathBefore == 0) split->path.push_back(fromBit);
                split->path.push_back(toBit);
                split->pathJumps = true;
            }
        }
        uint64_t backward = 0;
        bool goesOn = false;
        if (p.kings & fromBit) {
            child.kings ^= fromBit | toBit;
            backward = toBit;
            goesOn = canJump<a, b>(Sides<BLACK_MOVES>(child), toBit, backward);
        } else if (toBit & shape.crown) {
            child.kings |= toBit;  // a crowned man ends its move
        } else {
            goesOn = canJump<a, b>(Sides<BLACK_MOVES>(child), toBit, backward);
        }
        // The same piece goes on while it can capture; otherwise the move is over.
        if (goesOn)
            total += chains<BLACK_MOVES, LAST>(child, toBit, backward, done);
        else
            total += LAST ? 1 : this->template turn<!BLACK_MOVES>(child, done + 1);
        if constexpr (SPLITTING) {
            if (done == 0) split->path.resize(pathBefore);
        }
    }
    return total;
}

template <int SHORT, bool SPLITTING>
uint64_t startWalk(Walk<SHORT, SPLITTING>& w, const Bits& p, bool blackMoves, int done) {
    return blackMoves ? w.template turn<true>(p, done) : w.template turn<false>(p, done);
}

// What one run counts and how.
struct Job {
    int16_t side;  // to move at the start
    int depth;
    bool allDepths;
    uint64_t* counts;
    int threads;
    std::vector<PerftFirstMove>* divide;  // null: no count under each first move
};

// About this many positions a thread at the split depth keeps every thread busy to the
// end: each takes the next one as it finishes its last.
constexpr std::size_t SPLITS_PER_THREAD = 256;

template <int SHORT>
uint64_t walk(const Job& job, const Bits& start) {
    const bool blackMoves = job.side == BLACK;
    if (job.threads <= 1 && job.divide == nullptr) {
        Walk<SHORT> w{job.depth, job.allDepths, job.counts};
        return startWalk(w, start, blackMoves, 0);
    }
    if (job.depth == 0) {
        if (job.allDepths) ++job.counts[0];
        if (job.divide != nullptr) job.divide->clear();
        return 1;
    }
    // The split depth: the first with enough positions for the threads (the first moves
    // alone for one thread), or the last depth.
    Splitting split;
    uint64_t splitCounts[MAX_PERFT_DEPTH + 1] = {};
    for (split.depth = 1;; ++split.depth) {
        split.positions.clear();
        split.firstMoves.clear();
        split.path.clear();
        for (uint64_t& c : splitCounts) c = 0;
        Walk<SHORT, true> w{job.depth, job.allDepths, splitCounts, &split};
        startWalk(w, start, blackMoves, 0);
        if (split.depth == job.depth ||
            split.positions.size() >= SPLITS_PER_THREAD * std::size_t(job.threads))
            break;
    }
    // Each thread takes the next position not yet taken; the totals are added up by
    // position afterwards, so that the counts are the same whatever ran where.
    const bool blackAtSplit = (split.depth % 2 == 0) == blackMoves;
    std::vector<uint64_t> totals(split.positions.size(), 0);
    std::vector<std::vector<uint64_t>> threadCounts(std::size_t(job.threads),
                                                    std::vector<uint64_t>(MAX_PERFT_DEPTH + 1, 0));
    std::atomic<std::size_t> next{0};
    const auto work = [&](std::size_t thread) {
        Walk<SHORT> w{job.depth, job.allDepths, threadCounts[thread].data()};
        for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < split.positions.size();)
            totals[i] = startWalk(w, split.positions[i].position, blackAtSplit, split.depth);
    };
    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < std::size_t(job.threads); ++t) helpers.emplace_back(work, t);
    work(0);
    for (std::thread& t : helpers) t.join();

    for (int d = 0; d <= job.depth; ++d) {
        uint64_t n = splitCounts[d];
        for (const std::vector<uint64_t>& c : threadCounts) n += c[std::size_t(d)];
        if (job.allDepths) job.counts[d] += n;
    }
    uint64_t total = 0;
    std::vector<uint64_t> underFirst(split.firstMoves.size(), 0);
    for (std::size_t i = 0; i < totals.size(); ++i) {
        total += totals[i];
        underFirst[split.positions[i].firstMove] += totals[i];
    }
    if (job.divide != nullptr) {
        job.divide->clear();
        for (std::size_t m = 0; m < split.firstMoves.size(); ++m)
            job.divide->push_back({split.firstMoves[m].text, underFirst[m]});
        // In the order of the squares' numbers, as others list them.
        std::vector<std::size_t> order(split.firstMoves.size());
        for (std::size_t m = 0; m < order.size(); ++m) order[m] = m;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
            return split.firstMoves[x].squares < split.firstMoves[y].squares;
        });
        std::vector<PerftFirstMove> sorted;
        for (std::size_t m : order) sorted.push_back((*job.divide)[m]);
        *job.divide = std::move(sorted);
    }
    return total;
}

uint64_t run(const Position& position, const Job& job) {
    // The layout is the shadow's; the cells are only read.
    const Geometry& g = geometry;
    shape = Shape{shadowLayout.playable, 0};
    for (int i = 1; i <= g.playableCount; ++i)
        if (g.crownRow[g.playableSquares[i]] == 1) shape.crown |= shadowLayout.bitOf[g.playableSquares[i]];
    const Bits start = shadowOf(position.board);
    switch (shadowLayout.shortShift) {
        case 2:
            return walk<2>(job, start);
        case 3:
            return walk<3>(job, start);
        case 4:
            return walk<4>(job, start);
        default:
            return walk<5>(job, start);
    }
}

}  // namespace

void perftAllDepths(const Position& position, int16_t depth, uint64_t counts[MAX_PERFT_DEPTH + 1],
                    int threads, std::vector<PerftFirstMove>* divide) {
    for (int d = 0; d <= MAX_PERFT_DEPTH; ++d) counts[d] = 0;
    threads = std::max(threads, 1);
    if (table.empty()) {
        run(position, {position.sideToMove, depth, true, counts, threads, divide});
        return;
    }
    // A table's hit skips the shallower positions below it, so each depth is its own walk;
    // the shallower walks fill the table for the deeper ones.
    counts[0] = 1;
    for (int16_t d = 1; d <= depth; ++d)
        counts[d] =
            run(position, {position.sideToMove, d, false, counts, threads, d == depth ? divide : nullptr});
}

uint64_t perft(const Position& position, int16_t depth, int threads) {
    uint64_t counts[MAX_PERFT_DEPTH + 1];
    const int16_t d = depth <= 0 ? int16_t(0) : depth;
    perftAllDepths(position, d, counts, threads);
    return counts[d];
}

bool setPerftTable(uint32_t megabytes, int threads) {
    table.resize(megabytes, threads);
    return megabytes == 0 || !table.empty();
}

}  // namespace rules
