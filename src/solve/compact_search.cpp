/*
 * Finds win, loss or draw for the positions reachable from given roots, holding them as packed
 * words in one hash table. Roots must be added before solving: the walk then expands them through
 * the move generator, its threads sharing the table without a lock for inserts and a pool for
 * spare work. Once the keys stand still, settling counts open children and works backwards from
 * finished games, taking moves back to reach parents. Endgame tables, where given, cut the walk
 * short and supply values at its edge. Both stages watch the budget and report how far they got
 * when it runs out.
 */
#include "solve/compact_search.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <shared_mutex>

#include "solve/moves.h"

namespace solve {

namespace {

// Three fields of 21 bits take bits 0 to 62, which leaves one bit of the word for the side to
// move.
constexpr int NARROW_SQUARES = 21;

// Each step can be undone, so different keys stay different; the shifts and multiplications carry
// low-bit differences into the high half, the half slotIn uses.
inline uint64_t mix(uint64_t x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Scales the high 32 bits of the hash to 0..slots-1 without a division, so the table size need not
// be a power of two. With 65536 slots a high half of 0x80000000 gives slot 32768. The product
// stays within 64 bits while slots is below 2^32.
inline uint64_t slotIn(uint64_t key, uint64_t slots) {
    return ((mix(key) >> 32) * slots) >> 32;
}

// A negative square means off the board and answers false, which also keeps the shift count valid.
inline bool has(uint64_t bits, int n) {
    return n >= 0 && ((bits >> n) & 1) != 0;
}

// Puts key in the table unless there; true when this call put it.
bool insertKey(uint64_t* table, uint64_t slots, uint64_t key) {
    // Linear probing from the home slot, wrapping at the end. The key must not be 0, which marks
    // an empty slot, and the table needs an empty slot or the loop would not end for a new key.
    uint64_t i = slotIn(key, slots);
    for (;;) {
        uint64_t seen = __atomic_load_n(&table[i], __ATOMIC_RELAXED);
        if (seen == 0) {
            // A failed exchange leaves in seen the key another thread put there first, so the
            // tests below treat it like any key found: the same key ends the search, another moves
            // it on. Relaxed order is enough because the word carries no other data with it.
            if (__atomic_compare_exchange_n(&table[i], &seen, key, false, __ATOMIC_RELAXED, __ATOMIC_RELAXED))
                return true;
        }
        if (seen == key) return false;
        if (seen != 0 && ++i == slots) i = 0;
    }
}

Value loadValue(const Value* v) {
    return __atomic_load_n(v, __ATOMIC_RELAXED);
}

// While the settling runs, a position not yet settled holds its count of children not yet
// known to be won in its value's place, above every value a position can have.
constexpr Value OPEN = 0xF000;
// Raising MAX_PLY past this bound would make a settled value read as an open count.
static_assert(3 + 2 * MAX_PLY < OPEN, "values and open counts overlap");
// A position with three open children holds 0xF003, so one comparison tells counts from values.
inline bool isOpen(Value v) {
    return v >= OPEN;
}

// Settles an open position; false when it was settled already.
bool claimValue(Value* v, Value to) {
    // A failed exchange reloads seen, so the loop retries when another thread lowered the count
    // and ends when one settled the position. One thread alone gets true, which is what keeps a
    // slot from being listed twice.
    Value seen = __atomic_load_n(v, __ATOMIC_RELAXED);
    while (isOpen(seen))
        if (__atomic_compare_exchange_n(v, &seen, to, false, __ATOMIC_RELAXED, __ATOMIC_RELAXED)) return true;
    return false;
}

// One child fewer still open; true when that was the last (the value is left to the caller).
bool lastOpenChild(Value* v) {
    Value seen = __atomic_load_n(v, __ATOMIC_RELAXED);
    while (isOpen(seen)) {
        // The last count is not taken off: 0xF003 goes to 0xF002, then 0xF001, and the next call
        // returns true with 0xF001 still there. The position so stays open until the caller claims
        // it with its value.
        if (seen == OPEN + 1) return true;
        if (__atomic_compare_exchange_n(v, &seen, Value(seen - 1), false, __ATOMIC_RELAXED, __ATOMIC_RELAXED))
            return false;
    }
    return false;
}

}  // namespace

PosCode::PosCode(const Geometry& g) : squares_(g.squares), wide_(g.squares > NARROW_SQUARES) {
    // The wide form needs a bit per square, two per piece and one for the side to move, reckoned
    // for full sides. With 25 squares and 9 men a side that is 25 + 36 + 1 = 62 and fits; with 10
    // men it is 66 and does not.
    fits_ = !wide_ || g.squares + 2 * (2 * g.menPerSide) + 1 <= 64;
}

uint64_t PosCode::encode(const Pos& p) const {
    const uint64_t side = p.kings & WHITE_TO_MOVE, kings = p.kingBits();
    if (!wide_) return p.black | (p.white << NARROW_SQUARES) | (kings << (2 * NARROW_SQUARES)) | side;
    const uint64_t occupied = p.black | p.white;
    uint64_t key = occupied;
    int at = squares_;
    // Takes the occupied squares from the lowest up; decode relies on the same order. On 24
    // squares, a black man on 3 and a white king on 10 set bits 3 and 10, leave the pair 24 and 25
    // clear, and set 26 and 27.
    for (uint64_t o = occupied; o; o &= o - 1) {
        const uint64_t bit = o & -o;
        if (p.white & bit) key |= uint64_t(1) << at;
        if (kings & bit) key |= uint64_t(1) << (at + 1);
        at += 2;
    }
    return key | side;
}

Pos PosCode::decode(uint64_t key) const {
    Pos p;
    p.kings = key & WHITE_TO_MOVE;
    if (!wide_) {
        const uint64_t mask = (uint64_t(1) << NARROW_SQUARES) - 1;
        p.black = key & mask;
        p.white = (key >> NARROW_SQUARES) & mask;
        p.kings |= (key >> (2 * NARROW_SQUARES)) & mask;
        return p;
    }
    // The low bits give the occupied squares, and their number tells how many colour and king
    // pairs follow, so no length is stored.
    const uint64_t occupied = key & ((uint64_t(1) << squares_) - 1);
    int at = squares_;
    for (uint64_t o = occupied; o; o &= o - 1) {
        const uint64_t bit = o & -o;
        if ((key >> at) & 1) {
            p.white |= bit;
        } else {
            p.black |= bit;
        }
        if ((key >> (at + 1)) & 1) p.kings |= bit;
        at += 2;
    }
    return p;
}

namespace {

// Taking moves back from a child: the mover's piece on `at` came there by a step or by a
// chain of jumps, each jump putting back one of the other side's pieces (man or king).
struct Unmover {
    const Geometry& g;
    int perSide;
    bool moverWhite;
    uint64_t own;       // the mover's other pieces
    uint64_t ownKings;  // among them
    uint64_t sideBit;   // the parent's side to move
    // Filled by appending; the caller empties it first.
    std::vector<Pos>& out;

    // Directions 2 and 3 are a white man's and 0 and 1 a black man's; 3 - d goes back along d.
    bool manDirection(int d) const { return (d >= 2) == moverWhite; }

    // Appends one parent: the mover's piece back on its former square, with the rank it had there,
    // and the other side as the caller rebuilt it.
    void emit(int from, bool wasKing, uint64_t other, uint64_t otherKings) {
        const uint64_t bit = uint64_t(1) << from;
        Pos p;
        const uint64_t mover = own | bit;
        p.black = moverWhite ? other : mover;
        p.white = moverWhite ? mover : other;
        p.kings = ownKings | (wasKing ? bit : 0) | otherKings | sideBit;
        out.push_back(p);
    }

    void jumpsBack(int at, bool wasKing, uint64_t other, uint64_t otherKings, int otherCount) {
        // Each level puts one piece back, so this bound also ends the recursion. With 7 pieces
        // standing and a limit of 8, one jump can be taken back and no more.
        if (otherCount >= perSide) return;
        for (int d = 0; d < 4; ++d) {
            if (!wasKing && !manDirection(d)) continue;
            const int over = g.step[at][3 - d], from = g.land[at][3 - d];
            if (from < 0 || over < 0) continue;
            // The moving piece is in neither set, so a chain may pass again over the square where
            // it ended. Pieces already put back are in other and block the squares they stand on.
            const uint64_t occupied = own | other;
            if (has(occupied, over) || has(occupied, from)) continue;
            const uint64_t overBit = uint64_t(1) << over;
            // The other side's men never stand on the row they would be crowned on.
            const uint64_t menBarred = moverWhite ? g.topRow : g.bottomRow;
            // The captured piece may have been a man or a king, so both are tried, except on the
            // barred row, where the loop starts at king.
            for (int king = has(menBarred, over) ? 1 : 0; king <= 1; ++king) {
                const uint64_t o = other | overBit, ok = otherKings | (king ? overBit : 0);
                // Emitted at every depth, since any landing square may be where the whole move
                // began; the call below then looks for an earlier jump in the same chain.
                emit(from, wasKing, o, ok);
                jumpsBack(from, wasKing, o, ok, otherCount + 1);
            }
        }
    }
};

}  // namespace

void unmoveCandidates(const Geometry& g, int perSide, const Pos& child, std::vector<Pos>& out) {
    out.clear();
    // The side that made the move is the one not to move in the child.
    const bool moverWhite = !child.whiteToMove();
    const uint64_t kings = child.kingBits();
    const uint64_t mover = moverWhite ? child.white : child.black;
    const uint64_t other = moverWhite ? child.black : child.white;
    const uint64_t occupied = child.black | child.white;
    for (uint64_t m = mover; m; m &= m - 1) {
        const int s = __builtin_ctzll(m);
        const uint64_t bit = uint64_t(1) << s;
        const bool king = (kings & bit) != 0;
        Unmover u{g,  perSide, moverWhite, mover & ~bit, kings & mover & ~bit, moverWhite ? WHITE_TO_MOVE : 0,
                  out};
        // A king on a crowning square is tried both ways, as a man just crowned and as a king
        // before the move; a man now can only have been a man.
        for (int wasKing = 0; wasKing <= 1; ++wasKing) {
            if (wasKing && !king) continue;
            // A man that is a king now was crowned by this move, on a crowning square.
            if (!wasKing && king && !has(g.crown, s)) continue;
            for (int d = 0; d < 4; ++d) {
                if (!wasKing && !u.manDirection(d)) continue;
                const int from = g.step[s][3 - d];
                if (from < 0 || has(occupied, from)) continue;
                u.emit(from, wasKing != 0, other, kings & other);
            }
            u.jumpsBack(s, wasKing != 0, other, kings & other, std::popcount(other));
        }
    }
}

// Nothing is allocated yet. The geometry is copied, but the tables and the budget are held by
// pointer and reference and must outlive the search.
CompactSearch::CompactSearch(const Geometry& g, const Tables* endgames, Budget& budget)
    : g_(g), code_(g), endgames_(endgames), budget_(budget), perSide_(g.menPerSide) {}

// Counts reserved capacity, not entries in use, and leaves out the roots and the working lists of
// the two stages.
uint64_t CompactSearch::bytes() const {
    return keys_.capacity() * sizeof(uint64_t) + values_.capacity() * sizeof(Value);
}

uint64_t CompactSearch::slotOf(uint64_t key) const {
    return slotIn(key, keys_.size());
}

// Follows the probe order of insertKey, so an empty slot proves the key absent. The reads are
// plain: the settling calls it when the keys no longer change.
uint64_t CompactSearch::find(uint64_t key) const {
    if (keys_.empty()) return NO_SLOT;
    const uint64_t slots = keys_.size();
    for (uint64_t i = slotOf(key);;) {
        const uint64_t seen = keys_[i];
        if (seen == key) return i;
        if (seen == 0) return NO_SLOT;
        if (++i == slots) i = 0;
    }
}

// A position whose material is covered but whose lookup gives UNKNOWN counts as outside the tables
// and is walked like the rest.
bool CompactSearch::inTables(const Pos& p) const {
    return endgames_ && endgames_->covers(materialOf(p)) && endgames_->lookup(p) != UNKNOWN;
}

void CompactSearch::addRoot(const Pos& p) {
    // Roots are stored even when the tables hold them, and repeated roots drop out when the walk
    // inserts them. The position must be one that PosCode::fits accepts, because encode does not
    // check.
    roots_.push_back(code_.encode(p));
    // A position set up with more pieces a side than the board's men: parents can have as many.
    perSide_ = std::max({perSide_, std::popcount(p.black), std::popcount(p.white)});
}

Value CompactSearch::valueOf(const Pos& p) const {
    if (endgames_ && endgames_->covers(materialOf(p))) {
        const Value v = endgames_->lookup(p);
        if (v != UNKNOWN) return v;
    }
    const uint64_t slot = find(code_.encode(p));
    return slot == NO_SLOT || values_.empty() ? UNKNOWN : values_[slot];
}

// Open counts share the array with the values, so they are turned into UNKNOWN here; the atomic
// read is needed because other threads may be changing the slot.
Value CompactSearch::settledValue(const Pos& p) const {
    if (inTables(p)) return endgames_->lookup(p);
    const uint64_t slot = find(code_.encode(p));
    if (slot == NO_SLOT) return UNKNOWN;
    const Value v = loadValue(&values_[slot]);
    return isOpen(v) ? UNKNOWN : v;
}

// A key's home slot depends on the table size, so the keys are inserted afresh rather than copied.
// The caller must keep other threads off the table, and both tables exist until the function
// returns.
bool CompactSearch::grow(uint64_t slots) {
    std::vector<uint64_t> bigger;
    bigger.assign(slots, 0);
    const uint64_t old = keys_.size();
    const int threads = budget_.limits().threads;
    onThreads(threads, [&](int t) {
        // Neighbouring threads share the same bound, so the parts neither overlap nor leave gaps:
        // 10 slots over 4 threads split at 0, 2, 5, 7 and 10.
        for (uint64_t i = old * t / threads, end = old * (t + 1) / threads; i < end; ++i)
            if (keys_[i] != 0) insertKey(bigger.data(), slots, keys_[i]);
    });
    keys_.swap(bigger);
    return true;
}

// Runs a depth-first walk on each thread with a private stack, the table serving as the set of
// positions seen. The pool starts with the roots and later passes work from busy threads to
// waiting ones.
bool CompactSearch::walk(std::string& reached) {
    // Room for the settling after the walk (10 bytes a slot, and its lists), and for the
    // old table beside the new one while the table grows.
    const uint64_t tables = endgames_ ? endgames_->bytes() : 0;
    const uint64_t room = budget_.limits().maxBytes > tables ? budget_.limits().maxBytes - tables : 0;
    // Eleven bytes a slot are the key, the value and one for the lists, the same sum settle
    // checks. The cap keeps slot numbers within the 32 bits those lists store.
    maxSlots_ = std::min<uint64_t>(room / 11, 0xFFFFFFFEull);
    // Four slots a root keep the first load at a quarter or less.
    uint64_t start = std::max<uint64_t>(uint64_t(1) << 16, roots_.size() * 4);
    if (start > maxSlots_) {
        reached = "the memory limit leaves no room for the search";
        return false;
    }
    keys_.assign(start, 0);
    std::vector<uint64_t> pool;
    for (uint64_t key : roots_)
        if (insertKey(keys_.data(), keys_.size(), key)) {
            pool.push_back(key);
            ++count_;
        }

    const int threads = std::max(1, budget_.limits().threads);
    std::shared_mutex tableLock;
    std::mutex poolLock;
    std::condition_variable poolChanged;
    // Both idle and done are guarded by poolLock.
    int idle = 0;
    bool done = false;
    std::atomic<bool> stop{false};
    // These atomics mirror state kept under the locks, so threads can test load and demand without
    // taking them.
    std::atomic<uint64_t> count{count_};
    std::atomic<uint64_t> poolSize{pool.size()};
    std::atomic<uint64_t> tableSlots{keys_.size()}, limitSlots{maxSlots_};
    std::string why;
    std::mutex whyLock;

    auto fail = [&](const std::string& text) {
        {
            std::lock_guard<std::mutex> lock(whyLock);
            if (why.empty()) why = text;
        }
        stop = true;
        // Taking poolLock after setting stop keeps the wake-up from falling between a waiter's
        // test of its condition and its sleep.
        std::lock_guard<std::mutex> lock(poolLock);
        poolChanged.notify_all();
    };

    onThreads(threads, [&](int) {
        std::vector<uint64_t> mine;
        MoveList list;
        for (;;) {
            if (stop) return;
            if (mine.empty()) {
                std::unique_lock<std::mutex> lock(poolLock);
                ++idle;
                // With every thread here and the pool empty, nobody holds a position that could
                // lead to new ones, so the walk is complete.
                if (idle == threads && pool.empty()) {
                    done = true;
                    poolChanged.notify_all();
                    return;
                }
                poolChanged.wait(lock, [&] { return !pool.empty() || done || stop; });
                if (done || stop) return;
                --idle;
                // Takes an even share, at least one: a pool of 1000 with 8 threads gives 125,
                // leaving some for the others.
                const size_t take = std::min<size_t>(pool.size(), std::max<size_t>(1, pool.size() / threads));
                mine.assign(pool.end() - long(take), pool.end());
                pool.resize(pool.size() - take);
                poolSize = pool.size();
            }
            uint64_t added = 0;
            {
                // Shared holders insert side by side; growing takes the lock alone. The table
                // pointer and size are read under it because growing replaces both.
                std::shared_lock<std::shared_mutex> lock(tableLock);
                uint64_t* table = keys_.data();
                const uint64_t slots = keys_.size();
                // The batch limit lets go of the lock regularly, so a thread that wants to grow
                // the table gets its turn and the time is checked.
                for (int n = 0; n < 256 && !mine.empty(); ++n) {
                    const Pos p = code_.decode(mine.back());
                    mine.pop_back();
                    generateMoves(g_, p, list);
                    if (list.overflow) {
                        fail("a position with more than " + std::to_string(MAX_MOVES) + " moves");
                        return;
                    }
                    if (gameOverValue(g_, p, list.count) != UNKNOWN) continue;
                    for (int j = 0; j < list.count; ++j) {
                        const Pos& child = list.after[j];
                        if (inTables(child)) continue;
                        const uint64_t key = code_.encode(child);
                        // Only the thread whose insert succeeded stacks the child, so a position
                        // is expanded once however many parents reach it.
                        if (insertKey(table, slots, key)) {
                            mine.push_back(key);
                            ++added;
                        }
                    }
                }
            }
            const uint64_t now = count.fetch_add(added) + added;
            const uint64_t slotsNow = tableSlots.load();
            // Growth starts above 70 percent load, at 45,876 positions for 65,536 slots.
            if (now * 10 > slotsNow * 7) {
                if (slotsNow < limitSlots.load()) {
                    std::unique_lock<std::shared_mutex> lock(tableLock);
                    const uint64_t slots = keys_.size();
                    // With room for 8,000,000 bytes, maxSlots_ is 727,272. At 262,144 slots the
                    // doubling gives 524,288, but a further one beside it would need 12,582,912
                    // bytes, so the table goes straight to 727,272.
                    uint64_t bigger = std::min(slots * 2, maxSlots_);
                    // When the doubling after this one would not fit, the largest table that fits now.
                    if ((bigger + 2 * bigger) * sizeof(uint64_t) > room)
                        bigger = std::min(maxSlots_, room / sizeof(uint64_t) - slots);
                    if (count.load() * 10 <= slots * 7) {
                        // Another thread grew it.
                    } else if (bigger * 10 >= slots * 11 &&
                               budget_.fits(tables + (slots + bigger) * sizeof(uint64_t))) {
                        grow(bigger);
                        tableSlots = bigger;
                    } else {
                        // A gain under a tenth, or one the budget refuses, ends growing for good;
                        // the walk then goes on in this table until the load passes 80 percent.
                        limitSlots = slots;
                    }
                } else if (now * 10 > slotsNow * 8) {
                    fail("walked " + std::to_string(now) + " positions (" +
                         std::to_string(poolSize.load() + mine.size()) +
                         " still to walk, at least) when the memory limit was reached");
                    return;
                }
            }
            if (budget_.outOfTime()) {
                fail("walked " + std::to_string(count.load()) + " positions when the time ran out");
                return;
            }
            // Share the oldest half of a long stack when others wait.
            if (mine.size() > 64 && poolSize.load() < size_t(threads)) {
                std::lock_guard<std::mutex> lock(poolLock);
                // The count of waiting threads is exact only under the lock, so it is tested here
                // and not before.
                if (idle > 0) {
                    const size_t give = mine.size() / 2;
                    pool.insert(pool.end(), mine.begin(), mine.begin() + long(give));
                    mine.erase(mine.begin(), mine.begin() + long(give));
                    poolSize = pool.size();
                    poolChanged.notify_all();
                }
            }
        }
    });
    count_ = count.load();
    if (stop) {
        reached = why;
        return false;
    }
    return true;
}

bool CompactSearch::settle(std::string& reached) {
    const uint64_t slots = keys_.size();
    const uint64_t tables = endgames_ ? endgames_->bytes() : 0;
    if (!budget_.fits(tables + slots * (sizeof(uint64_t) + sizeof(Value) + 1))) {
        reached = "walked all " + std::to_string(count_) +
                  " positions, but settling them needs more memory than the limit";
        return false;
    }
    values_.assign(slots, UNKNOWN);
    const int threads = std::max(1, budget_.limits().threads);
    using Lists = std::vector<std::vector<uint32_t>>;
    auto add = [](Lists& lists, int ply, uint32_t slot) {
        if (lists.size() <= size_t(ply)) lists.resize(size_t(ply) + 1);
        lists[size_t(ply)].push_back(slot);
    };
    // Swapping with an empty vector gives the memory back at once, which clear would not do.
    auto merge = [](Lists& into, Lists& from) {
        if (into.size() < from.size()) into.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) {
            into[i].insert(into[i].end(), from[i].begin(), from[i].end());
            std::vector<uint32_t>().swap(from[i]);
        }
    };
    std::atomic<bool> failed{false};
    std::string why;
    std::mutex lock;

    // Each position's game-over value, or its children not yet known to be won counted
    // (each different position once), and a win its tables' children already give.
    Lists settled, pending;
    {
        std::atomic<uint64_t> next{0};
        onThreads(threads, [&](int) {
            Lists mySettled, myPending;
            MoveList list;
            uint64_t kids[MAX_MOVES];
            for (;;) {
                // Threads claim separate runs of 65,536 slots, so a slot is written by one thread
                // and plain stores to values_ are enough in this stage.
                const uint64_t from = next.fetch_add(65536);
                if (from >= slots || failed) break;
                if (budget_.outOfTime()) {
                    failed = true;
                    std::lock_guard<std::mutex> guard(lock);
                    if (why.empty()) why = "counted the moves of part of the positions when the time ran out";
                    break;
                }
                for (uint64_t i = from, end = std::min(slots, from + 65536); i < end; ++i) {
                    if (keys_[i] == 0) continue;
                    const Pos p = code_.decode(keys_[i]);
                    generateMoves(g_, p, list);
                    const Value over = gameOverValue(g_, p, list.count);
                    if (over != UNKNOWN) {
                        values_[i] = over;
                        add(mySettled, plyOf(over), uint32_t(i));
                        continue;
                    }
                    for (int j = 0; j < list.count; ++j) kids[j] = code_.encode(list.after[j]);
                    // Two moves can lead to the same child, but that child later lowers its
                    // parent's count once. Counting it twice would leave the parent open forever.
                    std::sort(kids, kids + list.count);
                    const int distinct = int(std::unique(kids, kids + list.count) - kids);
                    int open = 0, slowestWon = -1, quickestLost = -1;
                    for (int j = 0; j < distinct; ++j) {
                        const Pos child = code_.decode(kids[j]);
                        if (inTables(child)) {
                            const Value v = endgames_->lookup(child);
                            if (isWin(v)) {
                                slowestWon = std::max(slowestWon, plyOf(v));
                                continue;
                            }
                            if (isLoss(v) && (quickestLost < 0 || plyOf(v) < quickestLost))
                                quickestLost = plyOf(v);
                        }
                        // Children the tables call drawn or lost stay in the count and nothing
                        // takes them off, so such a parent cannot be settled as lost.
                        ++open;
                    }
                    if (open == 0) {
                        // Table children won in 3 and 7 plies make this position lost in 8, since
                        // the loser picks the slowest.
                        values_[i] = lossIn(slowestWon + 1);
                        add(mySettled, slowestWon + 1, uint32_t(i));
                        continue;
                    }
                    values_[i] = Value(OPEN + open);
                    // A table child lost in 4 offers a win in 5, but it waits in pending because a
                    // walked child may yet give a quicker one.
                    if (quickestLost >= 0) {
                        add(myPending, quickestLost + 1, uint32_t(i));
                    }
                }
            }
            std::lock_guard<std::mutex> guard(lock);
            merge(settled, mySettled);
            merge(pending, myPending);
        });
    }
    if (failed) {
        reached = why;
        return false;
    }

    // Ply by ply, as GraphSearch settles: a position settled at this ply tells each parent
    // that leads to it (confirmed by the parent's own moves) that a child is lost (the
    // parent wins at the next ply) or won (the parent is lost once all its children are).
    for (size_t ply = 0; ply < settled.size() || ply < pending.size(); ++ply) {
        if (ply >= size_t(MAX_PLY)) break;
        if (settled.size() <= ply) settled.resize(ply + 1);
        if (ply < pending.size()) {
            // Pending wins go in before this ply's list is taken, so their parents are told in the
            // same round; positions settled sooner keep their value.
            for (uint32_t slot : pending[ply])
                if (isOpen(values_[slot])) {
                    values_[slot] = winIn(int(ply));
                    settled[ply].push_back(slot);
                }
            std::vector<uint32_t>().swap(pending[ply]);
        }
        std::vector<uint32_t> now;
        // The threads read this detached list and write to their own, so settled can be resized
        // safely once they finish.
        now.swap(settled[ply]);
        std::atomic<size_t> next{0};
        Lists later;
        onThreads(threads, [&](int) {
            Lists mine;
            std::vector<Pos> parents;
            std::vector<uint64_t> parentKeys;
            MoveList list;
            for (;;) {
                const size_t from = next.fetch_add(1024);
                if (from >= now.size()) break;
                for (size_t n = from, end = std::min(now.size(), from + 1024); n < end; ++n) {
                    const uint32_t slot = now[n];
                    if (n + 8 < end) __builtin_prefetch(&keys_[now[n + 8]]);
                    const Pos child = code_.decode(keys_[slot]);
                    // A root the tables also hold: its parents counted it as the tables'.
                    if (inTables(child)) continue;
                    const Value v = values_[slot];
                    unmoveCandidates(g_, perSide_, child, parents);
                    parentKeys.clear();
                    for (const Pos& p : parents) parentKeys.push_back(code_.encode(p));
                    std::sort(parentKeys.begin(), parentKeys.end());
                    // Several ways of taking moves back can give the same parent; one child must
                    // lower its count once.
                    parentKeys.erase(std::unique(parentKeys.begin(), parentKeys.end()), parentKeys.end());
                    // The probes' cache lines asked for together.
                    for (const uint64_t key : parentKeys) {
                        const uint64_t home = slotOf(key);
                        __builtin_prefetch(&keys_[home]);
                        __builtin_prefetch(&values_[home]);
                    }
                    for (const uint64_t key : parentKeys) {
                        const uint64_t at = find(key);
                        // Plies run upwards, so a parent already settled has a value at least as
                        // quick as this child could give it.
                        if (at == NO_SLOT || !isOpen(loadValue(&values_[at]))) continue;
                        const Pos parent = code_.decode(key);
                        generateMoves(g_, parent, list);
                        bool leads = false;
                        for (int j = 0; j < list.count && !leads; ++j) leads = list.after[j] == child;
                        if (!leads) continue;
                        if (isLoss(v)) {
                            if (claimValue(&values_[at], winIn(int(ply) + 1)))
                                add(mine, int(ply) + 1, uint32_t(at));
                            continue;
                        }
                        if (!lastOpenChild(&values_[at])) continue;
                        // Every child won: lost after the slowest of them (a child won at the
                        // next ply by another thread now included: a won child's value is final).
                        int slowest = int(ply);
                        // Table children count too: when the last walked child is won in 4 and a
                        // table child in 9, the parent is lost in 10 and goes on that later ply's
                        // list.
                        for (int j = 0; j < list.count; ++j) {
                            const Value c = settledValue(list.after[j]);
                            if (isWin(c)) slowest = std::max(slowest, plyOf(c));
                        }
                        if (claimValue(&values_[at], lossIn(slowest + 1)))
                            add(mine, slowest + 1, uint32_t(at));
                    }
                }
            }
            std::lock_guard<std::mutex> guard(lock);
            merge(later, mine);
        });
        merge(settled, later);
        if ((ply & 15) == 0 && budget_.outOfTime()) {
            reached = "walked all " + std::to_string(count_) + " positions; settled the values up to ply " +
                      std::to_string(ply) + " when the time ran out";
            return false;
        }
    }
    // What is still open has no proven win and at least one child not won by the opponent, so
    // neither side can force a result.
    for (uint64_t i = 0; i < slots; ++i)
        if (keys_[i] != 0 && isOpen(values_[i])) values_[i] = DRAW;
    return true;
}

std::string CompactSearch::byPieces() const {
    std::vector<uint64_t> counts(MAX_SQUARES + 1, 0);
    for (const uint64_t key : keys_)
        if (key != 0) {
            const Pos p = code_.decode(key);
            ++counts[size_t(std::popcount(p.black | p.white))];
        }
    std::string text;
    for (int n = MAX_SQUARES; n >= 0; --n)
        if (counts[size_t(n)] != 0) {
            // Appended piece by piece: GCC 12 with LTO warns falsely on the temporaries of a + b + c.
            if (!text.empty()) text += ", ";
            text += std::to_string(n);
            text += " pieces ";
            text += std::to_string(counts[size_t(n)]);
        }
    return text;
}

bool CompactSearch::solve(std::string& reached) {
    if (!code_.fits()) {
        reached = "the board's positions do not pack in one word";
        return false;
    }
    const double start = budget_.seconds();
    const bool walked = walk(reached);
    walkSeconds_ = budget_.seconds() - start;
    if (!walked) {
        // The table is empty when the walk was refused at the start, and then there is nothing to
        // break down by pieces.
        if (!keys_.empty()) reached += " (" + byPieces() + ")";
        return false;
    }
    const bool settled = settle(reached);
    // Starting at 2.0 seconds, a walk ending at 5.0 and a settling ending at 6.5 record 3.0 and
    // 1.5.
    settleSeconds_ = budget_.seconds() - start - walkSeconds_;
    return settled;
}

}  // namespace solve
