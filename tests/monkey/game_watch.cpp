/*
 * Checks the running program from outside, in two ways. At input polls it waits for a fresh
 * starting position, then replays the game record through the oracle whenever the record or board
 * has changed, and returns a message if the boards differ. Around searches it takes a snapshot at
 * the start and compares it at the end, leaving any message in a string that the caller must pick
 * up. Both ways add to the caller's Figures.
 */
#include "monkey/game_watch.h"

#include <cstring>

#include "engine/evaluate.h"
#include "engine/position_snapshot.h"
#include "engine/turn.h"
#include "play/game_view.h"
#include "rules/game_moves.h"
#include "rules/movegen.h"
#include "rules/position.h"
#include "screen/video.h"

namespace monkey {

using namespace rules;

// The old settings and board may stay, since the next set-up overwrites them before they are
// compared.
void GameWatch::reset() {
    haveGame_ = false;
    lastCount_ = 0;
}

namespace {

// Entries count from 1 and pack two numbers into a word, high byte first: 0x0B0F prints as 11-15.
std::string recordText() {
    std::string s;
    for (int k = 1; k <= gamePosition.gameRecord.count; ++k)
        s += (k > 1 ? " " : "") + std::to_string(gamePosition.gameRecord.moves[k] >> 8) + "-" +
             std::to_string(gamePosition.gameRecord.moves[k] & 0xFF);
    return s;
}

std::string settingsText(const OracleSettings& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height) + " men " + std::to_string(s.menPerSide) +
           " corner " + std::to_string(s.cornerShape) + " variant " + std::to_string(settings.variant);
}

}  // namespace

std::string GameWatch::atInputPoll(Figures& figures) {
    const OracleSettings now = currentSettings();
    const int count = gamePosition.gameRecord.count;
    if (!haveGame_ || !(now == gameSettings_)) {
        // The settings changed since the last set-up we saw: on the title screen, or a
        // game with the new settings has just been set up.
        OracleBoard start;
        startPosition(now, start);
        // Not a starting position yet, so this is no failure: later polls come back here until one
        // matches.
        if (count != 0 || !compareWithProgram(gamePosition.board, start).empty()) return {};
        haveGame_ = true;
        gameSettings_ = now;
        lastCount_ = 0;
        std::memcpy(lastBoard_, gamePosition.board, sizeof gamePosition.board);
        ++figures.games;
        ++figures.widths[now.width];
        ++figures.heights[now.height];
        ++figures.corners[now.cornerShape & 1];
        ++figures.variants[settings.variant % 3];
        ++figures.adapters[screen::videoState.videoType % 3];
        return {};
    }
    if (gamePosition.sideToMove != BLACK && gamePosition.sideToMove != WHITE)
        return "side to move is " + std::to_string(gamePosition.sideToMove);
    // The board is compared as well as the count, so a change that adds no record entry is still
    // checked.
    if (count == lastCount_ && std::memcmp(lastBoard_, gamePosition.board, sizeof gamePosition.board) == 0)
        return {};
    // An undo takes one entry back; a drop to an empty record from further is a new game.
    if (count == 0 && lastCount_ >= 2) ++figures.games;
    // Only growth counts: going from 5 to 4 and back to 5 adds one move.
    if (count > lastCount_) figures.moves += uint64_t(count - lastCount_);
    lastCount_ = count;
    std::memcpy(lastBoard_, gamePosition.board, sizeof gamePosition.board);
    if (count >= MAX_RECORDED_MOVES) {
        ++figures.recordFullSkips;  // the record is full: later moves are not in it
        return {};
    }
    OracleBoard expected;
    std::string why;
    ++figures.boardChecks;
    // If the replay fails, the comparison is skipped and its reason stands; otherwise an empty
    // text means the boards agree.
    if (!replay(gameSettings_, gamePosition.gameRecord.moves, count, expected, why) ||
        !(why = compareWithProgram(gamePosition.board, expected)).empty())
        return "board differs from the replayed record: " + why + "; settings " +
               settingsText(gameSettings_) + "; record " + recordText();
    return {};
}

namespace {

// The game's watcher, checking every search.
class WatchedGameWatcher : public play::GameWatcher {
public:
    // Both pointers are borrowed. Null figures turn the check off; with figures set, failure must
    // be set too.
    void watch(Figures* figures, std::string* failure) {
        figures_ = figures;
        failure_ = failure;
    }
    void searchStarts() override { before_.take(engine::gameSearch); }
    void searchEnded(const engine::SearchProgress&) override {
        if (!figures_) return;
        ++figures_->searchChecks;
        const char* what = before_.changed(engine::gameSearch);
        // The first message is kept until the reader clears it.
        if (what && failure_->empty())
            *failure_ = std::string("a search changed ") + what + " (record " + recordText() + ")";
    }

private:
    Figures* figures_ = nullptr;
    std::string* failure_ = nullptr;
    engine::PositionSnapshot before_;
};

// One static object, so the reference handed to the search stays valid when a Monkey is gone.
WatchedGameWatcher& watchedWatcher() {
    static WatchedGameWatcher watcher;
    return watcher;
}

}  // namespace

engine::SearchWatcher& watchSearches(Figures* figures, std::string* failure) {
    watchedWatcher().watch(figures, failure);
    return watchedWatcher();
}

}  // namespace monkey
