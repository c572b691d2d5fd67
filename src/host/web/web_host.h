// The web host: the program on a thread of its own (a Worker that sleeps in
// Atomics.wait), driven by the page through the zuvik_* calls of web_host.cpp.
#pragma once
#include <functional>

namespace host {

// The program the page starts (and starts again after it has ended, once reset has put
// every module back to its start).
void setWebProgram(std::function<void()> run, std::function<void()> reset);

// Called on the program's thread after it has written its games: the page, told so,
// copies them to the browser's storage (it looks for nothing on its own).
void webRecordsWritten();

}  // namespace host
