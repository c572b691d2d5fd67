// Option reading and move notation shared by the computer player's commands.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace cli::enginecli {

// Takes options out of args as it reads them; the first problem is kept in error.
class OptionReader {
public:
    explicit OptionReader(std::vector<std::string>& args) : args_(args) {}
    bool flag(const char* name);
    // "--name V" or "--name=V"; false when absent (or when its value is missing: see ok()).
    bool text(const char* name, std::string& value);
    bool number(const char* name, int32_t low, int32_t high, int32_t& value);
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    void fail(const std::string& message) {
        if (error_.empty()) error_ = message;
    }

private:
    std::vector<std::string>& args_;
    std::string error_;
};

// Prints one line to stderr and returns the bad-usage status.
int usageError(const char* command, const std::string& message);

// Sets up the position options and refuses anything left over; false after printing the error.
bool takePosition(const char* command, std::vector<std::string>& args, int& status);

// A complete move from the game record (entries first..last, one piece's steps or jumps),
// in display numbers: "11-15", or "15x22x29" for a capture.
std::string recordedMoveText(int first, int last);

// Plays "11-15 22-18 15x22x29 ..." (or PDN movetext: "1. 11-15 22-18 {a comment} 2. ...")
// from the current position with the game's own moves, the side switching after each
// complete move; false with error set on a bad move.
bool playMoves(const std::string& moves, std::string& error);

}  // namespace cli::enginecli
