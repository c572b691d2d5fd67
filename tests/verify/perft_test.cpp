// Perft from the standard start and, on other boards, against a plain recursive
// enumerator that shares nothing with the generator but the starting position.
#include "verify/perft.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "rules/board.h"
#include "rules/processor.h"
#include "rules/rules_fixture.h"

using namespace rules_test;

namespace {

// A grid of characters: '.' empty, '#' outside or unplayable, 'b'/'B' Black man/king,
// 'w'/'W' White man/king. Rows 1..h top to bottom; Black moves up.
struct Grid {
    int w, h;
    // Rows and columns count from 1, so a 10x10 board, the largest set up here, takes 1 to 10 and
    // leaves 0 and 11 as a border.
    char cell[12][12];

    // Does no range check of its own: the move code calls inside() on a target square before
    // reading it.
    char& at(int r, int c) { return cell[r][c]; }
    bool inside(int r, int c) const { return r >= 1 && r <= h && c >= 1 && c <= w; }
};

// False for '.' and '#' whichever side is asked about, so isMine(p, !black) means an enemy piece
// and not merely "not mine".
bool isMine(char p, bool black) {
    return black ? (p == 'b' || p == 'B') : (p == 'w' || p == 'W');
}

// Fills dr and dc with the steps open to piece p and returns how many there are; entries past that
// count stay unset. A 'b' gets (-1,-1) and (-1,1) and returns 2, a king gets all four diagonals. p
// must be a piece, since any other character would be taken for a white man.
int directionsOf(char p, int dr[4], int dc[4]) {
    const bool king = p == 'B' || p == 'W';
    const int forward = (p == 'b' || p == 'B') ? -1 : 1;
    int n = 0;
    for (int r : {forward, -forward}) {
        // The second pass holds the backward steps, which only a king has.
        if (r == -forward && !king) break;
        for (int c : {-1, 1}) {
            dr[n] = r;
            dc[n] = c;
            ++n;
        }
    }
    return n;
}

// Reads the piece from the grid, so it must already stand on (r, c), crowned or not as it will be.
// Only the landing square is tested against the edge: when both ends of a jump are inside, the
// square between them is too.
bool canJumpFrom(Grid& g, int r, int c, bool black) {
    int dr[4], dc[4];
    const int n = directionsOf(g.at(r, c), dr, dc);
    for (int k = 0; k < n; ++k) {
        const int mr = r + dr[k], mc = c + dc[k], tr = r + 2 * dr[k], tc = c + 2 * dc[k];
        if (g.inside(tr, tc) && isMine(g.at(mr, mc), !black) && g.at(tr, tc) == '.') return true;
    }
    return false;
}

// Declared ahead because chains() and count() call each other. Counts the move sequences of
// exactly depth plies for the given side; depth must be at least 1, as the recursion ends on depth
// == 1.
uint64_t count(Grid& g, bool black, int depth);

// Every chain of jumps of the piece on (r, c); each complete chain counts as one move.
uint64_t chains(Grid& g, int r, int c, bool black, int depth) {
    uint64_t total = 0;
    int dr[4], dc[4];
    const int n = directionsOf(g.at(r, c), dr, dc);
    for (int k = 0; k < n; ++k) {
        const int mr = r + dr[k], mc = c + dc[k], tr = r + 2 * dr[k], tc = c + 2 * dc[k];
        if (!g.inside(tr, tc) || !isMine(g.at(mr, mc), !black) || g.at(tr, tc) != '.') continue;
        // Both are kept for the undo below; the taken piece may be a man or a king, and the mover
        // may be crowned on landing.
        const char piece = g.at(r, c), taken = g.at(mr, mc);
        const bool crowns = (piece == 'b' && tr == 1) || (piece == 'w' && tr == g.h);
        // The start square and the jumped square are emptied at once, so a later jump of the same
        // chain may land on either, and no piece can be taken twice.
        g.at(r, c) = '.';
        g.at(mr, mc) = '.';
        g.at(tr, tc) = crowns ? char(piece - 'a' + 'A') : piece;
        // A man crowned by this jump ends its move here, even if a king could jump on from the
        // square. Otherwise the same side goes on with depth unchanged, because the whole chain is
        // one ply.
        if (!crowns && canJumpFrom(g, tr, tc, black)) {
            total += chains(g, tr, tc, black, depth);
        } else {
            // The chain is complete, so the ply is used up: one leaf on the last ply, else
            // everything the other side can do from here.
            total += depth == 1 ? 1 : count(g, !black, depth - 1);
        }
        // Puts the grid back before the next direction is tried. The saved piece goes back, so a
        // man crowned on landing is a man again.
        g.at(tr, tc) = '.';
        g.at(mr, mc) = taken;
        g.at(r, c) = piece;
    }
    return total;
}

uint64_t count(Grid& g, bool black, int depth) {
    // Capturing is compulsory for the whole side: one piece that can jump rules out the plain
    // steps of all the others, so this must be known before any move is counted.
    bool anyJump = false;
    for (int r = 1; r <= g.h && !anyJump; ++r)
        for (int c = 1; c <= g.w && !anyJump; ++c)
            if (isMine(g.at(r, c), black) && canJumpFrom(g, r, c, black)) anyJump = true;
    uint64_t total = 0;
    for (int r = 1; r <= g.h; ++r) {
        for (int c = 1; c <= g.w; ++c) {
            if (!isMine(g.at(r, c), black)) continue;
            if (anyJump) {
                // A piece that has no jump adds 0 here, so it needs no test of its own.
                total += chains(g, r, c, black, depth);
                continue;
            }
            int dr[4], dc[4];
            const int n = directionsOf(g.at(r, c), dr, dc);
            for (int k = 0; k < n; ++k) {
                const int tr = r + dr[k], tc = c + dc[k];
                if (!g.inside(tr, tc) || g.at(tr, tc) != '.') continue;
                // On the last ply a step is counted without being made, since nothing is looked at
                // after it.
                if (depth == 1) {
                    ++total;
                    continue;
                }
                // Make, count and take back, as in chains(). A side without moves falls through
                // both loops and returns 0, so lines that end early add nothing to deeper counts.
                const char piece = g.at(r, c);
                const bool crowns = (piece == 'b' && tr == 1) || (piece == 'w' && tr == g.h);
                g.at(r, c) = '.';
                g.at(tr, tc) = crowns ? char(piece - 'a' + 'A') : piece;
                total += count(g, !black, depth - 1);
                g.at(tr, tc) = '.';
                g.at(r, c) = piece;
            }
        }
    }
    return total;
}

// Copies the program's current board into a grid. The side to move is not part of the grid;
// callers pass it to count() themselves.
Grid gridFromBoard() {
    Grid g{settings.width, settings.height, {}};
    // Everything starts as '#', so the border and any square whose value is not named in the
    // switch stay closed to moves.
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 12; ++c) g.cell[r][c] = '#';
    for (int r = 1; r <= g.h; ++r) {
        for (int c = 1; c <= g.w; ++c) {
            switch (gamePosition.board[sq(r, c)]) {
                case EMPTY:
                    g.at(r, c) = '.';
                    break;
                case BLACK_MAN:
                    g.at(r, c) = 'b';
                    break;
                case BLACK_KING:
                    g.at(r, c) = 'B';
                    break;
                case WHITE_MAN:
                    g.at(r, c) = 'w';
                    break;
                case WHITE_KING:
                    g.at(r, c) = 'W';
                    break;
                default:
                    break;
            }
        }
    }
    return g;
}

uint64_t gamePerft(int16_t depth) {
    return perft(gamePosition, depth);
}

}  // namespace

TEST(Perft, StandardStart) {
    setUp(8, 8);
    // Builds the root list before the walks, so that the check at the end can tell whether they
    // disturbed it.
    generateRootMoves(gamePosition, gameLists);
    // Indexed by depth; depth 0 counts the start position itself as 1.
    const uint64_t want[] = {1, 7, 49, 302, 1469, 7361, 36768, 179740, 845931};
    // The walk's build for every processor too, where it has another for this one.
    for (bool plain : {false, true}) {
        usePlainBuilds(plain);
        for (int16_t d = 0; d <= 8; ++d)
            EXPECT_EQ(gamePerft(d), want[d]) << "depth " << d << " plain " << plain;
    }
    // The last pass left the switch on, and it would otherwise stay on after this test.
    usePlainBuilds(false);
    // The position is left as found, its own list still in the root window.
    EXPECT_EQ(gamePosition.sideToMove, BLACK);
    EXPECT_EQ(gameLists.moveWindowBase, 0);
    EXPECT_EQ(listInNumbers(), "9-14 9-13 10-15 10-14 11-16 11-15 12-16");
    // Men on 1 to 12 and 21 to 32 with 13 to 20 empty is the untouched start position, so the walk
    // must have taken back each move it made on the board.
    for (int n = 1; n <= 32; ++n)
        EXPECT_EQ(gamePosition.board[geometry.numberedSquare[n]], n <= 12   ? BLACK_MAN
                                                                  : n >= 21 ? WHITE_MAN
                                                                            : EMPTY);
}

TEST(Perft, AgreesWithPlainEnumeratorOnOtherBoards) {
    struct Case {
        int16_t w, h, men, corner;
        int16_t depth;
    } cases[] = {
        {4, 4, 2, 0, 9},  {5, 5, 3, 1, 8},  {6, 6, 6, 0, 7},    {7, 6, 7, 1, 7},  {4, 10, 6, 0, 7},
        {10, 4, 5, 1, 7}, {9, 9, 14, 0, 5}, {10, 10, 20, 0, 5}, {8, 8, 12, 1, 7}, {6, 8, 9, 1, 6},
    };
    for (const auto& c : cases) {
        setUp(c.w, c.h, c.men, c.corner);
        // One grid serves every depth, because count() leaves it as it found it. Depth starts at
        // 1, the least that count() accepts.
        Grid g = gridFromBoard();
        for (int16_t d = 1; d <= c.depth; ++d) {
            ASSERT_EQ(gamePerft(d), count(g, true, d))
                << c.w << "x" << c.h << " corner " << c.corner << " depth " << d;
        }
    }
}

TEST(Perft, KingsAndLongChains) {
    // Kings of both colours among men on a general board and on the standard one, where
    // chains branch and double back.
    for (int16_t corner : {0, 1}) {
        setUp(8, 8, 12, corner);
        clearPieces();
        const int black[] = {1, 3, 6, 9, 14, 17, 19, 27};
        const int white[] = {10, 11, 15, 18, 22, 23, 24, 31};
        for (int n : black) gamePosition.board[geometry.numberedSquare[n]] = BLACK_MAN;
        for (int n : white) gamePosition.board[geometry.numberedSquare[n]] = WHITE_MAN;
        // These two replace men placed just above. Square 6 changes sides, so Black has six men
        // and a king, White eight men and a king.
        gamePosition.board[geometry.numberedSquare[27]] = BLACK_KING;
        gamePosition.board[geometry.numberedSquare[6]] = WHITE_KING;
        for (int16_t side : {BLACK, WHITE}) {
            gamePosition.sideToMove = side;
            Grid g = gridFromBoard();
            for (int16_t d = 1; d <= 6; ++d)
                ASSERT_EQ(gamePerft(d), count(g, side == BLACK, d))
                    << "corner " << corner << " side " << side;
        }
    }
}

TEST(Perft, ChainsOnTheLastPly) {
    // Black moves up (towards row 1). A man crowned by a jump stops, though as a king it
    // could jump on; a man's chain branches twice after its first jump, or branches and
    // goes on jumping along both ways.
    struct Case {
        const char* what;
        // Pairs of row and column as in Grid, not square numbers.
        std::initializer_list<std::pair<int, int>> black, white;
        // Moves at depth 1, worked out by hand. In the second case 7,4 goes over 6,3 and 4,3 to
        // 3,4, or over 6,5 to 5,6 and from there over 4,5 or 4,7: three chains.
        uint64_t moves;
    } cases[] = {
        {"crowned by a jump", {{3, 2}}, {{2, 3}, {2, 5}}, 1},
        {"branching chains", {{7, 4}}, {{6, 3}, {6, 5}, {4, 3}, {4, 5}, {4, 7}}, 3},
        {"a chain that branches and jumps on both ways",
         {{7, 4}},
         {{6, 5}, {4, 5}, {4, 7}, {2, 3}, {2, 7}},
         2},
    };
    for (const auto& c : cases) {
        setUp(8, 8);
        clearPieces();
        for (auto [r, col] : c.black) gamePosition.board[sq(r, col)] = BLACK_MAN;
        for (auto [r, col] : c.white) gamePosition.board[sq(r, col)] = WHITE_MAN;
        gamePosition.sideToMove = BLACK;
        // Depth 1 is held against the hand count, so an error shared with the enumerator would
        // still show; the deeper counts rely on the enumerator.
        EXPECT_EQ(gamePerft(1), c.moves) << c.what;
        Grid g = gridFromBoard();
        for (int16_t d = 2; d <= 5; ++d)
            EXPECT_EQ(gamePerft(d), count(g, true, d)) << c.what << " depth " << d;
    }
}

TEST(Perft, TableGivesTheSameCountsAtEveryDepth) {
    struct Case {
        int16_t w, h, men, corner, depth;
    } cases[] = {{8, 8, 12, 0, 9}, {8, 8, 12, 1, 8}, {5, 9, 6, 0, 8}, {10, 10, 20, 1, 6}};
    for (const auto& c : cases) {
        setUp(c.w, c.h, c.men, c.corner);
        // Indexed by depth, with one more slot than the greatest depth because depth 0 has an
        // entry too.
        uint64_t plain[MAX_PERFT_DEPTH + 1], tabled[MAX_PERFT_DEPTH + 1];
        perftAllDepths(gamePosition, c.depth, plain);
        setPerftTable(1);
        perftAllDepths(gamePosition, c.depth, tabled);
        // Takes the table away again, so the single-depth perft below and the next case's plain
        // counts run without it.
        setPerftTable(0);
        for (int d = 1; d <= c.depth; ++d)
            EXPECT_EQ(tabled[d], plain[d]) << c.w << "x" << c.h << " corner " << c.corner << " depth " << d;
        EXPECT_EQ(perft(gamePosition, c.depth), plain[c.depth]);
    }
}

TEST(Perft, ThreadsAndTheSharedTableGiveTheSameCounts) {
    // Boards with many positions below the split and one (4x4) with fewer than the threads;
    // a 1 MB table so that the threads fight over its slots.
    struct Case {
        int16_t w, h, men, corner, depth;
    } cases[] = {{8, 8, 12, 0, 9}, {10, 10, 20, 1, 6}, {4, 4, 2, 0, 9}, {8, 8, 12, 1, 2}, {6, 7, 7, 1, 1}};
    for (const auto& c : cases) {
        setUp(c.w, c.h, c.men, c.corner);
        uint64_t plain[MAX_PERFT_DEPTH + 1];
        perftAllDepths(gamePosition, c.depth, plain);
        // With 0 the threads run without a table, so a difference in the split can be told from
        // one in the shared table.
        for (uint32_t megabytes : {0u, 1u}) {
            for (int threads : {2, 3, 8}) {
                ASSERT_TRUE(setPerftTable(megabytes, threads));
                uint64_t counts[MAX_PERFT_DEPTH + 1];
                std::vector<PerftFirstMove> firstMoves;
                perftAllDepths(gamePosition, c.depth, counts, threads, &firstMoves);
                setPerftTable(0);
                for (int d = 0; d <= c.depth; ++d)
                    ASSERT_EQ(counts[d], plain[d]) << c.w << "x" << c.h << " " << megabytes << " MB, "
                                                   << threads << " threads, depth " << d;
                // One entry a first move, and the counts under them add up to the total.
                ASSERT_EQ(firstMoves.size(), plain[1]);
                // In the case of depth 1 the total equals the number of entries.
                uint64_t sum = 0;
                for (const PerftFirstMove& m : firstMoves) sum += m.count;
                EXPECT_EQ(sum, plain[c.depth]);
            }
        }
    }
}

TEST(Perft, DivideCountsEachFirstMoveFromThePositionItLeaves) {
    // Two men whose jumps branch into chains that crown them: each first move's
    // count is the plain enumerator's count from the position it leaves.
    setUp(8, 8);
    clearPieces();
    // 14 can take 18 and then 26 or 27; 15 can take 18 and then 26, or 19 and then 27. That makes
    // four first moves.
    for (int n : {14, 15}) gamePosition.board[geometry.numberedSquare[n]] = BLACK_MAN;
    for (int n : {18, 19, 26, 27}) gamePosition.board[geometry.numberedSquare[n]] = WHITE_MAN;
    gamePosition.sideToMove = BLACK;
    uint64_t counts[MAX_PERFT_DEPTH + 1];
    std::vector<PerftFirstMove> firstMoves;
    perftAllDepths(gamePosition, 3, counts, 1, &firstMoves);
    // The position after each first move, written out by hand: 14x23x30 takes 18 and 26, leaving
    // White 19 and 27 and a new king on 30. The entries stand in the order in which perft must
    // report the moves.
    struct After {
        const char* move;
        std::initializer_list<int> black, blackKings, white;
    } after[] = {
        {"14x23x30", {15}, {30}, {19, 27}},
        {"14x23x32", {15}, {32}, {19, 26}},
        {"15x22x31", {14}, {31}, {19, 27}},
        {"15x24x31", {14}, {31}, {18, 26}},
    };
    ASSERT_EQ(firstMoves.size(), std::size(after));
    for (size_t i = 0; i < std::size(after); ++i) {
        const After& a = after[i];
        EXPECT_EQ(firstMoves[i].move, a.move);
        setUp(8, 8);
        clearPieces();
        for (int n : a.black) gamePosition.board[geometry.numberedSquare[n]] = BLACK_MAN;
        for (int n : a.blackKings) gamePosition.board[geometry.numberedSquare[n]] = BLACK_KING;
        for (int n : a.white) gamePosition.board[geometry.numberedSquare[n]] = WHITE_MAN;
        gamePosition.sideToMove = WHITE;
        Grid g = gridFromBoard();
        // The first move used one of the three plies, so two remain, with White to move.
        EXPECT_EQ(firstMoves[i].count, count(g, false, 2)) << a.move;
    }
}

TEST(Perft, FullBoardHasNoMoves) {
    // 25 men a side fill all 50 playable squares of a 10x10 board, so neither a step nor a jump
    // has a square to land on.
    setUp(10, 10, 25);
    EXPECT_EQ(gamePerft(3), 0u);
}
