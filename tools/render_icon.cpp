// Renders the application icon from the game's own king picture, as the VGA screen shows it.
// Usage: zuvik-icon OUT.png SIZE
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "host/headless/session.h"
#include "rules/board.h"
#include "screen/draw.h"
#include "screen/video.h"

namespace {

constexpr int CELL_W = 56, CELL_H = 41;  // a game cell on EGA/VGA
constexpr int BASE = 64;                 // icon size before scaling

bool writePng(const char* path, const std::vector<uint32_t>& argb, int size) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row(size_t(size) * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            uint32_t p = argb[size_t(y) * size + x];
            row[x * 4 + 0] = uint8_t(p >> 16);
            row[x * 4 + 1] = uint8_t(p >> 8);
            row[x * 4 + 2] = uint8_t(p);
            row[x * 4 + 3] = uint8_t(p >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUT.png SIZE\n", argv[0]);
        return 2;
    }
    int size = std::atoi(argv[2]);
    if (size < BASE || size % BASE != 0) {
        std::fprintf(stderr, "%s: SIZE must be a multiple of %d\n", argv[0], BASE);
        return 2;
    }
    host::Session s;
    s.run([] {
        screen::videoType = screen::VGA;
        screen::initGraphics();
        screen::prepareSprites(0);
        screen::loadPalette();
        screen::drawCell(1, 1, rules::BLACK_KING);
        screen::drawCell(2, 1, rules::EMPTY);
    });
    const int x0 = 8, y0 = 2;  // the first cell starts at byte 1, line 2
    // The board square behind the piece becomes transparent: flood it in from the cell's edge.
    std::vector<int> state(CELL_W * CELL_H, 0);  // 0 piece, 1 background
    std::vector<int> stack;
    auto background = [&](int x, int y) {
        return s.pixel(x0 + x, y0 + y) == s.pixel(x0 + CELL_W + x, y0 + y);
    };
    for (int x = 0; x < CELL_W; ++x) stack.insert(stack.end(), {x, 0, x, CELL_H - 1});
    for (int y = 0; y < CELL_H; ++y) stack.insert(stack.end(), {0, y, CELL_W - 1, y});
    while (!stack.empty()) {
        int y = stack.back();
        stack.pop_back();
        int x = stack.back();
        stack.pop_back();
        if (x < 0 || y < 0 || x >= CELL_W || y >= CELL_H || state[y * CELL_W + x] || !background(x, y))
            continue;
        state[y * CELL_W + x] = 1;
        stack.insert(stack.end(), {x + 1, y, x - 1, y, x, y + 1, x, y - 1});
    }
    // The flood also takes the black outline where the dither is black: put a one-pixel rim back.
    auto opaque = [&](int x, int y) {
        if (state[y * CELL_W + x] == 0) return true;
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            int nx = x + dx, ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < CELL_W && ny < CELL_H && state[ny * CELL_W + nx] == 0) return true;
        }
        return false;
    };
    // Lines are taller than they are wide on the monitor: 41 lines show as high as 56 pixels.
    const int shownH = CELL_W;
    std::vector<uint32_t> icon(size_t(size) * size, 0);
    int scale = size / BASE;
    int left = (BASE - CELL_W) / 2, top = (BASE - shownH) / 2;
    for (int y = 0; y < shownH; ++y) {
        int line = y * CELL_H / shownH;
        for (int x = 0; x < CELL_W; ++x) {
            uint32_t argb = opaque(x, line) ? 0xFF000000u | s.rgb(x0 + x, y0 + line) : 0;
            for (int sy = 0; sy < scale; ++sy)
                for (int sx = 0; sx < scale; ++sx)
                    icon[size_t((top + y) * scale + sy) * size + (left + x) * scale + sx] = argb;
        }
    }
    if (!writePng(argv[1], icon, size)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
