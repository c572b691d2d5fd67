// A headless virtual PC driven by a script of timed actions, for tests, scripted runs
// and the command-line tools. The program runs on the calling thread; the actions are
// carried out as the program polls for input and virtual time passes.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pc {
class Machine;
}

namespace host {

struct Tone {
    double startSeconds;
    double lengthSeconds;
    double frequencyHz;
};

class Session {
public:
    // A fresh virtual PC, attached to the program's services. When the actions have run
    // out, the program ends at its next input poll or idle moment (End::ScriptEnded),
    // unless endWhenActionsRunOut is false (the command-line tools): then it runs on.
    explicit Session(bool endWhenActionsRunOut = true);
    ~Session();  // detaches it
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Actions, carried out in order. A key or mouse action happens at the program's
    // next input poll or idle moment once the virtual clock has reached it. Each input
    // is seen on its own: the next action waits until the program has read the last
    // key (both bytes of an extended one) or polled the mouse once. A wait counts from
    // the moment the action before it was carried out; a wait at the end lets the
    // program run that long before the actions run out. When the program leaves a key
    // unread for 60 s of virtual time while actions wait behind it, run ends (Stalled).
    Session& key(const std::string& name, int times = 1);  // "a", "RETURN", "F1", "UP", "CTRL-C", ...
    Session& type(const std::string& text);                // each character as a key
    Session& wait(int ms);                                 // let the program run for ms of virtual time
    Session& mouse(int x, int y, const std::string& buttons = "none");  // left, right, both, none
    Session& call(std::function<void(Session&)> fn);                    // look at the screen at that moment
    Session& quit();  // the program ends there, as when the window closes
    // Tags the actions added from now on with the script line they come from.
    Session& atLine(int line);

    enum class End {
        Returned,     // the function returned
        Exited,       // the program ended itself (exitProgram)
        ScriptEnded,  // the actions ran out while the program waited for input
        Quit,         // a quit action
        Stalled,      // the program left a key unread for longer than the watchdog allows
                      // (see stallReason)
    };
    // Runs program (app::runProgram, play::runGame, any piece of the program) until it
    // returns, ends or the actions run out while it waits for input.
    End run(const std::function<void()>& program);
    int exitStatus() const;
    std::string stallReason() const;  // which line it was on, and why
    // The first and last line of the key, mouse and look actions left when run ended
    // (0, 0 when none are left).
    std::pair<int, int> linesNotRun() const;

    // The screen as it is now, as displayed (the display start applied). Columns and
    // rows are 1-based, pixels 0-based.
    int mode() const;                           // 3, 6 or 16
    std::string text() const;                   // 25 lines of 80 characters, each ended by '\n'
    std::string row(int row) const;             // 1-based, 80 characters
    int cellColour(int column, int row) const;  // text mode: the attribute; graphics: the colour of the
                                                // character's lit pixels, -1 blank, -2 mixed
    int pixel(int x, int y) const;              // colour number at a pixel of the current mode
    uint32_t rgb(int x, int y) const;           // 0xRRGGBB as shown
    // PNG, as the window shows it (640x480), or native: the mode's own pixels.
    bool screenshot(const std::string& path, bool native = false) const;

    double seconds() const;           // virtual time since the start
    std::vector<Tone> tones() const;  // what the speaker played so far
    bool writeWav(const std::string& path) const;

    pc::Machine& machine();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace host
