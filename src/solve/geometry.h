// The solver's board: the playable squares of the current shape as bits (bit n - 1 is the
// square numbered n), with each square's neighbours read from the rules' own geometry.
#pragma once
#include <cstdint>

namespace solve {

constexpr int MAX_SQUARES = 50;

// Black's men move up (towards row 1), White's down.
enum Direction { UP_LEFT = 0, UP_RIGHT = 1, DOWN_LEFT = 2, DOWN_RIGHT = 3 };

struct Geometry {
    int width = 0, height = 0, corner = 0, variant = 0, menPerSide = 0;
    int squares = 0;
    int8_t step[MAX_SQUARES][4] = {};  // the neighbour in each direction, -1 off the board
    int8_t land[MAX_SQUARES][4] = {};  // the square beyond it, -1 off the board
    uint64_t all = 0;
    uint64_t crown = 0;      // rows 1 and H: a man landing there is crowned
    uint64_t topRow = 0;     // row 1: never holds a black man
    uint64_t bottomRow = 0;  // row H: never holds a white man
};

// The shape, variant and men the rules are set up for now.
Geometry geometryFromRules();

}  // namespace solve
