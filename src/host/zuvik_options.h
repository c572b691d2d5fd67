// zuvik's settings and options, each declared once in one table: the settings file, the
// command line, --help and the manual page are all read from it.
#pragma once
#include <string>
#include <vector>

#include "host/window_options.h"

namespace host {

// What a run of zuvik is asked to do: the window's settings and the rest of its options.
struct ZuvikOptions : WindowOptions {
    bool help = false, version = false, manual = false;
    bool headless = false, resume = false;
    int game = 0;  // with load; 0: not given
    std::string script, load, dataDir;
};

struct Setting {
    enum Kind { Flag, Number, Word, Text };
    const char* option;   // "--scale"; nullptr: only in the settings file
    const char* undo;     // "--no-mute": the file's value undone for one run; or nullptr
    const char* key;      // its key in zuvik.conf; nullptr: only on the command line
    const char* value;    // what the option takes ("N", "MODE"); nullptr for a flag
    const char* help;     // what --help says of the option
    const char* comment;  // the settings file's line above the key, or nullptr
    Kind kind;
    bool ZuvikOptions::*flag = nullptr;  // Flag: the option sets it to "on", undo to !on
    bool on = true;
    int ZuvikOptions::*number = nullptr;             // Number: low-high on the command line,
    int low = 0, high = 0, fileLow = 0;              // fileLow-high in the file
    int smallest = 0;                                // a non-zero value is at least this
    std::string ZuvikOptions::*text = nullptr;       // Text
    const char* const* words = nullptr;              // Word: its names, by number
    int (*wordOf)(const WindowOptions&) = nullptr;   // Word: the current one
    void (*setWord)(WindowOptions&, int) = nullptr;  // Word: set it
};

const std::vector<Setting>& zuvikSettings();

// Reads the command line over base (the settings file's values): what the command line
// gives wins for this run. False with a message naming the first problem.
bool readCommandLine(const std::vector<std::string>& args, const WindowOptions& base, ZuvikOptions& out,
                     std::string& error);

// What is kept after a run: the file's settings as they were, with only what the player
// changed in the window (its place and size, fullscreen, the volume). asStarted is what
// the window was opened with, atEnd what the window host gave back.
WindowOptions settingsToSave(const WindowOptions& file, const WindowOptions& asStarted,
                             const WindowOptions& atEnd);

// --help: the options from the table.
std::string usageText();
// The manual page's text: --help's, then the window's keys, the files (with every key
// of the settings file), the environment, the exit status and examples; the manual
// page is made from it at build time.
std::string manualText();

}  // namespace host
