// SIGHUP (a closed terminal) and SIGTERM end the program the way closing the window does,
// so that the game in progress is left and kept, not cut off.
#pragma once
#include <functional>

namespace host {

// Blocks the two signals in the calling thread (call it before any other thread starts, so
// that every thread inherits that) and waits for them on a thread of its own, which calls
// close once; a second signal while the program ends is ignored.
void endOnSignals(std::function<void()> close);

}  // namespace host
