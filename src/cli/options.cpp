// Reading zuvik-engine's command lines.
#include "cli/options.h"

#include <cstdio>

#include "cli/position.h"
#include "common/shown_text.h"
#include "common/whole_number.h"

namespace cli {

bool OptionReader::take(const char* name, bool withValue, std::string& value) {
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

bool OptionReader::flag(const char* name) {
    std::string unused;
    return take(name, false, unused);
}

bool OptionReader::text(const char* name, std::string& value) {
    return take(name, true, value);
}

bool OptionReader::number(const char* name, int32_t low, int32_t high, int32_t& value) {
    std::string t;
    if (!text(name, t)) return false;
    if (!common::readWholeNumber(t, low, high, value)) {
        fail(common::wholeNumberRange(name, low, high) + ", not " + common::shownText(t));
        return false;
    }
    return true;
}

int refuse(const char* command, const std::string& message) {
    std::fprintf(stderr, "zuvik-engine %s: %s (see zuvik-engine %s --help)\n", command, message.c_str(),
                 command);
    return 2;
}

bool takePosition(const char* command, std::vector<std::string>& args, int& status) {
    std::string error;
    if (!setUpPosition(args, error)) {
        status = refuse(command, error);
        return false;
    }
    if (!args.empty()) {
        status = refuse(command, "unknown option " + common::shownText(args.front()));
        return false;
    }
    return true;
}

}  // namespace cli
