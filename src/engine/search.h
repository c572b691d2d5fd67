// The effort-limited, iteratively deepened alpha-beta search, as an object: its stacks,
// per-ply records, killers, counters and evaluation tables are its own, and it searches
// the position it is given. Two searches on two positions of the same settings share only
// the set-up's read-only tables, so they may run at once in two threads.
#pragma once
#include <cstdint>

#include "engine/evaluate.h"
#include "engine/search_watcher.h"
#include "rules/movegen.h"
#include "rules/position.h"
#include "rules/random.h"
#include "rules/step.h"

namespace engine {

constexpr int16_t MAX_PLY = 60;
constexpr int16_t WIN_SCORE = 32000;
constexpr int16_t KILLER_SCORE = 10000;
constexpr int16_t PRESEARCH_MARGIN = 22;
constexpr int PLY_ENTRIES = 66;  // per-ply arrays hold entries 1..65

// What a node's list and move loop share, and what its children read (side).
struct PlyRecord {
    int16_t side, count, effort, positionalSum, capturesOnly;
};

// The search's window, effort, best moves (the killers below the root) and per-ply records.
struct SearchState {
    int16_t ply{};
    int16_t IQ = 20;
    int16_t effortUsed{};
    int16_t alpha{};
    int16_t beta{};
    int16_t abortState{};
    int16_t subRootPly{};
    int16_t orderedFirst{};
    int16_t preSearchOff{};
    int16_t continuationPending{};
    int16_t lastIterationScore{};
    // The root move being searched: its place in the root's list (1-based; 0 before the
    // first), the list's length and the move.
    struct RootMove {
        int16_t index, count;
        int16_t from, offset;
    } root{};
    int16_t bestOrigin[PLY_ENTRIES] = {};
    int16_t bestOffset[PLY_ENTRIES] = {};
    int16_t bestScore[PLY_ENTRIES] = {};
    PlyRecord plyRecords[PLY_ENTRIES] = {};
    // Set by the computer's turn before each search step.
    int32_t searchStartTicks{};
    int32_t timeBudget{};  // ticks; 0: one pass, no time control
    int32_t timeUnit{};    // whole seconds of the allowance
    // Moves made by the search since the start (the bench's positions figure).
    uint64_t movesMade{};
    uint64_t movesTimed{};  // of them, those already told to the clock
};

// How much the deepening loop raises IQ (before its fixed 7) after a pass that used this
// percentage of the time budget.
int16_t deepeningStep(int16_t used);

class Search : public SearchState, public EvaluationState, public rules::MoveLists {
public:
    // Searches position, draws from random (the root's tie-breaks), and reports to
    // watcher; with none given, to the quiet watcher.
    explicit Search(rules::Position& position, rules::RandomSource& random = rules::gameRandom,
                    SearchWatcher* watcher = nullptr)
        : given_(&position), random_(&random), watcher_(watcher) {}
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;

    // The position given to search; each search step works on its own copy of it (see
    // searched()), which the search's moves are made on and taken back from.
    rules::Position& position() const { return *given_; }
    const rules::Position& searched() const { return position_; }
    rules::RandomSource& random() const { return *random_; }
    SearchWatcher& watcher() const { return watcher_ != nullptr ? *watcher_ : quietWatcher(); }
    // From now on reports to watcher (the quiet one for nullptr).
    void watchWith(SearchWatcher* watcher) { watcher_ = watcher; }

    // The tick count for the search's time control, once the watcher has been told the work
    // done since the last look (the clock of a virtual PC runs on that).
    int32_t searchTicks();

    // Syncs the given position's shadow and piece counts and takes the copy to search.
    void takePosition();
    // One search step of the given position (taken first): the best move is left in
    // bestOrigin[1] and bestOffset[1], its score in bestScore[1].
    void prepareSearch();
    void searchNode();
    void searchMoves();
    void pickNextMove(int16_t i);

    // The evaluation's tables for the current position as the root, and a leaf's score.
    void buildMaterialTables();
    void buildPositionTables();
    void evaluate();
    // The root's static score after takePosition and the tables (what `eval` prints).
    int16_t rootEvaluation();

    // What the search reports to its watcher as it goes.
    SearchProgress progress() const;

    // Back to its start-of-program values (the position, source and watcher stay).
    void reset();

    template <int16_t SIDE>
    const int16_t* positionTable(int16_t piece) const {
        return (piece & 1) ? kingTable : SIDE == rules::BLACK ? blackManTable : whiteManTable;
    }
    // The positional sum's change as a piece of SIDE moves, and as one of SIDE is taken
    // off. Black's sum counts against White's, so its changes go the other way.
    template <int16_t SIDE>
    void movePositionalOf(int16_t piece, rules::Square from, rules::Square to) {
        const int16_t* table = positionTable<SIDE>(piece);
        const int change = SIDE == rules::BLACK ? table[from] - table[to] : table[to] - table[from];
        positionalSum = int16_t(positionalSum + change);
    }
    template <int16_t SIDE>
    void capturePositionalOf(int16_t piece, rules::Square square) {
        const int16_t value = positionTable<SIDE>(piece)[square];
        positionalSum = int16_t(SIDE == rules::BLACK ? positionalSum + value : positionalSum - value);
    }

private:
    // The watcher's pulse: stops the search as ESC would when the watcher says so.
    void pulse();
    void searchTakenPosition();
    void deepen();
    void preSearchAndSearch();
    void scoreLeaf(int16_t wk, int16_t bk);
    bool kingRaceOver(int16_t wk, int16_t bk);
    void searchListedNode();
    void quietLeaf();
    bool rootProgress(int16_t i, rules::Square from, int16_t offset);
    // The hot path (engine/search_loop.inc), built for every processor and, where the
    // processor may choose, again for those with LZCNT and BMI1 (WithBitScans);
    // searchListedNode and searchMoves choose.
    template <int16_t SIDE>
    void searchListedNodeOf();
    template <bool capture, int16_t side>
    void searchMovesOf();
    void searchListedNodeOfSide();
    void searchMovesOfPly();
    template <int16_t SIDE>
    void searchListedNodeOfWithBitScans();
    template <bool capture, int16_t side>
    void searchMovesOfWithBitScans();
    void searchListedNodeOfSideWithBitScans();
    void searchMovesOfPlyWithBitScans();
    void markSingleCorner(rules::Square corner, rules::Square neighbour);

    rules::Position* given_;
    // The copy searched, a member so that the hot path reaches it as it reaches its own
    // stacks, with no pointer to load and no question of aliasing.
    rules::Position position_;
    rules::RandomSource* random_;
    SearchWatcher* watcher_;
};

// The game's search, on the game's position.
extern Search gameSearch;

}  // namespace engine
