// The title border tiles for both adapter kinds.
#include "screen/picture_canvas.h"
#include "screen/pictures.h"

namespace screen {

namespace {

// Nested square frames in grey, light grey and white around a centre of one of them.
void paintEgaTile(Canvas& c, int16_t index) {
    static constexpr uint8_t FRAMES[3] = {8, 7, 15};
    static constexpr uint8_t CENTRES[3] = {8, 7, 15};
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const int depth = c.frameDepth(x, y);
            c.pixel[y][x] = depth < 3 ? FRAMES[depth] : CENTRES[index];
        }
}

// Vertical stripes with a short dash, a solid block with a shadow, a hollow block with a shadow.
void paintCgaTile(Canvas& c, int16_t index) {
    const int w = c.width, h = c.height;
    if (index == 0) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) c.pixel[y][x] = (x & 1) ? 0 : 1;
        for (int x = 8; x < 16; ++x) c.pixel[h / 2][x] = 1;
        return;
    }
    // The block leaves a dark gap, then the shadow, at the right and at the bottom.
    const int right = w - 3, bottom = h - 2;
    for (int y = 0; y < bottom; ++y)
        for (int x = 0; x < right; ++x) {
            const bool border = x < 2 || x >= right - 2 || y == 0 || y == bottom - 1;
            c.pixel[y][x] = (index == 1 || border) ? 1 : 0;
        }
    for (int y = 2; y < h; ++y)
        for (int x = right + 1; x < w; ++x) c.pixel[y][x] = 1;
    for (int x = 3; x < w; ++x) c.pixel[h - 1][x] = 1;
}

struct TitleTables {
    uint8_t ega[TITLE_TILES][EGA_TITLE_SIZE];
    uint8_t cga[TITLE_TILES][CGA_TITLE_SIZE];
    TitleTables() {
        for (int16_t i = 0; i < TITLE_TILES; ++i) {
            Canvas e(TITLE_TILE_BYTES * 8, EGA_TITLE_LINES);
            paintEgaTile(e, i);
            packPlanar(e, ega[i]);
            Canvas m(TITLE_TILE_BYTES * 8, CGA_TITLE_LINES);
            paintCgaTile(m, i);
            packMono(m, cga[i]);
        }
    }
};

const TitleTables& titleTables() {
    static const TitleTables tables;
    return tables;
}

}  // namespace

const uint8_t* egaTitleTile(int16_t index) {
    return titleTables().ega[index];
}
const uint8_t* cgaTitleTile(int16_t index) {
    return titleTables().cga[index];
}

}  // namespace screen
