// Writing PDN: tags, then the moves numbered in pairs and wrapped, comments after their
// moves, and the result.
#pragma once
#include <string>

#include "record/pdn_reader.h"

namespace record {

// One game as PDN text ending in a blank line. The moves' text is written as given; a
// FEN tag with White to move numbers the first move "1...".
std::string writePdn(const PdnGame& game);

}  // namespace record
