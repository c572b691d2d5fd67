// The headless script reader: any text parses or is refused with the line at fault, and
// what parses is in line order with sane values; a fault is one printable line.
#include <string>
#include <vector>

#include "host/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string source(reinterpret_cast<const char*>(data), size);
    std::vector<host::ScriptCommand> commands;
    std::string error;
    if (!host::parseScript(source, commands, error)) {
        if (error.rfind("line ", 0) != 0) __builtin_trap();
        for (char ch : error)  // the script's bytes are shown escaped, never raw
            if (static_cast<unsigned char>(ch) < 32) __builtin_trap();
        return 0;
    }
    int line = 0;
    for (const host::ScriptCommand& c : commands) {
        if (c.line <= line) __builtin_trap();
        line = c.line;
        if (c.kind == host::ScriptCommand::WAIT && c.count < 0) __builtin_trap();
        if (c.kind == host::ScriptCommand::KEY && (c.count < 1 || c.argument.empty())) __builtin_trap();
    }
    return 0;
}
