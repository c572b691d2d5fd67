// The one reader of command-line options for both programs: "--name", "--name V" or
// "--name=V", anywhere among the words; an option given twice is a fault.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/shown_text.h"
#include "common/whole_number.h"

namespace common {

// Takes options out of args as it reads them; the first problem is kept in error().
class OptionReader {
public:
    explicit OptionReader(std::vector<std::string>& args) : args_(args) {}
    bool flag(const char* name) {
        std::string unused;
        return take(name, false, unused);
    }
    // False when absent, or when its value is missing (see ok()).
    bool text(const char* name, std::string& value) { return take(name, true, value); }
    bool number(const char* name, int32_t low, int32_t high, int32_t& value) {
        std::string t;
        if (!text(name, t)) return false;
        if (!readWholeNumber(t, low, high, value)) {
            fail(wholeNumberRange(name, low, high) + ", not " + shownText(t));
            return false;
        }
        return true;
    }
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    void fail(const std::string& message) {
        if (error_.empty()) error_ = message;
    }
    // After every option was taken: what is left is an unknown option or a stray word.
    bool nothingLeft() {
        if (!args_.empty())
            fail((args_.front().rfind('-', 0) == 0 ? "unknown option " : "unexpected argument ") +
                 shownText(args_.front()));
        return ok();
    }

private:
    bool take(const char* name, bool withValue, std::string& value) {
        const std::string bare = name, prefix = bare + "=";
        bool found = false;
        for (size_t i = 0; i < args_.size();) {
            size_t used = 0;
            std::string v;
            if (args_[i] == bare) {
                used = 1;
                if (withValue) {
                    if (i + 1 >= args_.size()) {
                        fail(bare + " needs a value");
                    } else {
                        v = args_[i + 1];
                        used = 2;
                    }
                }
            } else if (withValue && args_[i].rfind(prefix, 0) == 0) {
                v = args_[i].substr(prefix.size());
                used = 1;
            }
            if (used == 0) {
                ++i;
                continue;
            }
            args_.erase(args_.begin() + long(i), args_.begin() + long(i + used));
            if (found) fail(bare + " is given twice");
            if (!found) value = v;
            found = true;
        }
        return found && ok();
    }

    std::vector<std::string>& args_;
    std::string error_;
};

}  // namespace common
