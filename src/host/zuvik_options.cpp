/*
 * Holds one static table of settings and derives from it the command line reader, the help text
 * and most of the manual page, so a row added there reaches all three. Small builders make the
 * rows; each row points at the options field it fills, or at a getter and setter where its value
 * is picked from a list of words. Reading starts from the caller's window settings, lets each row
 * take its option, and then checks which options go together. After a run, a separate merge
 * decides which window values go back into the settings file.
 */
#include "host/zuvik_options.h"

#include <cstring>

#include "common/option_reader.h"

namespace host {
namespace {

// The index of a name is cast straight to Scaling and back, so the order here must follow the
// enum's values. The nullptr ends every loop over the list.
const char* const SCALING_NAMES[] = {"sharp", "integer", "smooth", nullptr};

int scalingOf(const WindowOptions& o) {
    return int(o.scaling);
}
void setScaling(WindowOptions& o, int n) {
    o.scaling = Scaling(n);
}
int adapterOf(const WindowOptions& o) {
    return o.adapter;
}
// Its address also marks the adapter row: readCommandLine compares setWord with it to leave out
// the first name, "ask".
void setAdapter(WindowOptions& o, int n) {
    o.adapter = n;
}

// The braces fill Setting's first seven members in their declared order, so moving those members
// breaks the builders. "on" is what the option itself writes: --no-aspect has on = false, so it
// stores false and its undo, --aspect, stores true.
Setting flag(const char* option, const char* undo, const char* key, bool ZuvikOptions::*m, bool on,
             const char* help, const char* comment = nullptr) {
    Setting s{option, undo, key, nullptr, help, comment, Setting::Flag};
    s.flag = m;
    s.on = on;
    return s;
}

// The command line and the file have separate lower bounds. For the scale they are 1 and 0: the
// file can say 0 for "fit the screen", while --scale starts at 1.
Setting number(const char* option, const char* key, const char* value, int ZuvikOptions::*m, int low,
               int high, int fileLow, const char* help, const char* comment = nullptr) {
    Setting s{option, nullptr, key, value, help, comment, Setting::Number};
    s.number = m;
    s.low = low, s.high = high, s.fileLow = fileLow;
    return s;
}

// The value goes through two functions because the fields differ in type, a Scaling in one row and
// an int in the other, and one member pointer could not serve both.
Setting word(const char* option, const char* key, const char* value, const char* const* words,
             int (*get)(const WindowOptions&), void (*set)(WindowOptions&, int), const char* help,
             const char* comment) {
    Setting s{option, nullptr, key, value, help, comment, Setting::Word};
    s.words = words, s.wordOf = get, s.setWord = set;
    return s;
}

Setting text(const char* option, const char* value, std::string ZuvikOptions::*m, const char* help) {
    Setting s{option, nullptr, nullptr, value, help, nullptr, Setting::Text};
    s.text = m;
    return s;
}

// A row without an option: the command line and --help pass over it, and only the settings file's
// side uses it. low is given for both lower bounds. A smallest of 0 means that there is no gap
// between 0 and the least useful value, as for the window's position.
Setting windowPlace(const char* key, int ZuvikOptions::*m, int low, int smallest, const char* help) {
    Setting s = number(nullptr, key, nullptr, m, low, 65535, low, help);
    s.smallest = smallest;
    return s;
}

// "sharp, integer or smooth"
std::string wordList(const char* const* words, int from) {
    // With from = 0 the scaling names give "sharp, integer or smooth"; with from = 1 the adapter
    // names give "cga, ega or vga". The name after the current one tells whether " or " is due.
    std::string list;
    for (int i = from; words[i]; ++i)
        list += std::string(i == from ? "" : words[i + 1] ? ", " : " or ") + words[i];
    return list;
}

}  // namespace

// Built at the first call and shared from then on. The order of the rows is the order of --help
// and of the manual's keys, and also the order in which options are looked for.
const std::vector<Setting>& zuvikSettings() {
    using O = ZuvikOptions;
    static const std::vector<Setting> table = {
        flag("--fullscreen", "--no-fullscreen", "fullscreen", &O::fullscreen, true,
             "start in fullscreen (Alt+Enter toggles)"),
        number("--scale", "scale", "N", &O::scale, 1, 8, 0, "a window N times 640x480 (1-8)",
               "window size: 0 fits the screen, N is N times 640 x 480"),
        flag("--no-aspect", "--aspect", "aspect", &O::aspect, false,
             "square pixels instead of the 4:3 picture",
             "the 4:3 picture of a PC monitor (no: square pixels)"),
        number("--volume", "volume", "N", &O::volume, 0, 100, 0, "sound volume 0-100 (default 40)",
               "0-100; Ctrl-+ and Ctrl-- change it while playing"),
        flag("--mute", "--no-mute", "mute", &O::mute, true, "no sound"),
        word("--scaling", "scaling", "MODE", SCALING_NAMES, scalingOf, setScaling,
             "sharp (default), integer or smooth", "sharp, integer or smooth"),
        word("--adapter", "adapter", "NAME", ADAPTER_NAMES, adapterOf, setAdapter,
             "cga, ega or vga: answers the notice's display question",
             "the notice's display question: ask, or answer it with cga, ega or vga"),
        windowPlace("window-x", &O::windowX, -1, 0, "the window's left edge (its frame's) when last closed"),
        windowPlace("window-y", &O::windowY, -1, 0, "its top edge"),
        windowPlace("window-width", &O::windowW, 0, MIN_WINDOW_W, "its width when the player last sized it"),
        windowPlace("window-height", &O::windowH, 0, MIN_WINDOW_H,
                    "its height when the player last sized it"),
        flag("--resume", nullptr, nullptr, &O::resume, true,
             "play on with the game in progress when zuvik last ended"),
        text("--load", "FILE.pdn", &O::load, "play on from the end of a game of a PDN file"),
        number("--game", nullptr, "N", &O::game, 1, 1000000, 1,
               "with --load: the file's Nth game (default 1)"),
        text("--data-dir", "DIR", &O::dataDir,
             "keep the game records in DIR (headless: only then are they kept)"),
        flag("--quit-at-end", nullptr, nullptr, &O::quitAtEnd, true,
             "close the window when the game ends, not on a key"),
        flag("--verbose", nullptr, nullptr, &O::verbose, true,
             "let SDL and the sound system report on stderr"),
        flag("--headless", nullptr, nullptr, &O::headless, true,
             "run without a window, driven by the commands of --script"),
        text("--script", "FILE", &O::script,
             "the commands for --headless (- reads them from standard input)"),
        flag("--help", nullptr, nullptr, &O::help, true, "show this help"),
        flag("--version", nullptr, nullptr, &O::version, true, "show the version"),
        flag("--manual", nullptr, nullptr, &O::manual, true, nullptr),  // the manual page's text
    };
    return table;
}

// main calls this twice with the same words, first over the defaults and then over the file's
// settings, so out is begun afresh each time. base must therefore not be part of out. error is not
// cleared here and decides the result at the end, so it has to come in empty.
bool readCommandLine(const std::vector<std::string>& words, const WindowOptions& base, ZuvikOptions& out,
                     std::string& error) {
    out = ZuvikOptions{};
    static_cast<WindowOptions&>(out) = base;
    std::vector<std::string> args = words;
    common::OptionReader reader(args);
    for (const Setting& s : zuvikSettings()) {
        if (!s.option) continue;
        switch (s.kind) {
            case Setting::Flag:
                // The undo is looked for second, so with both --mute and --no-mute given the sound
                // stays on, whichever came first.
                if (reader.flag(s.option)) out.*s.flag = s.on;
                if (s.undo && reader.flag(s.undo)) out.*s.flag = !s.on;
                break;
            case Setting::Number:
                reader.number(s.option, s.low, s.high, out.*s.number);
                break;
            case Setting::Text:
                // An empty name would name nothing (a --data-dir '' kept no game anywhere).
                if (reader.text(s.option, out.*s.text) && (out.*s.text).empty())
                    reader.fail(std::string(s.option) + " needs a " + s.value + ", not an empty name");
                break;
            case Setting::Word: {
                std::string name;
                // Without the option the value from base stays.
                if (!reader.text(s.option, name)) break;
                int found = -1;
                // The last index that matches is kept, and -1 means none. For the adapter index 0
                // does not count: "ega" gives 2, but "ask" is refused, since it answers nothing.
                for (int i = 0; s.words[i]; ++i)
                    if (name == s.words[i] && (s.setWord != setAdapter || i > 0)) found = i;
                // The comparison handed to wordList becomes 0 or 1, the index to start from, so
                // the message lists just the names accepted above.
                if (found < 0)
                    reader.fail(std::string(s.option) + " is " + wordList(s.words, s.setWord == setAdapter) +
                                ", not " + common::shownText(name));
                else
                    s.setWord(out, found);
                break;
            }
        }
    }
    // This can be asked only after the whole table has been gone through, because until then a
    // remaining word may belong to a later row.
    if (!reader.nothingLeft()) {
        error = reader.error();
        return false;
    }
    // These three only print a text, so the rules on combinations below do not apply to them.
    if (out.help || out.version || out.manual) return true;
    // The two sides are equal when exactly one of the pair was given: headless with an empty
    // script (true, true), or a script without headless (false, false).
    if (out.headless == out.script.empty())
        error = out.headless ? "--headless needs --script FILE" : "--script needs --headless";
    else if (out.resume && !out.load.empty())
        error = "give --resume or --load FILE, not both";
    else if (out.game != 0 && out.load.empty())
        error = "--game needs --load FILE";
    return error.empty();
}

// Comparing with asStarted keeps one-run options out of the file. With 40 in the file and --volume
// 70, ending at 70 keeps 40, while ending at 80 saves 80. Place and size have no option that could
// override them, so they are taken as they ended.
WindowOptions settingsToSave(const WindowOptions& file, const WindowOptions& asStarted,
                             const WindowOptions& atEnd) {
    WindowOptions saved = file;
    saved.windowX = atEnd.windowX, saved.windowY = atEnd.windowY;
    saved.windowW = atEnd.windowW, saved.windowH = atEnd.windowH;
    if (atEnd.fullscreen != asStarted.fullscreen) saved.fullscreen = atEnd.fullscreen;
    if (atEnd.volume != asStarted.volume) saved.volume = atEnd.volume;
    return saved;
}

std::string usageText() {
    std::string out =
        "usage: zuvik [OPTION]...\n"
        "Draughts against the computer, on a board of 4 to 10 squares a side.\n\n";
    std::string undos;
    for (const Setting& s : zuvikSettings()) {
        // A null help keeps an option working but unlisted, as with --manual.
        if (!s.option || !s.help) continue;
        std::string tag = s.option;
        if (s.value) tag += std::string(" ") + s.value;
        out += "  " + tag;
        // Descriptions start at column 24: two spaces, then the tag filled up to 22. "--scale N"
        // has 9 characters and gets 13 spaces; a tag of 20 or more puts its description on the
        // next line.
        out += tag.size() < 20 ? std::string(22 - tag.size(), ' ') : "\n" + std::string(24, ' ');
        out += std::string(s.help) + "\n";
        if (s.undo && s.key) undos += std::string(undos.empty() ? "" : ", ") + s.undo;
    }
    out += "  " + undos + "\n" + std::string(24, ' ') + "undo for this run what the settings file says\n";
    out +=
        "\n"
        "Window settings are kept in $XDG_CONFIG_HOME/zuvik/zuvik.conf (~/.config/zuvik/zuvik.conf);\n"
        "options given here win for that run.\n";
    return out;
}

}  // namespace host

namespace host {

std::string manualText() {
    std::string out = usageText();
    // The search text must match the closing paragraph of usageText. If it is not found, substr
    // keeps everything and that paragraph stays in the manual, before the window's keys.
    out = out.substr(0, out.find("\nWindow settings are kept"));
    out +=
        "\nWINDOW KEYS\n"
        "Besides the game's own keys (see its help pages, F1), the window has these:\n"
        "  Alt+Enter             fullscreen on and off (kept in the settings file)\n"
        "  F12                   save a PNG of the screen into ZUVIK/ in the pictures folder\n"
        "  Ctrl-+, Ctrl--        the volume up and down by 10 (kept in the settings file)\n"
        "  Ctrl-C                quit, from any screen\n"
        "\nClosing the window ends the game at once; a game in progress is kept.\n"
        "\nFILES\n"
        "  $XDG_CONFIG_HOME/zuvik/zuvik.conf\n"
        "    The window's settings (default ~/.config/zuvik/zuvik.conf), one \"key = value\" a line,\n"
        "    # starts a comment. It is written when the game ends with what was changed in the\n"
        "    window; options on the command line win for that run only. It is read only when it is\n"
        "    a plain file of at most 64 KiB. The keys:\n";
    for (const Setting& s : zuvikSettings()) {
        if (!s.key) continue;
        std::string tag = s.key;
        if (s.kind == Setting::Flag) tag += " = yes|no";
        // The file's range is shown here, so the scale reads 0-8 although --help says 1-8.
        if (s.kind == Setting::Number)
            tag += " = " + std::to_string(s.fileLow) + "-" + std::to_string(s.high);
        if (s.kind == Setting::Word) {
            tag += " = ";
            for (int i = 0; s.words[i]; ++i) tag += std::string(i ? "|" : "") + s.words[i];
        }
        // A row without an option must have a help text, since a null pointer cannot become a
        // string.
        std::string what = s.option ? std::string("as ") + s.option : s.help;
        if (s.comment) what += ": " + std::string(s.comment);
        // Both endings are worded for the windowPlace rows: sizes have a smallest value and use 0
        // for unknown, positions have none and use -1. Another kind of file-only row would need
        // its own wording.
        if (!s.option && s.smallest) what += ", 0 or at least " + std::to_string(s.smallest);
        if (!s.option && !s.smallest) what += ", -1: not known";
        out += "  " + tag +
               (tag.size() < 20 ? std::string(22 - tag.size(), ' ') : "\n" + std::string(24, ' ')) + what +
               "\n";
    }
    // From here on the text is written by hand. Renaming an option in the table does not change
    // the examples, and the exit statuses must be kept in step with what main returns.
    out +=
        "  $XDG_STATE_HOME/zuvik/current.pdn\n"
        "    The game in progress (default ~/.local/state/zuvik/), rewritten after every move;\n"
        "    --resume plays on with it.\n"
        "  $XDG_DATA_HOME/zuvik/games.pdn\n"
        "    Every game left (default ~/.local/share/zuvik/), appended as PDN.\n"
        "  $XDG_PICTURES_DIR/ZUVIK/zuvik-YYYYMMDD-HHMMSS.png\n"
        "    The screenshots of F12 (else the pictures folder of ~/.config/user-dirs.dirs, else\n"
        "    ~/Pictures).\n"
        "\nENVIRONMENT\n"
        "  XDG_CONFIG_HOME       where zuvik/zuvik.conf is (default ~/.config)\n"
        "  XDG_STATE_HOME        where zuvik/current.pdn is (default ~/.local/state)\n"
        "  XDG_DATA_HOME         where zuvik/games.pdn is (default ~/.local/share)\n"
        "  XDG_PICTURES_DIR      where F12 saves its screenshots\n"
        "  HOME                  the base of the defaults above\n"
        "  DISPLAY, WAYLAND_DISPLAY\n"
        "                        the display the window opens on\n"
        "\nEXIT STATUS\n"
        "  0                     the game was left (ESC and the exit pages, QUIT, Ctrl-C, the window\n"
        "                        closed)\n"
        "  1                     no window could be opened, a file given could not be read, the\n"
        "                        screenshots of a script could not be written, or the computer's\n"
        "                        move broke the rules\n"
        "  2                     a mistake on the command line, or a script that cannot be read\n"
        "  3                     a script stalled: the program left its keys unread\n"
        "\nEXAMPLES\n"
        "  zuvik                 play in a window twice 640x480, or as the last run left it\n"
        "  zuvik --fullscreen --adapter ega\n"
        "                        fullscreen, with the EGA picture chosen at the notice\n"
        "  zuvik --resume        play on with the game left last time\n"
        "  zuvik --load games.pdn --game 3\n"
        "                        play on from the end of the file's third game\n"
        "  zuvik --scale 1 --scaling integer --no-aspect\n"
        "                        a small window of whole, square pixels, for this run only\n"
        "  zuvik --headless --script play.txt\n"
        "                        run without a window, driven by the script's keys and waits\n";
    return out;
}

}  // namespace host
