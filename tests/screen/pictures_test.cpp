// The generated picture tables: sizes, layout and the colour numbers each picture uses.
#include "screen/pictures.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>

namespace {

using namespace screen;

// Colour number of a pixel of a planar picture of w bytes by h lines.
int planarPixel(const uint8_t* picture, int w, int h, int x, int y) {
    int colour = 0;
    for (int p = 0; p < 4; ++p)
        if (picture[(p * h + y) * w + x / 8] & (0x80 >> (x % 8))) colour |= 1 << p;
    return colour;
}

bool monoPixel(const uint8_t* picture, int w, int x, int y) {
    return picture[y * w + x / 8] & (0x80 >> (x % 8));
}

int egaGame(int index, int x, int y) {
    return planarPixel(egaGamePicture(int16_t(index)), 7, 41, x, y);
}

TEST(EgaGamePictures, EmptySquareIsTheChessboardDither) {
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 56; ++x) ASSERT_EQ(egaGame(0, x, y), ((x + y) & 1) ? 8 : 0) << x << "," << y;
}

struct PieceCase {
    int index;
    int face;
    int rim;
    bool king;
};
std::ostream& operator<<(std::ostream& out, const PieceCase& c) {
    return out << "picture " << c.index;
}

class EgaPiece : public ::testing::TestWithParam<PieceCase> {};

TEST_P(EgaPiece, IsACentredDiscInItsColoursOnTheDither) {
    const PieceCase pc = GetParam();
    int left = 56, right = -1, top = 41, bottom = -1;
    std::set<int> colours;
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 56; ++x) {
            const int c = egaGame(pc.index, x, y);
            const int dither = ((x + y) & 1) ? 8 : 0;
            colours.insert(c);
            // Anything that is not the background belongs to the piece (its shadow only darkens).
            if (c != dither && !(c == 0 && dither == 8)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
    EXPECT_NEAR(right - left + 1, 42, 2);
    EXPECT_NEAR((left + right) / 2.0, 27.5, 1.0);
    EXPECT_NEAR(bottom - top + 1, pc.king ? 31 : 25, 2);
    EXPECT_NEAR((top + bottom) / 2.0, 20.0, 1.5);
    // The face colour fills the middle of the upper face; the rim colour shows below it.
    EXPECT_EQ(egaGame(pc.index, 14, top + 8), pc.face);
    EXPECT_EQ(egaGame(pc.index, 28, bottom - 3), pc.rim);
    // Face, rim, black outline, the grey of the dither and white highlights: nothing else.
    for (int c : colours) EXPECT_TRUE(c == pc.face || c == pc.rim || c == 0 || c == 8 || c == 15) << c;
    EXPECT_TRUE(colours.count(0) && colours.count(pc.face) && colours.count(pc.rim));
    // Cropping for big boards keeps pixels 4..51 and lines 3..36: the piece must lie within.
    EXPECT_GE(left, 4);
    EXPECT_LE(right, 51);
    EXPECT_GE(top, 3);
    EXPECT_LE(bottom, 36);
}

INSTANTIATE_TEST_SUITE_P(AllPieces, EgaPiece,
                         ::testing::Values(PieceCase{1, 11, 6, false}, PieceCase{2, 11, 6, true},
                                           PieceCase{3, 7, 8, false}, PieceCase{4, 7, 8, true}));

TEST(EgaGamePictures, CursorIsNestedFramesInSevenEightSevenFifteen) {
    const int colours[4] = {7, 8, 7, 15};
    for (int depth = 0; depth < 20; ++depth) {
        const int expected = colours[depth % 4];
        EXPECT_EQ(egaGame(5, depth, 20), expected) << depth;       // left side
        EXPECT_EQ(egaGame(5, 55 - depth, 20), expected) << depth;  // right side
        EXPECT_EQ(egaGame(5, 28, depth), expected) << depth;       // top side
        EXPECT_EQ(egaGame(5, 28, 40 - depth), expected) << depth;  // bottom side
    }
}

TEST(CgaGamePictures, BlackIsStippledWhiteIsSolidBlankIsEmpty) {
    const uint8_t* blank = cgaGamePicture(4);
    for (int i = 0; i < CGA_GAME_SIZE; ++i) ASSERT_EQ(blank[i], 0);
    // The middle of a face, away from the ring: black alternates pixel by pixel, white is lit.
    for (int index : {0, 2}) {
        const uint8_t* man = cgaGamePicture(int16_t(index));
        const int y = 7;
        int lit = 0;
        for (int x = 12; x < 18; ++x) lit += monoPixel(man, 7, x, y);
        EXPECT_EQ(lit, index == 0 ? 3 : 6) << index;
        EXPECT_FALSE(monoPixel(man, 7, 2, y)) << "outside the disc";
    }
    // Kings are taller than men: two discs stacked, still within the 19 lines kept by cropping.
    for (int index : {1, 3}) {
        const uint8_t* king = cgaGamePicture(int16_t(index));
        const uint8_t* man = cgaGamePicture(int16_t(index - 1));
        auto litRows = [](const uint8_t* p, int& first, int& last) {
            first = 99, last = -1;
            for (int y = 0; y < 23; ++y)
                for (int x = 0; x < 56; ++x)
                    if (monoPixel(p, 7, x, y)) first = std::min(first, y), last = std::max(last, y);
        };
        int kingTop, kingBottom, manTop, manBottom;
        litRows(king, kingTop, kingBottom);
        litRows(man, manTop, manBottom);
        EXPECT_GT(kingBottom - kingTop, manBottom - manTop + 2);
        EXPECT_GE(kingTop, 2);
        EXPECT_LE(kingBottom, 20);
    }
}

TEST(TitleTiles, EgaFramesAroundTheirCentreColour) {
    const int centres[3] = {8, 7, 15};
    for (int i = 0; i < 3; ++i) {
        const uint8_t* tile = egaTitleTile(int16_t(i));
        EXPECT_EQ(planarPixel(tile, 3, 18, 0, 9), 8);
        EXPECT_EQ(planarPixel(tile, 3, 18, 1, 9), 7);
        EXPECT_EQ(planarPixel(tile, 3, 18, 2, 9), 15);
        EXPECT_EQ(planarPixel(tile, 3, 18, 12, 9), centres[i]);
    }
}

TEST(TitleTiles, CgaStripesSolidAndHollowBlocks) {
    const uint8_t* stripes = cgaTitleTile(0);
    EXPECT_TRUE(monoPixel(stripes, 3, 0, 1));
    EXPECT_FALSE(monoPixel(stripes, 3, 1, 1));
    EXPECT_TRUE(monoPixel(cgaTitleTile(1), 3, 10, 4));   // solid inside
    EXPECT_FALSE(monoPixel(cgaTitleTile(2), 3, 10, 4));  // hollow inside
    for (int i : {1, 2}) {
        EXPECT_TRUE(monoPixel(cgaTitleTile(int16_t(i)), 3, 0, 0));
        EXPECT_TRUE(monoPixel(cgaTitleTile(int16_t(i)), 3, 23, 9)) << "shadow corner";
        EXPECT_FALSE(monoPixel(cgaTitleTile(int16_t(i)), 3, 23, 0)) << "no shadow above it";
    }
}

}  // namespace
