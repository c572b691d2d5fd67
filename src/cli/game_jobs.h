// The games of a PDN file shared out to threads, each game's output written in the file's
// order whatever the number of threads, so that the output of --jobs N is the output of
// --jobs 1.
#pragma once
#include <functional>
#include <string>

#include "record/game_setup.h"
#include "record/pdn_reader.h"

namespace cli {

// One game's part of a run, filled in by the worker that takes it.
struct GameResult {
    std::string out;        // written to stdout
    std::string err;        // then to stderr (a game that does not replay: its one line)
    bool finished = false;  // false: stopped by Ctrl-C part way; nothing of it is written
    bool refused = false;   // it did not replay
    int marked = 0;         // the command's own count (analyse: the moves marked)
    int stopStatus = 0;     // not 0: the run ends once this game is written, with this status
};

struct GameRun {
    const char* command;   // "analyse"
    const char* doneWord;  // for the progress line: "analysed"
    bool progress;         // the progress line on stderr as games are written
    int jobs;              // threads; 1 runs every game on the calling thread
    // The work for one game on worker 0..jobs-1. Games run side by side only while their
    // settings are the same: the first game of other settings waits for every game before
    // it, then applySettings sets them up on the calling thread.
    std::function<void(record::PdnGame& game, int worker, GameResult& result)> work;
    std::function<void(const record::GameSetup& setup)> applySettings;
};

struct GameTotals {
    int games = 0, refused = 0, written = 0, marked = 0;
    bool interrupted = false;  // Ctrl-C: the games finished were written, the others not
    bool outputLost = false;   // the output could not be written (the line said so)
};

// Runs every game of the file. Returns 0 when every game replayed and there was one, 1 when
// one did not or the file cannot be read (one line on stderr), 1 after the output could
// not be written (the line said), INTERRUPTED_STATUS after Ctrl-C.
int runGames(const GameRun& run, const std::string& path, GameTotals& totals);

// Games numbered 1..games that a command makes itself (selfplay), shared out in the same way
// and written in their numbers' order.
struct NumberedRun {
    const char* command;
    const char* doneWord;
    bool progress;
    int jobs;
    std::function<void(int number, int worker, GameResult& result)> work;
};

// Runs games 1..games. Returns 0, 1 after the output could not be written (the line said),
// INTERRUPTED_STATUS after Ctrl-C, or a game's stopStatus.
int runNumberedGames(const NumberedRun& run, int games, GameTotals& totals);

// The threads --jobs means by default: the machine's cores.
int defaultJobs();
constexpr int32_t MAX_JOBS = 256;

// The settings of a game set up for the games that follow (on the calling thread, while no
// worker runs), with no start position of their own: what GameRun::applySettings does for
// the commands that replay with record::replayOnSettings.
void applySettings(const record::GameSetup& setup);

}  // namespace cli
