// The two-colour game pictures: men and kings as discs with a rim line, stippled for
// Black and solid for White, and the blank picture.
#include <cmath>

#include "screen/picture_canvas.h"
#include "screen/pictures.h"

namespace screen {

namespace {

// Pixels are more than twice as tall as wide here, so the disc is flatter in lines.
constexpr double DISC_RX = 21.0;
constexpr double DISC_RY = 5.0;
constexpr double RIM_DEPTH = 3.0;
constexpr double CENTRE_X = 28.0;

double sq(double v) {
    return v * v;
}

bool onFace(double px, double py, double faceY) {
    return sq((px - CENTRE_X) / DISC_RX) + sq((py - faceY) / DISC_RY) <= 1.0;
}

bool insideDisc(double px, double py, double faceY) {
    const double dx = (px - CENTRE_X) / DISC_RX;
    const double bottomE = sq(dx) + sq((py - faceY - RIM_DEPTH) / DISC_RY);
    return onFace(px, py, faceY) ||
           (std::fabs(dx) <= 1.0 && py >= faceY && (py <= faceY + RIM_DEPTH || bottomE <= 1.0));
}

void paintDisc(Canvas& c, double faceY, bool solid, bool ring) {
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            if (!insideDisc(px, py, faceY)) continue;
            const bool edge = !insideDisc(px - 1, py, faceY) || !insideDisc(px + 1, py, faceY) ||
                              !insideDisc(px, py - 1, faceY) || !insideDisc(px, py + 1, faceY);
            const bool face = onFace(px, py, faceY);
            // The rim line: the lower edge of the face, where the side begins.
            const bool rimLine = !face && py > faceY && onFace(px, py - 1, faceY);
            const double ringE = sq((px - CENTRE_X) / (DISC_RX * 0.42)) + sq((py - faceY) / (DISC_RY * 0.5));
            const bool groove = ring && face && ringE >= 0.55 && ringE <= 1.0;
            bool lit;
            if (solid) {
                lit = !(rimLine || groove) || edge;
                // A solid disc needs a dark gap to stand apart from a disc below it.
                if (edge && py > faceY + RIM_DEPTH) lit = true;
            } else {
                lit = edge || rimLine || groove || ((x + y) & 1);
            }
            c.pixel[y][x] = lit ? 1 : 0;
        }
}

void clearDisc(Canvas& c, double faceY) {
    // An unlit outline around a solid upper disc, so the two discs of a king stay apart.
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            if (insideDisc(px, py, faceY)) continue;
            if (insideDisc(px, py - 1, faceY) || insideDisc(px + 1, py, faceY) ||
                insideDisc(px - 1, py, faceY))
                c.pixel[y][x] = 0;
        }
}

void paintPiece(Canvas& c, bool solid, bool king) {
    const double faceY = king ? 7.5 + RIM_DEPTH : 9.5;
    if (king) {
        paintDisc(c, faceY, solid, false);
        if (solid) clearDisc(c, faceY - RIM_DEPTH - 1.0);
        paintDisc(c, faceY - RIM_DEPTH - 1.0, solid, true);
    } else {
        paintDisc(c, faceY, solid, true);
    }
}

struct CgaGameTable {
    uint8_t bytes[CGA_GAME_PICTURES][CGA_GAME_SIZE];
    CgaGameTable() {
        for (int16_t i = 0; i < CGA_GAME_PICTURES; ++i) {
            Canvas c(GAME_PICTURE_BYTES * 8, CGA_GAME_LINES);
            if (i < 4) paintPiece(c, i >= 2, (i & 1) != 0);
            packMono(c, bytes[i]);
        }
    }
};

}  // namespace

const uint8_t* cgaGamePicture(int16_t index) {
    static const CgaGameTable table;
    return table.bytes[index];
}

}  // namespace screen
