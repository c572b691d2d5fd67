// The 16-colour game pictures: the dithered empty square, men and kings as flat round
// discs seen slightly from above, and the framed cursor.
#include <cmath>

#include "screen/picture_canvas.h"
#include "screen/pictures.h"

namespace screen {

namespace {

constexpr uint8_t BLACK_COLOUR = 0;
constexpr uint8_t GREY = 8;
constexpr uint8_t WHITE_COLOUR = 15;

struct PieceColours {
    uint8_t face;
    uint8_t rim;
};
constexpr PieceColours BLACK_SIDE{11, 6};
constexpr PieceColours WHITE_SIDE{7, 8};

// Disc geometry in pixels: 42 wide, the face 19 lines high, the rim 6 lines deep.
constexpr double DISC_RX = 21.0;
constexpr double DISC_RY = 9.5;
constexpr double RIM_DEPTH = 6.0;
constexpr double CENTRE_X = 28.0;

void paintDither(Canvas& c) {
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) c.pixel[y][x] = ((x + y) & 1) ? GREY : BLACK_COLOUR;
}

double sq(double v) {
    return v * v;
}

// Where a pixel centre lies relative to one disc whose face is centred on line faceY.
struct DiscHit {
    bool inside;
    bool onFace;
    double faceE;  // ellipse measure on the face, 1 on its edge
    double dx;     // -1 at the left edge, 1 at the right
};

DiscHit hitDisc(double px, double py, double faceY) {
    DiscHit h{};
    h.dx = (px - CENTRE_X) / DISC_RX;
    h.faceE = sq(h.dx) + sq((py - faceY) / DISC_RY);
    const double bottomE = sq(h.dx) + sq((py - faceY - RIM_DEPTH) / DISC_RY);
    h.onFace = h.faceE <= 1.0;
    const bool inRim = std::fabs(h.dx) <= 1.0 && py >= faceY && (py <= faceY + RIM_DEPTH || bottomE <= 1.0);
    h.inside = h.onFace || inRim;
    return h;
}

bool insideDisc(int x, int y, double faceY) {
    return hitDisc(x + 0.5, y + 0.5, faceY).inside;
}

// A soft shadow to the lower right: the grey dots of the background go dark there.
void paintShadow(Canvas& c, double faceY) {
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if (hitDisc(x + 0.5 - 3.0, y + 0.5 - 2.0, faceY).inside) c.pixel[y][x] = BLACK_COLOUR;
}

uint8_t mix(uint8_t base, uint8_t other, double amount, int x, int y) {
    return amount > ditherThreshold(x, y) ? other : base;
}

void paintDisc(Canvas& c, double faceY, PieceColours col, bool ring) {
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const DiscHit h = hitDisc(x + 0.5, y + 0.5, faceY);
            if (!h.inside) continue;
            const bool edge = !insideDisc(x - 1, y, faceY) || !insideDisc(x + 1, y, faceY) ||
                              !insideDisc(x, y - 1, faceY) || !insideDisc(x, y + 1, faceY);
            if (edge) {
                c.pixel[y][x] = BLACK_COLOUR;
                continue;
            }
            const double py = y + 0.5;
            if (!h.onFace) {
                // The rim, a short cylinder lit from the left: lighter left, darker right.
                const bool lip = py > faceY && hitDisc(x + 0.5, py - 1.0, faceY).onFace;
                if (lip) {
                    c.pixel[y][x] = BLACK_COLOUR;
                    continue;
                }
                // Bands across the rim: half-lit, plain, half-shaded, shaded.
                const bool checker = ((x + y) & 1) != 0;
                uint8_t colour = col.rim;
                if (h.dx < -0.72)
                    colour = checker ? col.face : col.rim;
                else if (h.dx > 0.78)
                    colour = (checker || (y & 1)) ? BLACK_COLOUR : col.rim;
                else if (h.dx > 0.42)
                    colour = checker ? BLACK_COLOUR : col.rim;
                c.pixel[y][x] = colour;
                continue;
            }
            // The face: a groove ring in the rim colour, a bright bevel along the upper
            // left edge and a darker one along the lower right.
            const double fy = (py - faceY) / DISC_RY;
            const double px = x + 0.5;
            const bool inOuterRing = sq((px - CENTRE_X) / 9.5) + sq((py - faceY) / 4.6) <= 1.0;
            const bool inInnerRing = sq((px - CENTRE_X) / 7.4) + sq((py - faceY) / 3.0) <= 1.0;
            uint8_t colour = col.face;
            const double slope = (h.dx + fy) / std::sqrt(2.0);  // -1 upper left .. 1 lower right
            if (ring && inOuterRing && !inInnerRing) {
                colour = col.rim;
            } else if (h.faceE > 0.6) {
                const bool checker = ((x + y) & 1) != 0;
                if (slope < -0.62 && h.faceE > 0.72)
                    colour = WHITE_COLOUR;
                else if (slope < -0.3)
                    colour = checker ? WHITE_COLOUR : colour;
                else if (slope > 0.55 && h.faceE > 0.7)
                    colour = checker ? col.rim : colour;
            } else if (ring && inInnerRing && slope > 0.25) {
                // The groove's far wall catches the light.
                colour = mix(colour, WHITE_COLOUR, 0.3, x, y);
            }
            c.pixel[y][x] = colour;
        }
}

void paintPiece(Canvas& c, PieceColours col, bool king) {
    paintDither(c);
    // Men centred in the 41 lines; a king's upper disc rests on the lower one's face.
    const double faceY = king ? 20.5 : 17.5;
    paintShadow(c, faceY);
    if (king) {
        paintDisc(c, faceY, col, false);
        paintDisc(c, faceY - RIM_DEPTH, col, true);
    } else {
        paintDisc(c, faceY, col, true);
    }
}

void paintCursor(Canvas& c) {
    static constexpr uint8_t FRAME_COLOURS[4] = {7, 8, 7, 15};
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) c.pixel[y][x] = FRAME_COLOURS[c.frameDepth(x, y) % 4];
}

struct EgaGameTable {
    uint8_t bytes[EGA_GAME_PICTURES][EGA_GAME_SIZE];
    EgaGameTable() {
        for (int16_t i = 0; i < EGA_GAME_PICTURES; ++i) {
            Canvas c(GAME_PICTURE_BYTES * 8, EGA_GAME_LINES);
            switch (i) {
                case 0:
                    paintDither(c);
                    break;
                case 1:
                    paintPiece(c, BLACK_SIDE, false);
                    break;
                case 2:
                    paintPiece(c, BLACK_SIDE, true);
                    break;
                case 3:
                    paintPiece(c, WHITE_SIDE, false);
                    break;
                case 4:
                    paintPiece(c, WHITE_SIDE, true);
                    break;
                default:
                    paintCursor(c);
                    break;
            }
            packPlanar(c, bytes[i]);
        }
    }
};

}  // namespace

const uint8_t* egaGamePicture(int16_t index) {
    static const EgaGameTable table;
    return table.bytes[index];
}

}  // namespace screen
