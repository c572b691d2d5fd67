/*
 * Recovers characters and colours from the video state, cell by cell. In mode 3 they come straight
 * from text memory; in other modes the cell's pixels are gathered into a bitmap and looked up
 * among the font's glyphs. The bitmap built from the screen must have the same layout as the
 * font's, one byte per row, or no lookup would match.
 */
#include "host/readback.h"

#include <iconv.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "pc/font.h"
#include "pc/render.h"

namespace host {
namespace {

// Glyph bitmap -> code, printable ASCII first so that look-alikes read as letters.
const std::unordered_map<std::string, char>& glyphTable(int height) {
    // One table for height 8 and one for the other height, each filled on first use and kept for
    // later calls.
    static std::unordered_map<std::string, char> tables[2];
    std::unordered_map<std::string, char>& t = tables[height == 8 ? 0 : 1];
    if (t.empty()) {
        auto add = [&](int c) {
            const uint8_t* g = pc::font::glyph(height, uint8_t(c));
            std::string key(reinterpret_cast<const char*>(g), size_t(height));
            // Blank glyphs are left out. emplace keeps the first code for a bitmap, so the second
            // pass cannot replace a printable one.
            if (key.find_first_not_of('\0') != std::string::npos) t.emplace(key, char(c));
        };
        for (int c = 33; c < 127; ++c) add(c);
        for (int c = 1; c < 256; ++c) add(c);
    }
    return t;
}

struct CellScan {
    int colour = -1;  // -1 nothing lit, -2 more than one colour
    std::string rows;
};

CellScan scanCell(const pc::VideoState& s, int column, int row) {
    CellScan scan;
    const int h = s.charHeight();
    scan.rows.assign(size_t(h), '\0');
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < 8; ++x) {
            int c = pc::pixelColour(s, column * 8 + x, row * h + y);
            if (c <= 0) continue;
            // Once the colour is -2 it stays so, since c is above 0 here and always differs from
            // it.
            if (scan.colour == -1)
                scan.colour = c;
            else if (scan.colour != c)
                scan.colour = -2;
            // The leftmost pixel is the top bit: x = 0 sets 0x80, x = 7 sets 0x01.
            scan.rows[size_t(y)] = char(scan.rows[size_t(y)] | (0x80 >> x));
        }
    }
    return scan;
}

}  // namespace

char cellCharacter(const pc::VideoState& s, int column, int row) {
    if (column < 0 || column >= 80 || row < 0 || row >= 25) return ' ';
    if (s.mode == 3) {
        // A cell is two bytes, character then attribute: column 2 of row 1 has its character at
        // (80 + 2) * 2 = 164 and its attribute at 165.
        char c = char(s.b800[(row * 80 + column) * 2]);
        return c == 0 ? ' ' : c;
    }
    CellScan scan = scanCell(s, column, row);
    if (scan.colour == -1) return ' ';
    if (scan.colour == -2) return '#';
    const auto& table = glyphTable(s.charHeight());
    auto it = table.find(scan.rows);
    return it == table.end() ? '#' : it->second;
}

int cellColourOf(const pc::VideoState& s, int column, int row) {
    if (column < 0 || column >= 80 || row < 0 || row >= 25) return -1;
    if (s.mode == 3) return s.b800[(row * 80 + column) * 2 + 1];
    return scanCell(s, column, row).colour;
}

std::string screenText(const pc::VideoState& s) {
    std::string text;
    text.reserve(81 * 25);
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < 80; ++column) text += cellCharacter(s, column, row);
        text += '\n';
    }
    return text;
}

std::string cp437ToUtf8(const std::string& text) {
    iconv_t cd = iconv_open("UTF-8", "CP437");
    if (cd == iconv_t(-1)) return text;
    // A code page 437 character takes at most three bytes in UTF-8; the unused end is cut off
    // after the conversion.
    std::string out(text.size() * 3 + 1, '\0');
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size(), outLeft = out.size();
    char* to = out.data();
    const size_t done = iconv(cd, &in, &inLeft, &to, &outLeft);
    iconv_close(cd);
    if (done == size_t(-1)) return text;
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace host
