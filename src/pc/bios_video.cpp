/*
 * Changes the adapter's state in place to carry out int 10h calls. videoBiosCall picks the
 * function from AH, and teletype, also callable directly, handles control codes, draws at the
 * cursor and moves it on. At the bottom row the line feed scrolls the picture instead of moving
 * the cursor. Drawing and scrolling each have a branch for modes 3, 6 and 16, because each mode
 * lays out its memory differently.
 */
#include "pc/bios_video.h"

#include <cstring>

#include "pc/font.h"

namespace pc {
namespace {

constexpr int COLUMNS = 80, ROWS = 25;

// Draws nothing for a cell off the screen, which can happen because function 2 stores the cursor
// as given. The colour counts only in mode 16.
void drawGlyph(VideoAdapter& a, int row, int column, uint8_t c, uint8_t colour) {
    VideoState& s = a.state;
    if (row < 0 || row >= ROWS || column < 0 || column >= COLUMNS) return;
    if (s.mode == 3) {
        // Only the character byte changes; the cell keeps its attribute.
        s.b800[(row * COLUMNS + column) * 2] = c;
    } else if (s.mode == 6) {
        const uint8_t* g = font::glyphs8x8[c];
        for (int i = 0; i < 8; ++i) {
            int y = row * 8 + i;
            s.b800[(y & 1) * 8192 + 80 * (y >> 1) + column] = g[i];
        }
    } else if (s.mode == 16) {
        // The whole cell is written: lit pixels in the colour, the others colour 0.
        // Bit 7 of the colour combines the glyph by exclusive or, as the BIOS does.
        const uint8_t* g = font::glyphs8x14[c];
        for (int i = 0; i < 14; ++i) {
            int offset = (row * 14 + i) * 80 + column;
            for (int p = 0; p < 4; ++p) {
                uint8_t bits = (colour & (1 << p)) ? g[i] : 0;
                uint8_t& cell = s.planes[p][offset];
                cell = (colour & 0x80) ? uint8_t(cell ^ bits) : bits;
            }
        }
    }
}

void scrollUp(VideoAdapter& a) {
    VideoState& s = a.state;
    if (s.mode == 3) {
        // After a wrap the column is already 0, so the new row takes the attribute of the old
        // row's first cell.
        uint8_t attribute = s.b800[(s.cursorRow * COLUMNS + s.cursorColumn) * 2 + 1];
        std::memmove(s.b800, s.b800 + 160, 160 * (ROWS - 1));
        for (int i = 0; i < COLUMNS; ++i) {
            s.b800[160 * (ROWS - 1) + i * 2] = ' ';
            s.b800[160 * (ROWS - 1) + i * 2 + 1] = attribute;
        }
    } else if (s.mode == 6) {
        // A character row is eight lines, four in each bank, so each bank moves up by 4 * 80 = 320
        // of its 8000 bytes.
        for (int bank = 0; bank < 2; ++bank) {
            uint8_t* base = s.b800 + bank * 8192;
            std::memmove(base, base + 320, 8000 - 320);
            std::memset(base + 8000 - 320, 0, 320);
        }
    } else if (s.mode == 16) {
        for (int p = 0; p < 4; ++p) {
            std::memmove(s.planes[p], s.planes[p] + 14 * 80, 80 * 14 * (ROWS - 1));
            std::memset(s.planes[p] + 80 * 14 * (ROWS - 1), 0, 80 * 14);
        }
    }
}

void lineFeed(VideoAdapter& a) {
    if (a.state.cursorRow + 1 >= ROWS)
        scrollUp(a);
    else
        ++a.state.cursorRow;
}

}  // namespace

void teletype(VideoAdapter& a, uint8_t c, uint8_t colour) {
    VideoState& s = a.state;
    switch (c) {
        case 7:
            return;  // the bell is a control, not a glyph
        case 8:
            if (s.cursorColumn > 0) --s.cursorColumn;
            return;
        case 10:
            lineFeed(a);
            return;
        case 13:
            s.cursorColumn = 0;
            return;
        default:
            break;
    }
    drawGlyph(a, s.cursorRow, s.cursorColumn, c, colour);
    // The wrap comes at once: a character in the last cell of row 24 scrolls the screen without
    // waiting for the next one.
    if (++s.cursorColumn >= COLUMNS) {
        s.cursorColumn = 0;
        lineFeed(a);
    }
}

bool videoBiosCall(VideoAdapter& a, Registers& r) {
    switch (r.ah()) {
        case 0x00: {
            // Bit 7 is dropped, so 0x83 also sets mode 3. An unlisted mode leaves the state
            // untouched.
            uint8_t mode = r.al() & 0x7F;
            if (mode != 3 && mode != 6 && mode != 16) return false;
            a.setMode(mode);
            return true;
        }
        case 0x02:
            if (r.bh() == 0) {
                a.state.cursorRow = r.dh();
                a.state.cursorColumn = r.dl();
            }
            return false;
        case 0x03:
            r.dx = uint16_t(a.state.cursorRow << 8 | a.state.cursorColumn);
            return false;
        case 0x0E:
            teletype(a, r.al(), r.bl());
            return false;
        case 0x0F:
            // In mode 16 this gives 0x5010: 80 columns in AH, the mode in AL.
            r.ax = uint16_t(COLUMNS << 8 | a.state.mode);
            r.setBh(0);
            return false;
        case 0x10:
            if (r.al() == 0x00 && r.bl() < 16) a.state.palette[r.bl()] = r.bh() & 0x3F;
            if (r.al() == 0x07 && r.bl() < 16) r.setBh(a.state.palette[r.bl()]);  // BL stays
            return false;
        default:
            return false;
    }
}

}  // namespace pc
