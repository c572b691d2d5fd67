// The check that a search left the position as it found it names what changed.
#include "engine/position_snapshot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/evaluate.h"
#include "engine/search.h"
#include "engine_fixture.h"
#include "rules/movegen.h"
#include "rules/position.h"

using namespace rules;

// Each case spoils one thing after the snapshot, so the text returned by changed() can be matched
// exactly.
TEST(PositionSnapshot, NamesTheFirstThingThatChanged) {
    struct Case {
        // Serves both as the expected return text and as the label on failures.
        const char* what;
        std::function<void()> change;
    };
    // Square 18 is empty in the set-up and Black is to move, so the first two changes really alter
    // something.
    const Case cases[] = {
        {"the board", [] { gamePosition.board[geometry.numberedSquare[18]] = BLACK_MAN; }},
        {"the side to move", [] { gamePosition.sideToMove = WHITE; }},
        {"the piece counts", [] { --gamePosition.pieceCount[WHITE_MAN]; }},
        {"the positional sum",
         [] { engine::gameSearch.positionalSum = int16_t(engine::gameSearch.positionalSum + 1); }},
        {"the move list window", [] { engine::gameSearch.advanceMoveWindow(3); }},
    };
    for (const Case& c : cases) {
        // The changes land in globals, so each case needs a fresh set-up.
        enginetest::setUpStandard({{BLACK_MAN, {9, 10}}, {WHITE_MAN, {22, 23}}}, BLACK);
        // Counted before the snapshot, so the piece-count case drops White from 2 to 1.
        countPieces(gamePosition);
        engine::gameSearch.positionalSum = 7;
        engine::PositionSnapshot before;
        before.take(engine::gameSearch);
        // Null means no difference; this rules out one that was there before the change.
        EXPECT_EQ(before.changed(gamePosition, engine::gameSearch), nullptr) << c.what;
        c.change();
        // Asserted, because building a std::string from null below would be undefined.
        ASSERT_NE(before.changed(gamePosition, engine::gameSearch), nullptr) << c.what;
        EXPECT_EQ(std::string(before.changed(gamePosition, engine::gameSearch)), c.what);
    }
}

TEST(PositionSnapshot, ASearchLeavesNothingChanged) {
    enginetest::setUpStandard({{BLACK_MAN, {5, 6, 9, 14}}, {WHITE_MAN, {18, 22, 27}}, {WHITE_KING, {2}}},
                              BLACK);
    engine::PositionSnapshot before;
    // Taken ahead of move generation and counting, so lasting changes from those steps are caught
    // too.
    before.take(engine::gameSearch);
    engine::gameSearch.IQ = 40;
    generateRootMoves(gamePosition, engine::gameSearch);
    countPieces(gamePosition);
    engine::gameSearch.prepareSearch();
    EXPECT_EQ(before.changed(engine::gameSearch), nullptr);
}
