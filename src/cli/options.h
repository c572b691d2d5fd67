// Reading zuvik-engine's command lines: options, the position options, refusals.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace cli {

// Takes options out of args as it reads them; the first problem is kept in error().
// An option is "--name", or "--name V" / "--name=V" with a value; given twice is a fault.
class OptionReader {
public:
    explicit OptionReader(std::vector<std::string>& args) : args_(args) {}
    bool flag(const char* name);
    // False when absent, or when its value is missing (see ok()).
    bool text(const char* name, std::string& value);
    bool number(const char* name, int32_t low, int32_t high, int32_t& value);
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    void fail(const std::string& message) {
        if (error_.empty()) error_ = message;
    }

private:
    bool take(const char* name, bool withValue, std::string& value);
    std::vector<std::string>& args_;
    std::string error_;
};

// One line on stderr naming the problem and where the help is; the bad-usage status 2.
int refuse(const char* command, const std::string& message);

// Sets up the position options and refuses anything left over; false after printing the error.
bool takePosition(const char* command, std::vector<std::string>& args, int& status);

}  // namespace cli
