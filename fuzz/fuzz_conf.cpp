// The settings file reader: any text gives settings in their ranges and warnings of one
// printable, short line each; what it read is written and read back the same.
#include <string>
#include <vector>

#include "host/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    host::WindowOptions o;
    std::vector<std::string> warnings;
    host::readSettings(text, "zuvik.conf", o, warnings);
    for (const std::string& w : warnings) {
        if (w.size() > 400) __builtin_trap();  // 60 bytes of the line at most, each up to \xNN
        for (char ch : w)
            if (static_cast<unsigned char>(ch) < 32) __builtin_trap();
    }
    if (o.scale < 0 || o.scale > 8 || o.volume < 0 || o.volume > 100 || o.adapter < 0 || o.adapter > 3)
        __builtin_trap();
    if ((o.windowW != 0 && o.windowW < 320) || (o.windowH != 0 && o.windowH < 240)) __builtin_trap();
    host::WindowOptions back;
    std::vector<std::string> none;
    host::readSettings(host::settingsText(o), "f", back, none);
    if (!none.empty() || host::settingsText(back) != host::settingsText(o)) __builtin_trap();
    return 0;
}
