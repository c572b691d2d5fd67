// Reading zuvik-engine's command lines: options, the position options, refusals.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/option_reader.h"

namespace cli {

using common::OptionReader;

// One line on stderr naming the problem and where the help is; the bad-usage status 2.
int refuse(const char* command, const std::string& message);

// Sets up the position options and refuses anything left over; false after printing the error.
bool takePosition(const char* command, std::vector<std::string>& args, int& status);

}  // namespace cli
