// Follows the games the program plays, from its globals, at its input polls: counts the
// games and moves and checks the board against the independent replay of the record.
#pragma once
#include <cstdint>
#include <string>

#include "engine/search_watcher.h"
#include "monkey/monkey.h"
#include "verify/record_oracle.h"

namespace monkey {

using namespace rules::oracle;

class GameWatch {
public:
    void reset();  // a new program run
    // At an input poll; a failure message, or empty.
    std::string atInputPoll(Figures& figures);

private:
    bool haveGame_ = false;
    OracleSettings gameSettings_{};
    int lastCount_ = 0;
    int16_t lastBoard_[rules::BOARD_CELLS] = {};
};

// The game's watcher of its search that also checks the search leaves the board as it
// found it; the program runs with it.
engine::SearchWatcher& watchSearches(Figures* figures, std::string* failure);

}  // namespace monkey
