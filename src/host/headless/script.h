// The script host: the program run headless from a file of timed commands.
//
//   key NAME [xN]    type TEXT      wait MS        mouse X Y [left|right|both|none]
//   screenshot [--native] FILE.png   text FILE   audio FILE.wav   quit
//
// Blank lines and lines starting with # are ignored; the end of the script is like quit.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace host {

struct ScriptCommand {
    enum Kind { KEY, TYPE, WAIT, MOUSE, SCREENSHOT, TEXT, AUDIO, QUIT } kind = QUIT;
    int line = 0;
    std::string argument;  // key name, text or file
    int count = 1;         // key repeat, wait ms, mouse x
    int y = 0;
    std::string buttons = "none";
    bool native = false;  // screenshot in the mode's own pixels
};

// Parses a whole script; on a fault returns false with "line N: what is wrong".
bool parseScript(const std::string& source, std::vector<ScriptCommand>& out, std::string& error);

// Runs program under the script at path. Returns the exit status: 2 for an unreadable
// or faulty script (nothing is run), the program's own when it ends by itself, else 0
// (1 when an output file could not be written).
int runScript(const std::string& path, const std::function<void()>& program);

}  // namespace host
