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

#include "rules/bits.h"
#include "rules/board.h"
#include "rules/processor.h"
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

#ifdef ZUVIK_CHECK_BITBOARD
// The cells' generator is one for all threads.
std::mutex cellsCheck;
#endif

// The walk counts bits at every leaf, and the POPCNT instruction makes perft some 30 %
// faster. A build for every x86-64 processor (a package's) has the walk twice, and the
// processor chooses when perft first runs; a build that targets POPCNT, or another
// processor family, has it once.

namespace portable {
int countOf(uint64_t bits) {
    return countBits(bits);
}
#include "verify/perft_walk.inc"
}  // namespace portable

#ifdef ZUVIK_DISPATCH_POPCNT
ZUVIK_BUILD_FOR(ZUVIK_POPCNT_TARGETS)
namespace withPopcnt {
int countOf(uint64_t bits) {
    return __builtin_popcountll(bits);
}
#include "verify/perft_walk.inc"
}  // namespace withPopcnt
ZUVIK_END_BUILD_FOR
#endif

template <int SHORT>
uint64_t walk(const Job& job, const Bits& start) {
#ifdef ZUVIK_DISPATCH_POPCNT
    if (processorHas(Instructions::popcnt)) return withPopcnt::walk<SHORT>(job, start);
#endif
    return portable::walk<SHORT>(job, start);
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
