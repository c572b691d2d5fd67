#include "solve/proof_search.h"

#include <algorithm>
#include <climits>
#include <thread>

#include "solve/compact_search.h"
#include "solve/graph_search.h"

namespace solve {

namespace {

constexpr uint32_t INF = 0xFFFFFFFFu;  // settled: a proof number of a disproved position
constexpr uint32_t LARGE = INF - 1;    // sums stop here: large, but settling nothing
// A disproof's depth on the line searched: the shallowest position of the line it came back
// to. SOUND: none (it holds whatever line leads there); CUT: a line cut short (holds nowhere).
constexpr int32_t SOUND = INT32_MAX;
constexpr int32_t CUT = -1;
// Deeper lines are cut (their positions taken as not won, a disproof that is never kept).
constexpr int MAX_DEPTH = 3000;

inline uint32_t sum(uint32_t a, uint32_t b) {
    if (a == INF || b == INF) return INF;
    return uint32_t(std::min<uint64_t>(uint64_t(a) + b, LARGE));
}

inline uint32_t clampInf(uint64_t x) {
    return uint32_t(std::min<uint64_t>(x, INF));
}

inline uint64_t mix(uint64_t x) {
    x ^= x >> 31;
    x *= 0x7FB5D329728EA185ull;
    x ^= x >> 27;
    x *= 0x81DADEF4BC2DD44Dull;
    return x ^ (x >> 33);
}

// A position's numbers for the side trying to win; pn 0 proved, dn 0 disproved.
struct Entry {
    uint64_t key = 0;
    uint32_t pn = 0, dn = 0;
    uint32_t work = 0;  // nodes spent on it; 0: the slot is empty
    uint32_t left = 0;  // in a search with a horizon, the plies it had left, and HORIZON
};

// Marks the entries of a search with a horizon: no win within k plies is no proof that there
// is none, so the two searches never read each other's entries.
constexpr uint32_t HORIZON = 0x80000000u;

inline bool sameEntry(const Entry& e, uint64_t key, uint32_t tag) {
    return e.work != 0 && e.key == key && (e.left & HORIZON) == tag;
}

constexpr int BUCKET = 4;

// Only a man's move or a capture changes what can come again: a king's step can be undone.
bool reversible(const Pos& from, const Pos& to) {
    const uint64_t fk = from.kingBits(), tk = to.kingBits();
    return std::popcount(from.black | from.white) == std::popcount(to.black | to.white) &&
           (from.black & ~fk) == (to.black & ~tk) && (from.white & ~fk) == (to.white & ~tk);
}

}  // namespace

std::string outcomeText(Outcome o) {
    switch (o) {
        case Outcome::WIN:
            return "win";
        case Outcome::LOSS:
            return "loss";
        case Outcome::DRAW:
            return "draw";
        case Outcome::UNKNOWN:
            break;
    }
    return "unknown";
}

Outcome outcomeOf(Value v) {
    if (v == DRAW) return Outcome::DRAW;
    if (isWin(v)) return Outcome::WIN;
    if (isLoss(v)) return Outcome::LOSS;
    return Outcome::UNKNOWN;
}

struct Child {
    Pos pos;
    uint64_t key = 0;
    uint32_t pn = 1, dn = 1;
    int32_t dep = SOUND;
    uint32_t work = 0;
    bool reversible = false;
};

struct Frame {
    MoveList list;
    Child children[MAX_MOVES];
    int count = 0;
};

struct ProofSearch::Run {
    bool white = false;  // the side trying to win
    std::vector<Entry> table;
    uint64_t buckets = 0;
    std::vector<uint64_t> line;           // the positions searched, root first
    std::vector<uint8_t> reversibleInto;  // whether the move into each could be undone
    std::vector<std::unique_ptr<Frame>> frames;
    MoveList scratch;
    uint64_t nodes = 0;
    std::atomic<bool> stop{false};  // another thread settled the question
    bool halted = false;
    std::string why;

    // tag: HORIZON for the entries of a search with a horizon, else 0.
    Entry* probe(uint64_t key, uint32_t tag) {
        Entry* b = &table[(mix(key) % buckets) * BUCKET];
        for (int i = 0; i < BUCKET; ++i)
            if (sameEntry(b[i], key, tag)) return &b[i];
        return nullptr;
    }
    const Entry* probe(uint64_t key, uint32_t tag) const { return const_cast<Run*>(this)->probe(key, tag); }

    // Kept in its bucket: in its own slot, an empty one, or over the one least worked on.
    // A settled entry is not given up for numbers (with a horizon, it may hold for others).
    void store(uint64_t key, uint32_t pn, uint32_t dn, uint32_t work, uint32_t left) {
        Entry* b = &table[(mix(key) % buckets) * BUCKET];
        Entry* at = nullptr;
        for (int i = 0; i < BUCKET && !at; ++i)
            if (sameEntry(b[i], key, left & HORIZON)) at = &b[i];
        for (int i = 0; i < BUCKET && !at; ++i)
            if (b[i].work == 0) at = &b[i];
        if (!at) {
            at = &b[0];
            for (int i = 1; i < BUCKET; ++i)
                if (b[i].work < at->work) at = &b[i];
        } else if (sameEntry(*at, key, left & HORIZON) && (at->pn == 0 || at->dn == 0) && pn != 0 &&
                   dn != 0) {
            return;
        }
        *at = Entry{key, pn, dn, std::max<uint32_t>(work, 1), left};
    }

    Frame& frame(int depth) {
        while (int(frames.size()) <= depth) frames.push_back(std::make_unique<Frame>());
        return *frames[size_t(depth)];
    }
};

namespace {

// With a horizon (horizon >= 0), the question is whether the side can win within that many
// plies of the root: no repetition matters then (a line only runs out of plies), so every
// result holds on any line, and an entry tells of the plies left it was found with (a win
// within k is one within more, no win within k none within fewer).
class Prover {
public:
    Prover(const Geometry& g, const Tables* endgames, Budget& budget, ProofSearch::Run& run, int horizon = -1)
        : g_(g), code_(g), endgames_(endgames), budget_(budget), run_(run), horizon_(horizon) {}

    // Numbers of a position from the game's end or the tables alone; false when neither.
    bool settled(const Pos& p, int moveCount, Child& c, int left = 0) const {
        Value v = UNKNOWN;
        if (endgames_ && endgames_->covers(materialOf(p))) v = endgames_->lookup(p);
        if (v == UNKNOWN && moveCount >= 0) v = gameOverValue(g_, p, moveCount);
        if (v == UNKNOWN || v == NOT_A_POSITION) return false;
        const bool won = (attackerToMove(p) ? isWin(v) : isLoss(v)) && (horizon_ < 0 || plyOf(v) <= left);
        c.pn = won ? 0 : INF;
        c.dn = won ? INF : 0;
        c.dep = SOUND;
        return true;
    }

    bool attackerToMove(const Pos& p) const { return p.whiteToMove() == run_.white; }

    // The depth on the line of the position this child repeats, or -1.
    int repeats(const Child& c, int depth) const {
        if (!c.reversible) return -1;
        for (int k = depth; k >= 0; --k) {
            if (run_.line[size_t(k)] == c.key) return k;
            if (!run_.reversibleInto[size_t(k)]) break;
        }
        return -1;
    }

    // The table's entry for a position with so many plies left: settled, numbers, or none.
    enum Found { NONE, NUMBERS, SETTLED };
    Found lookup(Child& c, int left) const {
        const Entry* e = run_.probe(c.key, horizon_ >= 0 ? HORIZON : 0);
        if (!e) return NONE;
        Found f = e->pn == 0 || e->dn == 0 ? SETTLED : NUMBERS;
        if (horizon_ >= 0) {
            const uint32_t l = uint32_t(left), had = e->left & ~HORIZON;
            if (f == SETTLED && !(e->pn == 0 ? had <= l : had >= l)) return NONE;
            if (f == NUMBERS && had != l) return NONE;
        }
        c.pn = e->pn;
        c.dn = e->dn;
        c.work = e->work;
        return f;
    }

    void evaluate(Child& c, int depth) {
        c.dep = SOUND;
        c.work = 0;
        const int left = horizon_ - depth - 1;
        if (settled(c.pos, -1, c, left)) return;
        const Found f = lookup(c, left);
        if (f == SETTLED) return;
        const int k = horizon_ < 0 ? repeats(c, depth) : -1;
        if (k >= 0) {
            c.pn = INF;
            c.dn = 0;
            c.dep = k;
            return;
        }
        if (f == NUMBERS) return;
        generateMoves(g_, c.pos, run_.scratch);
        if (settled(c.pos, run_.scratch.count, c, left)) return;
        if (horizon_ >= 0 && left == 0) {
            // No plies left, and not won now.
            c.pn = INF;
            c.dn = 0;
            return;
        }
        // More moves, more ways for the side to move: a guess at how hard each way is.
        const uint32_t n = uint32_t(run_.scratch.count);
        c.pn = attackerToMove(c.pos) ? 1 : n;
        c.dn = attackerToMove(c.pos) ? n : 1;
    }

    // Searches below p (self) until its numbers reach a threshold; self gets the new ones.
    void mid(int depth, uint32_t thpn, uint32_t thdn, Child& self) {
        ++run_.nodes;
        if ((run_.nodes & 4095) == 0 && (run_.stop.load(std::memory_order_relaxed) || budget_.outOfTime())) {
            if (run_.why.empty())
                run_.why = run_.stop ? "the other side's win was proved" : "the time ran out";
            run_.halted = true;
        }
        if (run_.halted) return;
        if (horizon_ < 0 && depth + 1 >= MAX_DEPTH) {
            self.pn = INF;
            self.dn = 0;
            self.dep = CUT;
            return;
        }
        const uint64_t before = run_.nodes;
        Frame& f = run_.frame(depth);
        generateMoves(g_, self.pos, f.list);
        if (f.list.overflow) {
            run_.why = "a position with more than " + std::to_string(MAX_MOVES) + " moves";
            run_.halted = true;
            return;
        }
        // Each different position once.
        int count = 0;
        for (int j = 0; j < f.list.count; ++j) {
            const uint64_t key = code_.encode(f.list.after[j]);
            bool twice = false;
            for (int i = 0; i < count && !twice; ++i) twice = f.children[i].key == key;
            if (twice) continue;
            Child& c = f.children[count++];
            c.pos = f.list.after[j];
            c.key = key;
            c.reversible = reversible(self.pos, c.pos);
        }
        f.count = count;
        for (int j = 0; j < count; ++j) evaluate(f.children[j], depth);
        const bool orNode = attackerToMove(self.pos);
        uint32_t pn = 0, dn = 0;
        int32_t dep = SOUND;
        for (;;) {
            // The position's numbers from its children's.
            int best = -1;
            uint32_t second = INF;
            if (orNode) {
                pn = INF;
                dn = 0;
                dep = SOUND;
                for (int j = 0; j < count; ++j) {
                    const Child& c = f.children[j];
                    dn = sum(dn, c.dn);
                    if (c.dn == 0) dep = std::min(dep, c.dep);
                    if (best < 0 || c.pn < f.children[best].pn) {
                        if (best >= 0) second = std::min(second, f.children[best].pn);
                        best = j;
                    } else {
                        second = std::min(second, c.pn);
                    }
                }
                pn = f.children[best].pn;
            } else {
                pn = 0;
                dn = INF;
                dep = CUT;
                for (int j = 0; j < count; ++j) {
                    const Child& c = f.children[j];
                    pn = sum(pn, c.pn);
                    if (c.dn == 0) dep = std::max(dep, c.dep);
                    if (best < 0 || c.dn < f.children[best].dn) {
                        if (best >= 0) second = std::min(second, f.children[best].dn);
                        best = j;
                    } else {
                        second = std::min(second, c.dn);
                    }
                }
                dn = f.children[best].dn;
            }
            if (pn >= thpn || dn >= thdn || run_.halted) break;
            Child& c = f.children[best];
            // A little beyond the second best, so the search does not swap between the two
            // at every step.
            const uint32_t beyond =
                second == INF ? INF : clampInf(std::max<uint64_t>(second + 1ull, second * 5ull / 4));
            uint32_t cthpn, cthdn;
            if (orNode) {
                cthpn = std::min(thpn, beyond);
                cthdn = thdn == INF ? INF : clampInf(uint64_t(thdn) - dn + c.dn);
            } else {
                cthdn = std::min(thdn, beyond);
                cthpn = thpn == INF ? INF : clampInf(uint64_t(thpn) - pn + c.pn);
            }
            if (run_.line.size() <= size_t(depth + 1)) {
                run_.line.resize(size_t(depth) + 2);
                run_.reversibleInto.resize(size_t(depth) + 2);
            }
            run_.line[size_t(depth) + 1] = c.key;
            run_.reversibleInto[size_t(depth) + 1] = c.reversible;
            mid(depth + 1, cthpn, cthdn, c);
        }
        self.pn = pn;
        self.dn = dn;
        self.dep = dn == 0 ? dep : SOUND;
        self.work = uint32_t(std::min<uint64_t>(uint64_t(self.work) + (run_.nodes - before), INF - 1));
        if (dn == 0) {
            // A disproof that comes back only to this position or below it holds on any line.
            if (dep < depth) return;
            self.dep = SOUND;
        }
        run_.store(self.key, pn, dn, self.work, horizon_ < 0 ? 0 : uint32_t(horizon_ - depth) | HORIZON);
    }

    ProofSearch::Answer root(const Pos& p, std::string& why) {
        Child c;
        c.pos = p;
        c.key = code_.encode(p);
        generateMoves(g_, p, run_.scratch);
        if (!settled(p, run_.scratch.count, c, horizon_)) {
            lookup(c, horizon_);
            if (horizon_ == 0 && c.pn != 0) {
                c.pn = INF;
                c.dn = 0;
            }
            if (c.pn != 0 && c.dn != 0) {
                run_.halted = false;
                run_.why.clear();
                run_.line.assign(1, c.key);
                run_.reversibleInto.assign(1, 0);
                mid(0, INF, INF, c);
            }
        }
        if (c.pn == 0) return ProofSearch::YES;
        if (c.dn == 0 && c.dep != CUT) return ProofSearch::NO;
        why = c.dn == 0          ? "a line longer than " + std::to_string(MAX_DEPTH) + " moves was cut short"
              : run_.why.empty() ? "the search stopped"
                                 : run_.why;
        return ProofSearch::STOPPED;
    }

private:
    const Geometry& g_;
    const PosCode code_;
    const Tables* endgames_;
    Budget& budget_;
    ProofSearch::Run& run_;
    const int horizon_;
};

}  // namespace

ProofSearch::ProofSearch(const Geometry& g, const Tables* endgames, Budget& budget, uint64_t tableBytes)
    : g_(g), endgames_(endgames), budget_(budget) {
    for (int w = 0; w < 2; ++w) {
        runs_[w] = std::make_unique<Run>();
        runs_[w]->white = w == 1;
        runs_[w]->buckets = std::max<uint64_t>(1, tableBytes / 2 / (BUCKET * sizeof(Entry)));
        runs_[w]->table.assign(runs_[w]->buckets * BUCKET, Entry{});
    }
}

ProofSearch::~ProofSearch() = default;

ProofSearch::Answer ProofSearch::canWin(const Pos& p, bool whiteWins) {
    Run& run = *runs_[whiteWins ? 1 : 0];
    Prover prover(g_, endgames_, budget_, run);
    std::string why;
    const Answer a = prover.root(p, why);
    if (a == STOPPED) reached_ = why;
    return a;
}

ProofSearch::Answer ProofSearch::known(const Pos& p, bool whiteWins) const {
    const Run& run = *runs_[whiteWins ? 1 : 0];
    Child c;
    if (Prover(g_, endgames_, budget_, const_cast<Run&>(run)).settled(p, -1, c)) return c.pn == 0 ? YES : NO;
    const Entry* e = run.probe(PosCode(g_).encode(p), 0);
    if (e && e->pn == 0) return YES;
    if (e && e->dn == 0) return NO;
    return STOPPED;
}

Outcome ProofSearch::solve(const Pos& p, int threads) {
    const bool mover = p.whiteToMove();
    Answer mine = STOPPED, theirs = STOPPED;
    std::string whyMine, whyTheirs;
    auto ask = [&](bool side, Answer& answer, std::string& why) {
        Run& run = *runs_[side ? 1 : 0];
        run.stop = false;
        answer = Prover(g_, endgames_, budget_, run).root(p, why);
        // A side's win proved: the other side's cannot be.
        if (answer == YES) runs_[side ? 0 : 1]->stop = true;
    };
    if (threads > 1) {
        std::thread other([&] { ask(!mover, theirs, whyTheirs); });
        ask(mover, mine, whyMine);
        other.join();
    } else {
        ask(mover, mine, whyMine);
        if (mine != YES) ask(!mover, theirs, whyTheirs);
    }
    if (mine == YES) return Outcome::WIN;
    if (theirs == YES) return Outcome::LOSS;
    if (mine == NO && theirs == NO) return Outcome::DRAW;
    reached_ = mine == STOPPED ? "the side to move's win: " + whyMine : "the other side's win: " + whyTheirs;
    return Outcome::UNKNOWN;
}

namespace {
// The longest win a horizon is tried for (no board here comes near it).
constexpr int MAX_HORIZON = 2000;
}  // namespace

int ProofSearch::winPlies(const Pos& p, bool whiteWins) {
    Run& run = *runs_[whiteWins ? 1 : 0];
    run.stop = false;
    auto within = [&](int plies) {
        std::string why;
        const Answer a = Prover(g_, endgames_, budget_, run, plies).root(p, why);
        if (a == STOPPED) reached_ = why;
        return a;
    };
    // A win within k plies is one within more: double, then halve the gap.
    int lo = -1, hi = -1;
    for (int k = 8; hi < 0; k = std::min(2 * k, MAX_HORIZON)) {
        const Answer a = within(k);
        if (a == STOPPED) return -1;
        if (a == YES) {
            hi = k;
        } else if (k == MAX_HORIZON) {
            reached_ = "no win within " + std::to_string(MAX_HORIZON) + " plies";
            return -1;
        } else {
            lo = k;
        }
    }
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        const Answer a = within(mid);
        if (a == STOPPED) return -1;
        (a == YES ? hi : lo) = mid;
    }
    return hi;
}

std::string ProofSearch::bestMoveWithin(const Pos& p, bool whiteWins, int plies, Pos& after) {
    Run& run = *runs_[whiteWins ? 1 : 0];
    const bool winnerMoves = p.whiteToMove() == whiteWins;
    for (const MoveChoice& m : movesWithText(g_, p)) {
        std::string why;
        // The winner's move wins within one ply fewer; the loser's leaves no win sooner than that.
        const int horizon = winnerMoves ? plies - 1 : plies - 2;
        const Answer a = horizon < 0 ? NO : Prover(g_, endgames_, budget_, run, horizon).root(m.after, why);
        if (a == STOPPED) return "";
        if (a == (winnerMoves ? YES : NO)) {
            after = m.after;
            return m.text;
        }
    }
    return "";
}

uint64_t ProofSearch::nodes() const {
    return runs_[0]->nodes + runs_[1]->nodes;
}

uint64_t ProofSearch::bytes() const {
    return (runs_[0]->table.capacity() + runs_[1]->table.capacity()) * sizeof(Entry);
}

std::string ProofSearch::bestMove(const Pos& p, Outcome o, Pos& after, const std::vector<Pos>& avoid) {
    std::vector<MoveChoice> moves = movesWithText(g_, p);
    if (moves.empty() || o == Outcome::UNKNOWN) return "";
    std::stable_partition(moves.begin(), moves.end(), [&](const MoveChoice& m) {
        return std::find(avoid.begin(), avoid.end(), m.after) == avoid.end();
    });
    if (o == Outcome::LOSS) {
        after = moves[0].after;
        return moves[0].text;
    }
    // A win: a move after which the mover's win is proved; a draw: one after which the
    // other side's win is disproved. What the tables no longer hold is searched again.
    const bool side = o == Outcome::WIN ? p.whiteToMove() : !p.whiteToMove();
    const Answer wanted = o == Outcome::WIN ? YES : NO;
    for (int pass = 0; pass < 2; ++pass)
        for (const MoveChoice& m : moves) {
            const Answer a = pass == 0 ? known(m.after, side) : canWin(m.after, side);
            if (a == wanted) {
                after = m.after;
                return m.text;
            }
        }
    return "";
}

}  // namespace solve
