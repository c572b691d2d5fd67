// Rendering only the part a frame changed: which rows and columns changed, and that
// rendering just those over the old picture gives the new picture.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "pc/render.h"
#include "pc/video.h"

namespace {

// Changes a few bytes of a filled video state and checks the rectangle reported as different, then
// repaints that rectangle over the old picture. The table gives a mode, a change and the expected
// rectangle; one loop runs each case on a fresh adapter. The rows found are passed on to the
// column search, and both ranges to the partial renderers, whose pictures must equal a full
// render.
struct Case {
    const char* name;
    uint8_t mode;
    uint16_t displayStart;
    std::function<void(pc::VideoState&)> change;
    bool changed;
    int first, end;
    // Pixel columns in steps of eight, right exclusive: byte 7 of a line gives 56 to 64.
    int left, right;
};

TEST(ChangedRows, FindsThePartAndRenderingItGivesTheNewPicture) {
    const Case cases[] = {
        {"nothing", 16, 0, [](pc::VideoState&) {}, false, 0, 0, 0, 0},
        {"one byte of one plane", 16, 0, [](pc::VideoState& s) { s.planes[2][100 * 80 + 7] = 0x81; }, true,
         100, 101, 56, 64},
        {"two rows far apart", 16, 0,
         [](pc::VideoState& s) {
             s.planes[0][5 * 80] = 1;
             s.planes[3][200 * 80 + 79] = 0x80;
         },
         true, 5, 201, 0, 640},
        {"a square: columns of different planes and rows", 16, 0,
         [](pc::VideoState& s) {
             s.planes[0][60 * 80 + 20] ^= 0x10;
             s.planes[3][61 * 80 + 24] ^= 0x01;
             // Bytes 20 to 24 bound the change: 20 * 8 = 160 and 25 * 8 = 200. This one lies
             // between them and only extends the rows.
             s.planes[1][70 * 80 + 22] ^= 0xFF;
         },
         true, 60, 71, 160, 200},
        {"display start moved down", 16, 800, [](pc::VideoState& s) { s.planes[1][800 + 30 * 80] = 0xFF; },
         true, 30, 31, 0, 8},
        {"memory not shown", 16, 0, [](pc::VideoState& s) { s.planes[0][350 * 80 + 3] = 0xFF; }, false, 0, 0,
         0, 0},
        {"a row across the end of memory", 16, 65536 - 40, [](pc::VideoState& s) { s.planes[0][10] = 0xFF; },
         true, 0, 1, 400, 408},
        {"palette", 16, 0, [](pc::VideoState& s) { s.palette[3] ^= 0x3F; }, true, 0, 350, 0, 640},
        {"CGA odd row", 6, 0, [](pc::VideoState& s) { s.b800[8192 + 80 * 5 + 2] = 0xF0; }, true, 11, 12, 16,
         24},
        {"CGA even row", 6, 0, [](pc::VideoState& s) { s.b800[80 * 99] = 0x0F; }, true, 198, 199, 0, 8},
        {"text cell's attribute", 3, 0, [](pc::VideoState& s) { s.b800[160 * 3 + 7] = 0x1E; }, true, 48, 64,
         24, 32},
        {"text character", 3, 0, [](pc::VideoState& s) { s.b800[160 * 24] = 'A'; }, true, 384, 400, 0, 8},
        {"text cells in two rows", 3, 0,
         [](pc::VideoState& s) {
             // This cell sets the top, 2 * 16, and the right edge, 71 * 8; the next sets the
             // bottom, 10 * 16, and the left edge, 5 * 8.
             s.b800[160 * 2 + 2 * 70] = 'B';
             s.b800[160 * 9 + 2 * 5 + 1] = 0x4F;
         },
         true, 32, 160, 40, 568},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pc::VideoAdapter adapter;
        adapter.setMode(c.mode);
        pc::VideoState& s = adapter.state;
        s.displayStart = c.displayStart;
        for (int i = 0; i < 4000; ++i) {  // something on the screen to change
            s.planes[i % 4][uint16_t(c.displayStart + i * 7)] = uint8_t(i * 37);
            s.b800[i * 5 % sizeof s.b800] = uint8_t(i * 11);
        }
        auto before = std::make_unique<pc::VideoState>(s);
        auto after = std::make_unique<pc::VideoState>(s);
        c.change(*after);
        int first = -1, end = -1;
        EXPECT_EQ(pc::changedRows(*before, *after, first, end), c.changed);
        if (!c.changed) continue;
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(end, c.end);
        int left = -1, right = -1;
        pc::changedColumns(*before, *after, first, end, left, right);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
        pc::Image rows, part, whole;
        pc::renderNative(*before, rows);
        // Copied before renderRows draws into rows, so both partial renders start from the old
        // picture.
        part = rows;
        pc::renderRows(*after, first, end, rows);
        pc::renderPart(*after, first, end, left, right, part);
        pc::renderNative(*after, whole);
        EXPECT_EQ(rows.pixels, whole.pixels);
        EXPECT_EQ(part.pixels, whole.pixels);
    }
}

}  // namespace
