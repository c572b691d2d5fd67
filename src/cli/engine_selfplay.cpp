// zuvik-engine selfplay: the computer's turn against itself, checking after every search
// that the position is exactly as the search found it.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/engine_watcher.h"
#include "cli/game_jobs.h"
#include "cli/move_text.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/position.h"
#include "engine/position_snapshot.h"
#include "engine/search.h"
#include "engine/turn.h"
#include "rules/board.h"
#include "rules/game_end.h"
#include "rules/per_game.h"
#include "rules/play_options.h"
#include "rules/quiet_view.h"

namespace cli {
namespace {

using namespace rules;

// What one game counted, added up for the closing lines once every game is written.
struct GameCounts {
    int16_t result = 0;  // 0 unfinished, 1 Black won, 2 White won
    int turns = 0;
    double turnSeconds = 0;
    int32_t tickSeconds = 0;
    int searches = 0;
    double searchSeconds = 0;
};

// The engine's watcher, checking after every search that the position is as it was. A
// difference ends the game with the line saying so (the run then stops with status 3).
class CheckedWatcher : public EngineWatcher {
public:
    // The search it checks.
    void setSearch(const engine::Search& search) { search_ = &search; }
    void startGame(GameCounts& counts) {
        counts_ = &counts;
        mismatch_.clear();
    }
    const std::string& mismatch() const { return mismatch_; }
    int mismatchAt() const { return mismatchAt_; }  // the moves recorded then

    void searchStarts() override {
        EngineWatcher::searchStarts();
        start_ = std::chrono::steady_clock::now();
        before_.take(*search_);
    }
    void searchEnded(const engine::SearchProgress& progress) override {
        EngineWatcher::searchEnded(progress);
        counts_->searchSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        ++counts_->searches;
        const char* what = before_.changed(*search_);
        if (what && mismatch_.empty()) {
            mismatch_ = what;
            mismatchAt_ = search_->position().gameRecord.count;
        }
    }

private:
    const engine::Search* search_ = nullptr;
    GameCounts* counts_ = nullptr;
    std::string mismatch_;
    int mismatchAt_ = 0;
    std::chrono::steady_clock::time_point start_;
    engine::PositionSnapshot before_;
};

// The quiet view, but the draws the tones make come from this game's own source.
class TonesView : public QuietView {
public:
    explicit TonesView(RandomSource& random) : random_(random) {}
    void randomTones() override {
        for (int i = 0; i < 5; ++i) random_.next();
    }

private:
    RandomSource& random_;
};

// What one worker plays with: its own game, lists, random source, time accounting, options,
// view, watcher and search, so that workers share nothing but the settings' read-only tables.
struct Player {
    Position game;
    MoveLists lists;
    RandomSource random;
    PerGameState perGame;
    PlayOptions options;
    TonesView view{random};
    CheckedWatcher watcher;
    engine::Search search{game, random, &watcher};
};

// Game n's random source: game 1 starts as the program's does (state 1), the others from a
// mix of their number, so that games differ and none depends on another or on the thread.
uint32_t gameSeed(int n) {
    uint32_t x = uint32_t(n - 1);
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x + 1u;
}

struct Settings {
    int32_t level = 0;
    int16_t iq = 20;
    bool fixedIq = true;  // no --level: every search has effort limit iq
    int32_t maxMoves = 300;
    int16_t bookUse = 0;
    const Position* start = nullptr;
};

// Plays game n on p; false when Ctrl-C stopped it part way.
bool playGame(Player& p, int n, const Settings& settings, GameCounts& counts, GameResult& result) {
    p.game = *settings.start;
    p.search.reset();
    p.random.state = gameSeed(n);
    p.perGame = PerGameState{};
    p.options = PlayOptions{};
    p.options.level = settings.level;
    p.options.bookUse = settings.bookUse;  // the book starts from the set-up
    if (settings.fixedIq) p.search.IQ = settings.iq;
    p.watcher.startGame(counts);
    std::string line;
    int moves = 0;
    int16_t result16 = 0;
    while ((result16 = gameWinner(p.game, p.lists, p.game.pieceCount)) == 0 && moves < settings.maxMoves) {
        if (interruptRequested()) return false;
        const MoveStart before = moveStart(p.game);
        const auto start = std::chrono::steady_clock::now();
        engine::computerTurn(p.search, p.perGame, p.options, p.view);
        counts.turnSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (interruptRequested()) return false;
        if (!p.watcher.mismatch().empty()) {
            result.err = "zuvik-engine selfplay: MISMATCH: the search in game " + std::to_string(n) +
                         " after " + std::to_string(p.watcher.mismatchAt()) + " recorded moves changed " +
                         p.watcher.mismatch() + "\n";
            result.stopStatus = 3;
            return true;
        }
        const std::string made = madeMoveText(before, p.game, p.search);
        if (made.empty()) break;  // nothing moved: the turn found the game over
        ++counts.turns;
        ++moves;
        if (moves > 1) line += ' ';
        line += made;
        p.game.sideToMove = int16_t(6 - p.game.sideToMove);
    }
    counts.tickSeconds = p.perGame.computerSeconds;
    if (result16 == 0) result16 = gameWinner(p.game, p.lists, p.game.pieceCount);
    counts.result = result16;
    const std::string number = std::to_string(n);
    result.out = "game " + number + ": " + line + "\n";
    if (result16 == 0)
        result.out += "result " + number + ": unfinished after " + std::to_string(moves) + " moves\n";
    else
        result.out += "result " + number + ": " + (result16 == 2 ? "White" : "Black") + " wins after " +
                      std::to_string(moves) + " moves\n";
    return true;
}

int runSelfplay(std::vector<std::string>& args) {
    OptionReader options(args);
    int32_t games = 0, level = 0, iq = 20, maxMoves = 300, jobs = defaultJobs();
    const bool haveGames = options.number("--games", 1, 100000, games);
    const bool haveLevel = options.number("--level", 0, 10, level);
    const bool haveIq = options.number("--iq", 0, 32767, iq);
    options.number("--max-moves", 1, 1990, maxMoves);
    options.number("--jobs", 1, MAX_JOBS, jobs);
    if (!options.ok()) return refuse("selfplay", options.error());
    if (!haveGames) return refuse("selfplay", "--games N is required");
    if (haveLevel && haveIq) return refuse("selfplay", "give --level L or --iq N, not both");
    int status = 0;
    if (!takePosition("selfplay", args, status)) return status;
    const auto start = std::make_unique<Position>(gamePosition);
    const Settings settings{level,      int16_t(iq), !haveLevel, maxMoves, int16_t(positionIsSetUp() ? 1 : 0),
                            start.get()};
    if (jobs > games) jobs = games;

    // Ctrl-C stops the run, not the process: the games finished are written, then 130.
    catchInterrupts();
    std::vector<std::unique_ptr<Player>> players;
    for (int i = 0; i < jobs; ++i) {
        players.push_back(std::make_unique<Player>());
        players.back()->watcher.setSearch(players.back()->search);
        // A long search's own progress lines only when there is one search at a time.
        players.back()->watcher.setProgress(jobs == 1 && engineWatcher().progress());
    }
    std::vector<GameCounts> counts(size_t(games) + 1);
    NumberedRun run{"selfplay", "played", engineWatcher().progress(), jobs, {}};
    run.work = [&](int n, int worker, GameResult& result) {
        result.finished = playGame(*players[size_t(worker)], n, settings, counts[size_t(n)], result);
    };
    GameTotals totals;
    status = runNumberedGames(run, games, totals);
    if (status != 0) return status;

    int wins[3] = {0, 0, 0}, turns = 0, searches = 0;
    double turnSeconds = 0, searchSeconds = 0;
    int32_t tickSeconds = 0;
    for (int n = 1; n <= games; ++n) {
        const GameCounts& c = counts[size_t(n)];
        ++wins[c.result];
        turns += c.turns;
        turnSeconds += c.turnSeconds;
        tickSeconds += c.tickSeconds;
        searches += c.searches;
        searchSeconds += c.searchSeconds;
    }
    std::printf("games %d: Black %d, White %d, unfinished %d\n", games, wins[1], wins[2], wins[0]);
    std::printf("searches checked %d\n", searches);
    if (turns > 0)
        std::printf("mean seconds per move %.3f (wall), %.3f (the game's own count of whole seconds)\n",
                    turnSeconds / turns, double(tickSeconds) / turns);
    if (searches > 0) std::printf("mean seconds per search %.3f (wall)\n", searchSeconds / searches);
    return 0;
}

}  // namespace

const Command selfplayCommand = {
    "selfplay",
    "selfplay --games N [--level L | --iq N] [--max-moves M] [--jobs N] [position options]",
    "the computer against itself, checked",
    "The computer plays both sides from the position, N games; prints each game's\n"
    "moves and its result, and stops with status 3 if a search leaves the board,\n"
    "the side to move, the piece counts or the positional sum changed. The opening\n"
    "book applies when the position is the standard game's set-up. Each game has a\n"
    "random source of its own, from its number, so a game is the same however many\n"
    "are played and on however many threads. Ctrl-C stops after writing the games\n"
    "finished (status 130). Progress goes to stderr (none with --quiet).\n"
    "  --games N       games to play (1 to 100000)\n"
    "  --level L       the computer's level, 0 to 10 (real thinking time; default 0)\n"
    "  --iq N          level 0 with effort limit N (default 20)\n"
    "  --max-moves M   moves after which a game counts as unfinished (default 300)\n"
    "  --jobs N        play N games at once on N threads (default: the machine's\n"
    "                  cores); the output is the same whatever N\n",
    true,
    &runSelfplay,
};
}  // namespace cli
