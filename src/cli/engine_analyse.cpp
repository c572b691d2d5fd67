// zuvik-engine analyse: the games of a PDN file written back with the computer's view of
// every move.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/engine_steps.h"
#include "cli/engine_watcher.h"
#include "cli/game_jobs.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/perfect_play.h"
#include "engine/search.h"
#include "record/game_setup.h"
#include "record/pdn_reader.h"
#include "record/pdn_writer.h"
#include "record/replay.h"
#include "rules/board.h"
#include "rules/game_moves.h"
#include "rules/movegen.h"
#include "rules/shadow.h"

namespace cli {
namespace {

using namespace rules;

const char COMMAND[] = "analyse";

struct View {
    bool scored = false;  // false for a forced move (no search) or no move at all
    int16_t score = 0;    // White's point of view
    std::string best;     // the best move, or "none"
};

// The computer's view of the game's position: its score and its whole best move (the
// further jumps of a capture get their own search steps, as in the game), searched on the
// search's own copy of it.
View searchPosition(engine::Search& search, const Position& game, int16_t iq, int32_t level) {
    Position& position = search.position();
    position = game;
    searchStep(search, iq, level);
    View v;
    if (search.moveList.count == 0) {
        v.best = "none";
        return v;
    }
    v.scored = search.moveList.count > 1;
    v.score = search.bestScore[1];
    Square from = search.bestOrigin[1];
    v.best = std::to_string(geometry.squareNumber[from]);
    for (;;) {
        const Square to = Square(from + search.bestOffset[1]);
        const bool jump = rules::isJumpOffset(search.bestOffset[1]);
        // Appended in two steps: GCC 12 at -O3 takes "x" + to_string() for an overflow.
        v.best += jump ? 'x' : '-';
        v.best += std::to_string(geometry.squareNumber[to]);
        if (!jump || makeMove(position, search, from, to, 0) != 0 || position.justCrowned == 1) break;
        generatePieceMoves(position, search, to);
        if (search.moveList.capturesOnly != 1) break;
        continuationStep(search);
        from = to;
    }
    return v;
}

// What analyse looks for.
struct Settings {
    int16_t iq = 0;
    int32_t level = 0;  // 0: a fixed effort of iq
    int threshold = 100;
    bool searching = true;  // the computer's view
    bool solving = false;   // the solver's marks
};

// What one worker analyses with: its own position, lists, random source, search and watcher,
// so that workers share nothing but the settings' read-only tables.
struct Worker {
    Position game;      // the game as its moves are played
    Position searched;  // the search's own copy of each position
    rules::MoveLists lists;
    rules::RandomSource random;
    EngineWatcher watcher;
    engine::Search search{searched, random, &watcher};
};

// The computer's view after every move of a game (replayed already, so every move is
// legal), in the moves' added comments; false when Ctrl-C stopped it part way. Each game
// is analysed as a run of its own would (a new search, the random source from its start),
// so that its analysis does not depend on the games before it, nor on the thread.
bool analyseGame(Worker& w, record::PdnGame& game, const record::GameSetup& setup, const Settings& settings,
                 int& marked) {
    w.search.reset();
    w.random = rules::RandomSource{};
    std::string error;
    record::startOn(w.game, setup, error);
    // The solver reads the game's own position: kept in step with this game's (--solve
    // runs one game at a time).
    PerfectPlay perfect;
    bool solved = false;
    if (settings.solving) {
        gamePosition = w.game;
        std::string reached;
        solved = perfect.solveFromBoard(reached);
        if (!solved)
            std::fprintf(stderr, "\nanalyse: a game not solved (%s): no moves marked by --solve\n",
                         reached.c_str());
    }
    View before = settings.searching ? searchPosition(w.search, w.game, settings.iq, settings.level) : View{};
    for (record::PdnMove& m : game.moves) {
        if (interruptRequested()) return false;
        const int16_t mover = w.game.sideToMove;
        const solve::Value valueBefore = solved ? perfect.valueOnBoard() : solve::UNKNOWN;
        const std::string perfectMove = solved ? perfect.bestMoveOnBoard() : "";
        record::playMove(w.game, w.lists, m, error);  // legal: the replay says so
        if (solved) gamePosition = w.game;
        std::string thrown;
        if (solved) {
            thrown = throwsAway(valueBefore, perfect.valueOnBoard());
            if (!thrown.empty()) {
                m.text += "??";
                thrown += " (" + solve::valueText(valueBefore) + " with " + perfectMove + ")";
                m.addedComment = thrown;
                ++marked;
            }
        }
        if (!settings.searching) continue;
        const View after = searchPosition(w.search, w.game, settings.iq, settings.level);
        const int sign = mover == WHITE ? 1 : -1;
        const int drop = before.scored && after.scored ? sign * (before.score - after.score) : 0;
        // The file's own comments, annotations and variations stay; the view follows.
        m.addedComment = after.scored
                             ? "score " + std::to_string(after.score) + ", best reply " + after.best
                             : "best reply " + after.best + (after.best == "none" ? "" : " (forced)");
        if (drop > settings.threshold) {
            if (thrown.empty()) {  // else marked '??' already
                m.text += "?";
                ++marked;
            }
            m.addedComment += "; drops " + std::to_string(drop) + ", better " + before.best;
        }
        if (!thrown.empty()) m.addedComment = thrown + "; " + m.addedComment;
        before = after;
    }
    return !interruptRequested();
}

int runAnalyse(std::vector<std::string>& args) {
    OptionReader options(args);
    int32_t iq = 0, level = 0, threshold = 100, jobs = defaultJobs();
    const bool haveIq = options.number("--iq", 0, 32767, iq);
    const bool haveLevel = options.number("--level", 1, 10, level);
    options.number("--threshold", 1, 32000, threshold);
    options.number("--jobs", 1, MAX_JOBS, jobs);
    const bool solving = options.flag("--solve");
    if (!options.ok()) return refuse("analyse", options.error());
    if (haveIq && haveLevel) return refuse("analyse", "give one of --iq N and --level L");
    if (!solving && !haveIq && !haveLevel)
        return refuse("analyse", "give one of --iq N, --level L and --solve");
    if (args.size() != 1) return refuse("analyse", "give one PDN file");
    const std::string path = args[0];
    const Settings settings{int16_t(iq), level, threshold, haveIq || haveLevel, solving};
    if (solving) jobs = 1;  // the solver works on the game's own position
    // Ctrl-C stops the run, not the process: the games finished are written, then 130.
    catchInterrupts();
    std::vector<std::unique_ptr<Worker>> workers;
    for (int i = 0; i < jobs; ++i) {
        workers.push_back(std::make_unique<Worker>());
        // A long search's own progress lines only when there is one search at a time.
        workers.back()->watcher.setProgress(jobs == 1 && engineWatcher().progress());
    }
    GameRun run{COMMAND, "analysed", true, jobs, {}, {}};
    run.work = [&](record::PdnGame& game, int worker, GameResult& result) {
        Worker& w = *workers[size_t(worker)];
        record::GameSetup setup;
        std::string error;
        if (!record::replayOnSettings(w.game, w.lists, game, setup, error)) {
            result.refused = result.finished = true;
            result.err = "zuvik-engine analyse: " + path + ": game " + std::to_string(game.number) + ": " +
                         error + "\n";
            return;
        }
        if (!analyseGame(w, game, setup, settings, result.marked)) return;  // stopped part way
        result.out = record::writePdn(game);
        result.finished = true;
    };
    run.applySettings = applySettings;
    GameTotals totals;
    const int status = runGames(run, path, totals);
    if (!totals.interrupted && !totals.outputLost)
        std::fprintf(stderr, "zuvik-engine analyse: %d games, %d analysed, %d refused, %d moves marked\n",
                     totals.games, totals.written, totals.refused, totals.marked);
    return status;
}

}  // namespace

const Command analyseCommand = {
    "analyse",
    "analyse FILE.pdn (--iq N | --level L) [--threshold T] [--solve] [--jobs N]",
    "a PDN file annotated with the computer's view",
    "Writes every game of the file back as PDN on stdout, with a comment after each\n"
    "move: the computer's score of the position (White-positive) and the best reply\n"
    "(a forced one is marked so). A move after which the mover's score falls by more\n"
    "than T (default 100) is marked '?' with the better move; the file's own comments,\n"
    "annotations and variations are kept. Each game is written as it is finished, and\n"
    "Ctrl-C stops after writing those (status 130). Progress goes to stderr.\n"
    "  --iq N        a search of effort limit N for every position\n"
    "  --level L     the computer's thinking time at level L (1 to 10) instead\n"
    "  --threshold T the drop that marks a move, 1 to 32000\n"
    "  --solve       on a board the solver finishes, mark with ?? each move that throws\n"
    "                away a win or a draw (with the value and a best move); alone, or\n"
    "                with --iq or --level (one game at a time)\n"
    "  --jobs N      analyse N games at once on N threads (default: the machine's\n"
    "                cores); the output is the same whatever N\n",
    false,
    &runAnalyse,
};
}  // namespace cli
