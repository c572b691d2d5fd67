// The end of the game in each variant, and its announcement on the panel.
#include "rules/game_end.h"

#include <gtest/gtest.h>

#include <string>

#include "host/headless/session.h"
#include "play_fixture.h"
#include "rules/board.h"
#include "rules/position.h"
#include "rules/rules_fixture.h"
#include "screen/input.h"
#include "screen/video.h"

using namespace rules_test;

namespace {

struct Outcome {
    int16_t result;
    std::string row12, row13;
    int16_t autoPlay;
};

// Settings first, then the pieces (if any are given), then the check on an EGA game screen.
Outcome check(int16_t variant, const std::function<void()>& arrange, int16_t w = 8, int16_t h = 8,
              int16_t men = 12) {
    playtest::freshState();
    settings.width = w;
    settings.height = h;
    settings.menPerSide = men;
    settings.variant = variant;
    setUpGame(gamePosition);
    arrange();
    screen::playOptions.autoPlay = 1;
    screen::videoState.videoType = screen::EGA;
    host::Session session{false};  // run on through waits: nothing here reads input
    Outcome out{};
    session.run([&] {
        screen::initGraphics();
        out.result = checkGameEnd(gamePosition, gameLists);
    });
    auto panel = [&](int row) {
        std::string r = session.row(row).substr(size_t(screen::videoState.geometry.panelColumn - 1));
        r.erase(r.find_last_not_of(' ') + 1);
        return r;
    };
    out.row12 = panel(12);
    out.row13 = panel(13);
    out.autoPlay = screen::playOptions.autoPlay;
    return out;
}

// Black to move with both men blocked by White men that cannot be jumped.
void blackBlocked() {
    clearPieces();
    gamePosition.board[sq(8, 1)] = BLACK_MAN;
    gamePosition.board[sq(7, 2)] = WHITE_MAN;
    gamePosition.board[sq(6, 3)] = WHITE_MAN;
    gamePosition.board[sq(2, 5)] = WHITE_MAN;
}

}  // namespace

TEST(GameEnd, SideToMoveBlocked) {
    struct Case {
        int16_t variant, result;
        const char* text;
    } cases[] = {{Normal, 2, "White Wins!"}, {Kamikazi, 1, "Black Wins!"}, {KingRace, 2, "White Wins!"}};
    for (const auto& c : cases) {
        const Outcome o = check(c.variant, blackBlocked);
        EXPECT_EQ(o.result, c.result) << c.variant;
        EXPECT_EQ(o.row12, c.text) << c.variant;
        EXPECT_EQ(o.row13, "Hit ESC..") << c.variant;
        EXPECT_EQ(o.autoPlay, 0);
    }
}

TEST(GameEnd, KamikaziWhiteWithoutPieces) {
    const Outcome o = check(Kamikazi, [] {
        clearPieces();
        gamePosition.board[sq(8, 1)] = BLACK_MAN;
        gamePosition.sideToMove = WHITE;
    });
    EXPECT_EQ(o.result, 2);
    EXPECT_EQ(o.row12, "White Wins!");
}

TEST(GameEnd, KingRaceEndsAtTheFirstKing) {
    for (int16_t side : {BLACK, WHITE}) {
        // A White king, and Black still free to move: White has won whoever is to move.
        Outcome o = check(KingRace, [side] {
            gamePosition.board[sq(3, 2)] = EMPTY;
            gamePosition.board[sq(8, 3)] = WHITE_KING;
            gamePosition.sideToMove = side;
        });
        EXPECT_EQ(o.result, 2) << side;
        // Kings of both colours: White has won.
        o = check(KingRace, [side] {
            clearPieces();
            gamePosition.board[sq(1, 2)] = BLACK_KING;
            gamePosition.board[sq(8, 7)] = WHITE_KING;
            gamePosition.sideToMove = side;
        });
        EXPECT_EQ(o.result, 2) << side;
        o = check(KingRace, [side] {
            gamePosition.board[sq(6, 1)] = EMPTY;
            gamePosition.board[sq(1, 2)] = BLACK_KING;
            gamePosition.sideToMove = side;
        });
        EXPECT_EQ(o.result, 1) << side;
        EXPECT_EQ(o.row12, "Black Wins!");
    }
    // The same kings under the other rules: the game goes on.
    const Outcome o = check(Normal, [] {
        gamePosition.board[sq(3, 2)] = EMPTY;
        gamePosition.board[sq(8, 3)] = WHITE_KING;
    });
    EXPECT_EQ(o.result, 0);
}

TEST(GameEnd, FullBoardsEndBeforeTheFirstMove) {
    struct Board {
        int16_t w, h, men;
    } boards[] = {{8, 8, 16}, {4, 4, 4}, {10, 10, 25}};
    for (const auto& b : boards) {
        for (int16_t variant : {Normal, Kamikazi, KingRace}) {
            const Outcome o = check(
                variant, [] {}, b.w, b.h, b.men);
            EXPECT_EQ(o.result, variant == Kamikazi ? 1 : 2) << b.w << "x" << b.h << " variant " << variant;
        }
    }
}

TEST(GameEnd, GameGoesOn) {
    const Outcome o = check(Normal, [] {});
    EXPECT_EQ(o.result, 0);
    EXPECT_EQ(o.row12, "");
    EXPECT_EQ(o.row13, "");
    EXPECT_EQ(o.autoPlay, 1);
    // It leaves the root list and the piece counts behind.
    EXPECT_EQ(gameLists.moveList.count, 7);
    EXPECT_EQ(gamePosition.pieceCount[BLACK_MAN], 12);
    EXPECT_EQ(gamePosition.pieceCount[WHITE_KING], 0);
}
