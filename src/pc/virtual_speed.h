// The speed of our virtual PC: what the program's work costs on the virtual clock of a
// headless run. Time there is a function of the work alone, never of the host's speed or
// load, so a script gives the same screens and sounds on every machine. The search's cost
// per move (5 million moves a second) is set so that a computer's turn on a level's time
// reaches about the depth it reaches in the window on our development machine.
#pragma once
#include <cstdint>

namespace pc {

constexpr int64_t SERVICE_CALL_NS = 1'000;  // a BIOS, DOS or mouse-driver call, a port access, a tick read
constexpr int64_t MEMORY_WRITE_NS = 10;     // a byte written to video memory
constexpr int64_t SEARCH_MOVE_NS = 200;     // a move made and taken back by the search

}  // namespace pc
