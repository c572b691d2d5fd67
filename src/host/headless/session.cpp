/*
 * Runs a program on a machine with a virtual clock while a queue of timed actions feeds it keys,
 * mouse states and callbacks. The calls that build a script only append to the queue. Actions are
 * carried out in onPoll, the machine's hook, so nothing happens unless the program polls. The hook
 * ends a run by throwing through the program's own frames up to run(), which turns each kind of
 * exception into an End value. Delays count from the moment the previous action was carried out,
 * so a late action moves all later ones back.
 */
#include "host/headless/session.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

#include "host/key_names.h"
#include "host/png_file.h"
#include "host/readback.h"
#include "host/speaker_synth.h"
#include "pc/machine.h"
#include "pc/render.h"

namespace host {
namespace {

// Thrown by the hook and caught in run(). They derive from nothing, so a handler for
// std::exception in the program doesn't stop them, though a catch (...) that doesn't rethrow
// would.
struct ScriptEnd {};
struct Stalled {};

// How long the program may leave a key unread, with actions waiting behind it, before
// the session gives up on it.
constexpr int64_t WATCHDOG_NS = 60'000'000'000;

// One queued step. MARK does nothing itself: it only carries a delay that must pass before the
// next step.
struct Action {
    enum Kind { KEY, MOUSE, CALL, QUIT, MARK } kind;
    explicit Action(Kind k) : kind(k) {}
    int64_t delayNs = 0;  // after the previous action was carried out
    int line = 0;         // the script line it comes from; 0 for none
    PcKey key{0, 0};
    int repeat = 1;  // a key sent this many times, one at a time
    int x = 0, y = 0, buttons = 0;
    std::function<void(Session&)> fn;
};

// One bit for each button, left 1 and right 2, so both is 3. A wrong name throws while the script
// is being built, not during the run.
int buttonsByName(const std::string& name) {
    if (name == "none") return 0;
    if (name == "left") return 1;
    if (name == "right") return 2;
    if (name == "both") return 3;
    throw std::invalid_argument("mouse buttons must be left, right, both or none: " + name);
}

}  // namespace

// The state behind a Session and the hook its machine calls. The machine keeps a pointer to this
// object, so the two live and die together.
struct Session::Impl : pc::ScriptHook {
    Session& session;
    const bool endWhenActionsRunOut;
    pc::Machine machine{pc::ClockKind::Virtual};
    std::deque<Action> actions;
    // Waiting time not yet given to an action; add() moves it into the next one and starts again
    // from 0.
    int64_t pendingDelayNs = 0;
    int64_t lastActionNs = 0;
    int exitStatus = 0;
    int currentLine = 0;
    int lastInputLine = 0;      // the line of the last key or mouse action carried out
    int64_t stalledSince = -1;  // since when the program has left the script waiting
    std::string stallReason;
    std::vector<pc::SpeakerChange> speakerHistory;

    Impl(Session& s, bool endWhenOut) : session(s), endWhenActionsRunOut(endWhenOut) {}

    void add(Action a) {
        a.delayNs = pendingDelayNs;
        a.line = currentLine;
        pendingDelayNs = 0;
        actions.push_back(std::move(a));
    }

    // Gives up when the program has left a key unread, with actions held back behind it,
    // for longer than the watchdog allows.
    void watch(bool held, int64_t now) {
        // A single poll with the key read, or with nothing due behind it, starts the count afresh,
        // so only an unbroken stretch can reach the limit.
        if (!held) {
            stalledSince = -1;
            return;
        }
        if (stalledSince < 0) stalledSince = now;
        // Measured on the virtual clock, not in real time. Exactly 60 s is still allowed.
        if (now - stalledSince <= WATCHDOG_NS) return;
        stallReason = lineText(actions.front().line) + " is held back: the program has not read the key of " +
                      lineText(lastInputLine) + " for " + std::to_string(WATCHDOG_NS / 1'000'000'000) + " s";
        throw Stalled{};
    }

    static std::string lineText(int line) { return line > 0 ? "line " + std::to_string(line) : "the script"; }

    int64_t nextActionNs() const override {
        // -1 means that nothing is queued. The sum is the same one onPoll compares with the
        // current time.
        return actions.empty() ? -1 : pc::virtualLater(lastActionNs, actions.front().delayNs);
    }

    void onPoll(bool inputWait, bool /*idle*/) override {
        const int64_t now = machine.nowNs();
        bool gaveInput = false;
        // The program sees every input on its own: nothing more happens until it has
        // read the last key (both bytes of an extended one) or the mouse once.
        while (!actions.empty() && pc::virtualLater(lastActionNs, actions.front().delayNs) <= now &&
               !gaveInput && !machine.keysPending()) {
            Action& front = actions.front();
            // A key sent 3 times after a delay of 100 ms waits those 100 ms once; the second is
            // due as soon as the first has been read. The last one, with repeat down to 1, takes
            // the ordinary path below and leaves the queue.
            if (front.kind == Action::KEY && front.repeat > 1) {
                // A repeat is sent as it goes, never stored as copies.
                --front.repeat;
                front.delayNs = 0;
                lastActionNs = now;
                lastInputLine = front.line;
                machine.pushKey(front.key.character, front.key.scanCode);
                gaveInput = true;
                break;
            }
            // Moved out and removed before it is carried out, so a callback that queues more
            // actions finds a queue without its own, and a QUIT that throws is not left behind in
            // it.
            Action a = std::move(front);
            const bool input = a.kind == Action::KEY || a.kind == Action::MOUSE;
            actions.pop_front();
            lastActionNs = now;
            if (input) lastInputLine = a.line;
            switch (a.kind) {
                case Action::KEY:
                    machine.pushKey(a.key.character, a.key.scanCode);
                    break;
                case Action::MOUSE:
                    machine.setMouse(a.x, a.y, a.buttons);
                    break;
                case Action::CALL:
                    a.fn(session);
                    break;
                case Action::QUIT:
                    throw pc::ProgramQuit{};
                case Action::MARK:
                    break;
            }
            gaveInput = gaveInput || input;
        }
        // The program must be waiting for input with nothing unread, so it has dealt with the last
        // key first. Input given in this very poll puts the end off to a later one.
        if (actions.empty() && endWhenActionsRunOut && inputWait && !gaveInput && !machine.keysPending())
            throw ScriptEnd{};
        if (!endWhenActionsRunOut) return;
        // Worked out again, because the loop may have changed both the front action and
        // lastActionNs.
        const bool held = !actions.empty() && pc::virtualLater(lastActionNs, actions.front().delayNs) <= now;
        watch(held && machine.keysPending(), now);
    }

    // The first and last script lines of the input and output actions still queued.
    std::pair<int, int> linesLeft() const {
        int first = 0, last = 0;
        for (const Action& a : actions) {
            // Waits and quits are passed over, as leaving them out loses no input or output. A
            // repeated key that was sent only in part still counts as left.
            if (a.line == 0 || a.kind == Action::QUIT || a.kind == Action::MARK) continue;
            if (first == 0) first = a.line;
            last = a.line;
        }
        return {first, last};
    }

    // Adds the machine's new changes to those collected before, so tones() and writeWav() can be
    // called repeatedly and still cover the whole run.
    const std::vector<pc::SpeakerChange>& history() {
        for (const pc::SpeakerChange& c : machine.takeSpeakerChanges()) speakerHistory.push_back(c);
        return speakerHistory;
    }
};

Session::Session(bool endWhenActionsRunOut) : impl_(std::make_unique<Impl>(*this, endWhenActionsRunOut)) {
    impl_->machine.setScriptHook(impl_.get());
    pc::attach(&impl_->machine);
}

Session::~Session() {
    // Another session may have attached its machine since; that one must stay attached.
    if (pc::attached() == &impl_->machine) pc::attach(nullptr);
}

Session& Session::key(const std::string& name, int times) {
    std::optional<PcKey> k = keyByName(name);
    // Thrown when the key is queued, so a wrong name shows before the program runs.
    if (!k) throw std::invalid_argument("unknown key name: " + name);
    if (times < 1) return *this;
    Action a(Action::KEY);
    a.key = *k;
    a.repeat = times;
    impl_->add(std::move(a));
    return *this;
}

Session& Session::type(const std::string& text) {
    // Each character is looked up as a key name of its own and becomes a separate action, so the
    // program reads one before the next is sent.
    for (char c : text) key(std::string(1, c));
    return *this;
}

Session& Session::wait(int ms) {
    impl_->pendingDelayNs = pc::virtualLater(impl_->pendingDelayNs, int64_t(std::max(ms, 0)) * 1'000'000);
    // Without the mark, a wait at the end of a script would have no action to carry it and would
    // be lost. wait(200) followed by a key gives a mark due after 200 ms and a key due right
    // behind it.
    impl_->add(Action(Action::MARK));  // the program runs at least this long
    return *this;
}

Session& Session::mouse(int x, int y, const std::string& buttons) {
    Action a(Action::MOUSE);
    a.x = x;
    a.y = y;
    a.buttons = buttonsByName(buttons);
    impl_->add(std::move(a));
    return *this;
}

Session& Session::call(std::function<void(Session&)> fn) {
    Action a(Action::CALL);
    a.fn = std::move(fn);
    impl_->add(std::move(a));
    return *this;
}

Session& Session::quit() {
    impl_->add(Action(Action::QUIT));
    return *this;
}

Session& Session::atLine(int line) {
    impl_->currentLine = line;
    return *this;
}

Session::End Session::run(const std::function<void()>& program) {
    // Attached again, because a session made after this one has put its own machine in place.
    // Exceptions not listed below pass on to the caller.
    pc::attach(&impl_->machine);
    try {
        program();
        return End::Returned;
    } catch (const pc::ProgramExit& e) {
        impl_->exitStatus = e.status;
        return End::Exited;
    } catch (const ScriptEnd&) {
        return End::ScriptEnded;
    } catch (const pc::ProgramQuit&) {
        return End::Quit;
    } catch (const Stalled&) {
        return End::Stalled;
    }
}

std::string Session::stallReason() const {
    return impl_->stallReason;
}

std::pair<int, int> Session::linesNotRun() const {
    return impl_->linesLeft();
}

int Session::exitStatus() const {
    return impl_->exitStatus;
}

int Session::mode() const {
    return impl_->machine.video().mode;
}

std::string Session::text() const {
    return screenText(impl_->machine.video());
}

std::string Session::row(int row) const {
    std::string line;
    for (int column = 0; column < 80; ++column)
        line += cellCharacter(impl_->machine.video(), column, row - 1);
    return line;
}

int Session::cellColour(int column, int row) const {
    return cellColourOf(impl_->machine.video(), column - 1, row - 1);
}

int Session::pixel(int x, int y) const {
    return pc::pixelColour(impl_->machine.video(), x, y);
}

uint32_t Session::rgb(int x, int y) const {
    return pc::pixelRgb(impl_->machine.video(), x, y);
}

bool Session::screenshot(const std::string& path, bool native) const {
    int x, y;
    impl_->machine.pointerPosition(x, y);
    const pc::VideoState& s = impl_->machine.video();
    // Keeps the pointer inside the current mode's picture: with 200 lines, a y of 300 becomes 199.
    x = std::clamp(x, 0, s.width() - 1);
    y = std::clamp(y, 0, (s.mode == 16 ? 350 : 200) - 1);
    pc::Image picture;
    if (native)
        pc::renderScreen(s, impl_->machine.pointerShown(), x, y, picture);
    else
        pc::renderPicture(s, impl_->machine.pointerShown(), x, y, picture);
    return writePng(path, picture);
}

double Session::seconds() const {
    return double(impl_->machine.nowNs()) / 1e9;
}

std::vector<Tone> Session::tones() const {
    std::vector<Tone> out;
    for (const ToneSpan& t : tonesOf(impl_->history(), impl_->machine.nowNs()))
        out.push_back({t.startSeconds, t.lengthSeconds, t.frequencyHz});
    return out;
}

bool Session::writeWav(const std::string& path) const {
    return writeWavFile(path.c_str(), impl_->history(), impl_->machine.nowNs());
}

pc::Machine& Session::machine() {
    return impl_->machine;
}

}  // namespace host
