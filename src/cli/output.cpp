/*
 * Remembers the first error of standard output and reports it a single time, so checking again
 * after a failure keeps the cause and prints no second line.
 */
#include "cli/output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace cli {

namespace {

int firstError = 0;
bool said = false;

}  // namespace

bool outputWritten() {
    // Cleared so that an old, unrelated errno is not taken for the cause; a stream already marked
    // bad may flush without setting it, and then EIO stands in.
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    if ((!flushed || std::ferror(stdout)) && firstError == 0) firstError = errno != 0 ? errno : EIO;
    return firstError == 0;
}

int outputFailed(const char* command) {
    if (said) return 1;
    said = true;
    std::fprintf(stderr, "zuvik-engine%s%s: cannot write the output: %s\n", command ? " " : "",
                 command ? command : "", std::strerror(firstError != 0 ? firstError : EIO));
    return 1;
}

}  // namespace cli
