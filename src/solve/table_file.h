// Table files: a header naming the board, corner shape, variant, men and format, the list
// of materials, the values, and a checksum over all of it; a file is read back only when
// every part checks.
#pragma once
#include <string>

#include "solve/table.h"

namespace solve {

constexpr int TABLE_FORMAT = 1;

// The file's name for these tables, e.g. "6x4-corner0-normal-men3.zvt".
std::string tableFileName(const Tables& tables);

// Writes through a temporary file and a rename; false with one line in error.
bool writeTables(const Tables& tables, const std::string& path, std::string& error);
// Reads values for tables of the same board, variant and men; false with one line in
// error when the file is missing, short, long, of another board or altered.
bool readTables(Tables& tables, const std::string& path, std::string& error);

}  // namespace solve
