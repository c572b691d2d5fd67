// Standard output as zuvik-engine writes it: checked, so that a full disk or a closed file
// is a failure, not success with half the output.
#pragma once

namespace cli {

// Flushes standard output; false once anything written to it so far was lost.
bool outputWritten();

// One line on stderr saying the output could not be written, and why (command may be
// null); the status 1.
int outputFailed(const char* command);

}  // namespace cli
