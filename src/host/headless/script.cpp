/*
 * Turns a text script into actions on a Session, runs the program under them and translates the
 * way the run ended into an exit status. The whole source is read and parsed before the program
 * starts, so a fault in the last line keeps it from running at all. runScript then queues every
 * command under its line number. Output files are written by callbacks during the run, and these
 * share one failure flag that is looked at afterwards.
 */
#include "host/headless/script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <sstream>

#include "common/shown_text.h"
#include "common/whole_number.h"
#include "host/headless/session.h"
#include "host/key_names.h"
#include "host/readback.h"
#include "pc/clock.h"

namespace host {
namespace {

// Also bounds what an endless pipe can put into memory. The shift by 20 makes it MiB, and the
// error message shifts back.
constexpr size_t MAX_SCRIPT_BYTES = size_t(16) << 20;

std::string trim(const std::string& s) {
    // For a blank string both searches give npos, so a is tested before the length is worked out.
    // " ab\r" gives a = 1, b = 2 and a length of 2.
    size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

bool endsWith(const std::string& s, const std::string& tail) {
    // Strictly longer than the tail, so a file named just ".png" is refused.
    return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Parses one non-blank line; returns the fault or "".
std::string parseLine(const std::string& text, ScriptCommand& c) {
    std::istringstream in(text);
    std::string word;
    in >> word;
    std::vector<std::string> args;
    // Splitting at white space also drops the "\r" of a DOS line end, and means that a file name
    // cannot contain spaces.
    for (std::string a; in >> a;) args.push_back(a);
    if (word == "key") {
        c.kind = ScriptCommand::KEY;
        if (args.empty() || args.size() > 2) return "key needs a key name and an optional xN";
        if (!keyByName(args[0]))
            return "unknown key " + common::shownText(args[0]) + " (use " + keyNameHelp() + ")";
        c.argument = args[0];
        // The length test comes first, so that "x" alone is refused before its second character is
        // needed. Without this argument count keeps its default of 1.
        if (args.size() == 2 && (args[1].size() < 2 || args[1][0] != 'x' ||
                                 !common::readWholeNumber(args[1].substr(1), 1, 10000, c.count)))
            return "bad repeat " + common::shownText(args[1]) + " (use x1 to x10000)";
        return "";
    }
    if (word == "type") {
        c.kind = ScriptCommand::TYPE;
        // Taken from the raw text, not from args, to keep the spaces within it. Exactly one
        // separator is dropped: "type  ab" with two spaces types " ab". The caller has removed any
        // indent, so the word found is the command itself.
        size_t at = text.find("type") + 4;
        c.argument = at < text.size() ? text.substr(at + 1) : "";
        while (!c.argument.empty() && (c.argument.back() == '\r')) c.argument.pop_back();
        if (c.argument.empty()) return "type needs the text to type";
        // A tab (9) is refused as well, and so is every byte of a non-ASCII UTF-8 character, since
        // those are 128 or more.
        for (char ch : c.argument)
            if (static_cast<unsigned char>(ch) < 32 || static_cast<unsigned char>(ch) > 126)
                return "type takes printable characters only";
        return "";
    }
    if (word == "wait") {
        c.kind = ScriptCommand::WAIT;
        // The upper limit for a single wait is one day; parseScript limits the sum.
        if (args.size() != 1 || !common::readWholeNumber(args[0], 0, 86'400'000, c.count))
            return "wait needs a time in milliseconds (0 to 86400000)";
        return "";
    }
    if (word == "mouse") {
        c.kind = ScriptCommand::MOUSE;
        // With only X and Y given, buttons stays "none", so the command moves the mouse with no
        // button held.
        if (args.size() < 2 || args.size() > 3 || !common::readWholeNumber(args[0], 0, 639, c.count) ||
            !common::readWholeNumber(args[1], 0, 349, c.y))
            return "mouse needs X (0-639), Y (0-349) and optionally left, right, both or none";
        if (args.size() == 3) {
            c.buttons = args[2];
            if (c.buttons != "left" && c.buttons != "right" && c.buttons != "both" && c.buttons != "none")
                return "mouse buttons must be left, right, both or none, not " + common::shownText(c.buttons);
        }
        return "";
    }
    if (word == "screenshot" || word == "text" || word == "audio") {
        c.kind = word == "screenshot" ? ScriptCommand::SCREENSHOT
                 : word == "text"     ? ScriptCommand::TEXT
                                      : ScriptCommand::AUDIO;
        // Only an option when a second argument follows. "screenshot --native" alone takes it as
        // the file name, which then fails the .png test.
        if (c.kind == ScriptCommand::SCREENSHOT && args.size() == 2 && args[0] == "--native") {
            c.native = true;
            args.erase(args.begin());
        }
        if (args.size() != 1) return word + " needs one file name";
        c.argument = args[0];
        if (c.kind == ScriptCommand::SCREENSHOT && !endsWith(c.argument, ".png"))
            return "screenshot file must end in .png";
        if (c.kind == ScriptCommand::AUDIO && !endsWith(c.argument, ".wav"))
            return "audio file must end in .wav";
        return "";
    }
    if (word == "quit") {
        c.kind = ScriptCommand::QUIT;
        return args.empty() ? "" : "quit takes nothing after it";
    }
    return "unknown command " + common::shownText(word) +
           " (use key, type, wait, mouse, screenshot, text, audio or quit)";
}

// The whole script: a regular file, a pipe or "-" for standard input, up to a size no
// hand-written script comes near; error says why not.
bool readScriptFile(const std::string& path, std::string& source, std::string& error) {
    const bool standardInput = path == "-";
    const int fd = standardInput ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    struct stat info {};
    bool ok = fstat(fd, &info) == 0;
    // A folder can be opened for reading and would fail only at the first read, so it is told
    // apart here with a clearer message.
    if (ok && S_ISDIR(info.st_mode)) {
        error = "is a folder, not a file";
        ok = false;
    }
    char buffer[65536];
    // A pipe may deliver its data in pieces, so reading goes on until a read gives 0. The size is
    // tested before the append, so source never grows past the limit.
    while (ok) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            error = std::string("cannot be read: ") + std::strerror(errno);
            ok = false;
        } else if (source.size() + size_t(got) > MAX_SCRIPT_BYTES) {
            error = "is larger than " + std::to_string(MAX_SCRIPT_BYTES >> 20) + " MiB";
            ok = false;
        } else {
            source.append(buffer, size_t(got));
        }
    }
    // Standard input was not opened here, so it is left open.
    if (!standardInput) close(fd);
    return ok;
}

}  // namespace

bool parseScript(const std::string& source, std::vector<ScriptCommand>& out, std::string& error) {
    std::istringstream in(source);
    std::string line;
    // 64 bits, since 25 waits of a day each come to 2,160,000,000 ms, more than a 32-bit int
    // holds.
    int64_t waitedMs = 0;
    for (int number = 1; std::getline(in, line); ++number) {
        // The trimmed copy only decides whether the line is blank or a comment. parseLine gets the
        // line with its end untouched, because trailing spaces belong to the text of a type
        // command.
        std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        ScriptCommand c;
        c.line = number;
        std::string fault = parseLine(line.substr(line.find_first_not_of(" \t")), c);
        if (!fault.empty()) {
            error = "line " + std::to_string(number) + ": " + fault;
            return false;
        }
        // The script runs on the virtual clock, which ends; its waits must end well before.
        if (c.kind == ScriptCommand::WAIT &&
            (waitedMs += c.count) > pc::VIRTUAL_CLOCK_END_NS / 2 / 1'000'000) {
            error = "line " + std::to_string(number) + ": the waits add up to more than " +
                    std::to_string(pc::VIRTUAL_CLOCK_END_NS / 2 /
                                   (int64_t(365) * 24 * 3600 * pc::NS_PER_SECOND)) +
                    " years, past what the virtual clock counts";
            return false;
        }
        out.push_back(c);
    }
    return true;
}

// Besides the statuses given in the header, 1 also stands for a program that threw a standard
// exception and 3 for one that stalled with a key unread.
int runScript(const std::string& path, const std::function<void()>& program) {
    std::string source, error;
    if (!readScriptFile(path, source, error)) {
        std::fprintf(stderr, "zuvik: the script %s %s\n", common::shownText(path).c_str(), error.c_str());
        return 2;
    }
    std::vector<ScriptCommand> commands;
    if (!parseScript(source, commands, error)) {
        std::fprintf(stderr, "zuvik: %s: %s\n", common::shownText(path).c_str(), error.c_str());
        return 2;
    }
    Session session;
    bool outputFailed = false;
    // Each write starts with errno clear, so a failure can say why.
    auto report = [&outputFailed](bool ok, const ScriptCommand& c) {
        if (ok) return;
        const std::string why = errno != 0 ? std::string(": ") + std::strerror(errno) : "";
        std::fprintf(stderr, "zuvik: line %d: cannot write %s%s\n", c.line,
                     common::shownText(c.argument).c_str(), why.c_str());
        outputFailed = true;
    };
    int quitLine = 0;
    for (const ScriptCommand& c : commands) {
        session.atLine(c.line);
        // Only the first quit matters for the closing message, as nothing behind it is carried
        // out.
        if (c.kind == ScriptCommand::QUIT && quitLine == 0) quitLine = c.line;
        switch (c.kind) {
            case ScriptCommand::KEY:
                session.key(c.argument, c.count);
                break;
            case ScriptCommand::TYPE:
                session.type(c.argument);
                break;
            case ScriptCommand::WAIT:
                session.wait(c.count);
                break;
            case ScriptCommand::MOUSE:
                session.mouse(c.count, c.y, c.buttons);
                break;
            case ScriptCommand::SCREENSHOT:
                // Queued, not done now: the picture shows the screen as it is when the program
                // reaches this point of the script. The text and audio commands work the same way.
                session.call([c, report](Session& s) {
                    errno = 0;
                    report(s.screenshot(c.argument, c.native), c);
                });
                break;
            case ScriptCommand::TEXT:
                session.call([c, report](Session& s) {
                    errno = 0;
                    std::ofstream out(c.argument, std::ios::binary);
                    out << cp437ToUtf8(s.text());
                    // Flushed before the test, since a write error such as a full disk may show
                    // only when the buffer goes out. A file that could not be opened fails here
                    // too.
                    report(bool(out.flush()), c);
                });
                break;
            case ScriptCommand::AUDIO:
                session.call([c, report](Session& s) {
                    errno = 0;
                    report(s.writeWav(c.argument), c);
                });
                break;
            case ScriptCommand::QUIT:
                session.quit();
                break;
        }
    }
    // The closing quit belongs to no script line; with 0 a stall message calls it "the script" and
    // doesn't blame the last line.
    session.atLine(0);
    session.quit();  // the end of the script is like quit
    Session::End end;
    try {
        end = session.run(program);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zuvik: the program failed: %s\n", e.what());
        return 1;
    }
    if (end == Session::End::Stalled) {
        std::fprintf(stderr, "zuvik: %s; stopped\n", session.stallReason().c_str());
        return 3;
    }
    // A first line of 0 means that no input or output command was left over.
    const auto [first, last] = session.linesNotRun();
    if (first > 0) {
        const std::string lines = first == last
                                      ? "line " + std::to_string(first)
                                      : "lines " + std::to_string(first) + " to " + std::to_string(last);
        const std::string why =
            end == Session::End::Quit ? "they come after the quit on line " + std::to_string(quitLine)
            : end == Session::End::Exited
                ? "the program ended first (status " + std::to_string(session.exitStatus()) + ")"
                : "the program ended first";
        std::fprintf(stderr, "zuvik: %s not run: %s\n", lines.c_str(), why.c_str());
    }
    // The program's own status goes before outputFailed; a failed file has then been reported on
    // stderr only.
    if (end == Session::End::Exited) return session.exitStatus();
    return outputFailed ? 1 : 0;
}

}  // namespace host
