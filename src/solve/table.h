// Retrograde tables: every position of a board with up to so many pieces a side, each
// given its value. The positions of one material are numbered by where the black men,
// white men, black kings and white kings stand, in that order, each placement numbered
// among the squares still free; the side to move is the lowest digit.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "solve/geometry.h"
#include "solve/limits.h"
#include "solve/position.h"
#include "solve/value.h"

namespace solve {

class Tables {
public:
    // Every material with at most perSide pieces of each colour and maxPieces in all
    // (at least one piece on the board).
    Tables(const Geometry& g, int perSide, int maxPieces);

    const Geometry& geometry() const { return g_; }
    int perSide() const { return perSide_; }
    int maxPieces() const { return maxPieces_; }
    const std::vector<Material>& materials() const { return materials_; }
    uint64_t size() const { return total_; }  // positions, both sides to move
    uint64_t bytes() const { return total_ * sizeof(Value); }

    bool covers(const Material& m) const { return classOf(m) >= 0; }
    // The value, UNKNOWN when the position is not in the tables (or not yet solved).
    Value lookup(const Pos& p) const;
    uint64_t indexOf(const Pos& p, int material) const;  // within the material's block
    Pos positionAt(int material, uint64_t index) const;
    uint64_t blockStart(int material) const { return offset_[material]; }
    uint64_t blockSize(int material) const { return offset_[material + 1] - offset_[material]; }
    int classOf(const Material& m) const;

    std::vector<Value>& values() { return values_; }
    const std::vector<Value>& values() const { return values_; }

    // How a material's values settle: back over its moves turned round (fast, the
    // search's own way), or by passes over every position, ply after ply (slow, and
    // sharing nothing with the search's settling: what the check compares).
    enum Method { BACKWARDS, PASSES };

    // Solves every material in order; false, with what it reached in `reached`, when the
    // budget ran out.
    bool build(Budget& budget, std::string& reached, Method method = BACKWARDS);

private:
    void solveMaterial(int material, Budget& budget, int& highestPly, bool& stopped);
    void settleMaterial(int material, Budget& budget, bool& stopped);

    Geometry g_;
    int perSide_, maxPieces_;
    std::vector<Material> materials_;
    std::vector<uint64_t> offset_;
    std::vector<int> classIndex_;
    uint64_t total_ = 0;
    std::vector<Value> values_;
};

// The positions tables for perSide pieces a colour and maxPieces in all would hold.
uint64_t tablePositions(const Geometry& g, int perSide, int maxPieces);

}  // namespace solve
