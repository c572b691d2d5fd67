// The program run on the calling thread until it ends, the way every live host runs it.
#pragma once
#include <functional>

namespace host {

// Its exit status: the one it exited with, 0 when it returned or was told to quit, 1
// (with the reason on stderr) when it failed.
int runToEnd(const std::function<void()>& program);

}  // namespace host
