// Every game picture on a real board, on each adapter and with the cropped cells of big
// boards; each sheet is also saved as a PNG in the temp directory for a look by eye.
#include <filesystem>
#include <ostream>
#include <string>

#include "screen/input.h"
#include "screen_fixture.h"

namespace {

using namespace screentest;

struct SheetCase {
    int16_t type, size, colourSet;
    const char* name;
};
std::ostream& operator<<(std::ostream& out, const SheetCase& c) {
    return out << c.name;
}

class PictureSheet : public ScreenTest, public ::testing::WithParamInterface<SheetCase> {};

// Row 4 of the board gets one of each piece on its playable squares, then the cursor.
TEST_P(PictureSheet, ShowsEachPieceWhereTheBoardHasIt) {
    const SheetCase c = GetParam();
    const int16_t pieces[] = {rules::BLACK_MAN, rules::BLACK_KING, rules::WHITE_MAN, rules::WHITE_KING};
    int16_t placed[4] = {};
    run([&] {
        gameScreen(c.type, c.size, c.size);
        screen::playOptions.colourSet = c.colourSet;
        int n = 0;
        for (int16_t column = 1; column <= c.size && n < 4; ++column) {
            const rules::Square s = rules::squareAt(column, 4);
            if (rules::gamePosition.board[s] == rules::OFF_BOARD) continue;
            rules::gamePosition.board[s] = pieces[n];
            placed[n++] = column;
        }
        screen::redrawBoard();
        screen::drawSquare(placed[3] + 1 <= c.size ? int16_t(placed[3] + 1) : 1, 5, screen::DRAW_CURSOR);
    });
    const bool cga = c.type == screen::CGA;
    const int w = screen::videoState.geometry.cellWidth * 8, h = screen::videoState.geometry.cellHeight;
    const int cropX = w == 48 ? 4 : 0, cropY = h == 34 ? 3 : h == 19 ? 2 : 0;
    for (int n = 0; n < 4; ++n) {
        ASSERT_GT(placed[n], 0);
        const bool king = (pieces[n] & 1) != 0;
        const bool black = pieces[n] < rules::WHITE_MAN;
        // A point on the left of the upper face, clear of the ring and the bevel.
        const int x = 8 + (placed[n] - 1) * w + 14 - cropX;
        const int y = 2 + 3 * h + (cga ? (king ? 4 : 7) : (king ? 14 : 17)) - cropY;
        if (cga && black) {
            EXPECT_NE(session.pixel(x, y), session.pixel(x + 1, y)) << c.name << " stippled";
        } else {
            EXPECT_EQ(session.pixel(x, y), cga ? 1 : black ? 11 : 7) << c.name << " piece " << pieces[n];
        }
    }
    const auto dir = std::filesystem::temp_directory_path() / "zuvik-pictures";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(session.screenshot((dir / (std::string(c.name) + ".png")).string()));
}

INSTANTIATE_TEST_SUITE_P(Sheets, PictureSheet,
                         ::testing::Values(SheetCase{screen::VGA, 8, 0, "vga-8"},
                                           SheetCase{screen::VGA, 8, 16, "vga-8-second-colours"},
                                           SheetCase{screen::EGA, 8, 0, "ega-8"},
                                           SheetCase{screen::CGA, 8, 0, "cga-8"},
                                           SheetCase{screen::VGA, 10, 0, "vga-10"},
                                           SheetCase{screen::CGA, 10, 0, "cga-10"}),
                         [](const ::testing::TestParamInfo<SheetCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

}  // namespace
