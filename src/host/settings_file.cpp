/*
 * Keeps the window settings in a small text file of "key = value" lines. Reading and writing both
 * walk the table from zuvikSettings(), so a setting's key, kind and limits are stated once for
 * both. Loading reads the file whole, then applies it line by line, turning each refused line into
 * a warning. Saving builds the full text first and calls the writer only when the file differs.
 * The table works on ZuvikOptions, so the WindowOptions part is copied into one for each use.
 */
#include "host/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "common/shown_text.h"
#include "common/whole_number.h"
#include "host/zuvik_options.h"

namespace host {
namespace {

// Dropping "\r" too lets a file with Windows line ends be read.
std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

bool readBool(const std::string& v, bool& out) {
    if (v == "yes" || v == "true" || v == "on" || v == "1") return out = true, true;
    if (v == "no" || v == "false" || v == "off" || v == "0") return out = false, true;
    return false;
}

// False for an unknown key, an unreadable value or a Text setting; o is written only when the
// value was accepted.
bool apply(const std::string& key, const std::string& v, ZuvikOptions& o) {
    for (const Setting& s : zuvikSettings()) {
        if (!s.key || key != s.key) continue;
        switch (s.kind) {
            case Setting::Flag:
                return readBool(v, o.*s.flag);
            case Setting::Number: {
                int n = 0;
                // Zero and below need only pass fileLow, while a positive number must also reach
                // smallest: with a smallest of 100, 0 passes this second test and 99 fails.
                if (!common::readWholeNumber(v, s.fileLow, s.high, n) || (n > 0 && n < s.smallest))
                    return false;
                o.*s.number = n;
                return true;
            }
            case Setting::Word:
                // The list of words ends with a null pointer. The index found is what setWord
                // takes, as wordOf gives one back when the settings are written.
                for (int i = 0; s.words[i]; ++i)
                    if (v == s.words[i]) return s.setWord(o, i), true;
                return false;
            case Setting::Text:
                return false;
        }
    }
    return false;
}

// The text of a regular file of bounded size; a warning for anything else.
bool readSmallFile(const std::string& path, std::string& text, std::string& warning) {
    // O_NONBLOCK: a FIFO under the name must not hang the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // A file that does not exist is the normal first start and gets no warning.
        if (errno != ENOENT) warning = path + ": " + std::strerror(errno) + "; the defaults instead";
        return false;
    }
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0;
    if (ok && !S_ISREG(st.st_mode)) {
        warning = path + " is not a plain file; the defaults instead";
        ok = false;
    } else if (ok && st.st_size > MAX_SETTINGS_BYTES) {
        // Checked before reading, so that an oversized file is refused without loading it.
        warning =
            path + " is over " + std::to_string(MAX_SETTINGS_BYTES / 1024) + " KiB; the defaults instead";
        ok = false;
    }
    char buffer[4096];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n < 0) warning = path + ": " + std::strerror(errno) + "; the defaults instead";
            // Only a clean end of file counts as success. After an error text may hold the first
            // part of the file, which callers must not use.
            ok = n == 0;
            break;
        }
        text.append(buffer, size_t(n));
        if (long(text.size()) > MAX_SETTINGS_BYTES) {  // it grew while read
            warning =
                path + " is over " + std::to_string(MAX_SETTINGS_BYTES / 1024) + " KiB; the defaults instead";
            ok = false;
        }
    }
    ::close(fd);
    return ok;
}

}  // namespace

// XDG_CONFIG_HOME comes before HOME, and a variable that is set but empty counts as not set.
std::string settingsPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (config && *config) return std::string(config) + "/zuvik/zuvik.conf";
    if (home && *home) return std::string(home) + "/.config/zuvik/zuvik.conf";
    return "";  // nowhere to keep them
}

void readSettings(const std::string& text, const std::string& fileName, WindowOptions& options,
                  std::vector<std::string>& warnings) {
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Without a '#', find gives npos and substr keeps the whole line. A value can therefore
        // never contain '#'.
        const std::string content = trimmed(line.substr(0, line.find('#')));
        if (content.empty()) continue;
        const size_t eq = content.find('=');
        // Each line is tried on a fresh copy, so a refused line leaves options as the lines before
        // it made them. When a key appears twice, the last readable line wins.
        ZuvikOptions changed;
        static_cast<WindowOptions&>(changed) = options;
        if (eq != std::string::npos &&
            apply(trimmed(content.substr(0, eq)), trimmed(content.substr(eq + 1)), changed)) {
            options = changed;
            continue;
        }
        warnings.push_back(fileName + " line " + std::to_string(number) + ": cannot read " +
                           common::shownText(content) + ", skipped");
    }
}

std::string settingsText(const WindowOptions& options) {
    ZuvikOptions o;
    static_cast<WindowOptions&>(o) = options;
    std::ostringstream out;
    out << "# ZUVIK's window settings, written when the game ends. Options given on the\n"
           "# command line win for that run.\n\n";
    bool placeSaid = false;
    for (const Setting& s : zuvikSettings()) {
        if (!s.key) continue;
        if (s.comment) out << "# " << s.comment << "\n";
        // Settings with a key but no command line option are the window's place and size; the
        // heading goes above the first of them only.
        if (!s.option && !placeSaid) out << "# where the window was and its size (-1 and 0: not known)\n";
        placeSaid = placeSaid || !s.option;
        out << s.key << " = ";
        switch (s.kind) {
            case Setting::Flag:
                out << (o.*s.flag ? "yes" : "no");
                break;
            case Setting::Number:
                out << o.*s.number;
                break;
            case Setting::Word:
                out << s.words[s.wordOf(o)];
                break;
            case Setting::Text:
                break;
        }
        out << "\n";
    }
    return out.str();
}

void loadSettings(const std::string& path, WindowOptions& options, std::vector<std::string>& warnings) {
    if (path.empty()) return;
    std::string text, warning;
    if (readSmallFile(path, text, warning))
        readSettings(text, path, options, warnings);
    else if (!warning.empty())
        warnings.push_back(warning);
}

bool saveSettings(const std::string& path, const WindowOptions& options, const FileWriter& write,
                  std::string& error) {
    // With no place to keep settings, saving nothing counts as success.
    if (path.empty()) return true;
    const std::string text = settingsText(options);
    std::string current, unused;
    // An unchanged file is not written again. One that cannot be read, for whatever reason, goes
    // to the writer, whose result then decides.
    if (readSmallFile(path, current, unused) && current == text) return true;
    return write(path, text, error);
}

}  // namespace host
