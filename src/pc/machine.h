// The virtual PC. Its program side is called on the program's thread through the
// services binding (screen/services.cpp); its host side (input, frames, speaker
// changes, quit) may be used from any thread and is all that crosses between them.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "pc/clock.h"
#include "pc/keyboard.h"
#include "pc/mouse_driver.h"
#include "pc/registers.h"
#include "pc/speaker.h"
#include "pc/video.h"

namespace pc {

// Thrown on the program's thread to unwind it; the host or session catches them.
struct ProgramExit {
    int status;
};
struct ProgramQuit {};

enum class ClockKind {
    Real,     // wall-clock time; idle loops sleep until the next event
    Virtual,  // virtual time, a fixed cost for each piece of work (pc/virtual_speed.h);
              // idle loops jump the clock to the next event
};

// A snapshot of the screen for the host.
struct Frame {
    VideoState video;
    uint64_t sequence = 0;
};

// What the scripted host plugs in; called on the program's thread.
class ScriptHook {
public:
    virtual ~ScriptHook() = default;
    // At every input poll (key or mouse read) and idle moment. May feed input, or throw
    // to end the program. inputWait: the program is polling the keyboard or mouse.
    virtual void onPoll(bool inputWait, bool idle) = 0;
    // Virtual time of the next pending action, or -1 when there is none.
    virtual int64_t nextActionNs() const = 0;
};

class Machine {
public:
    explicit Machine(ClockKind clock);
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // ---- program side (the program's thread)
    void videoBios(Registers& r);
    void dos(Registers& r);
    void mouseDriver(Registers& r);
    void portWrite(uint16_t port, uint8_t value);
    void portWriteWord(uint16_t port, uint16_t value);
    uint8_t portRead(uint16_t port);
    // watched: the bits of the count the caller looks at. A waiting loop that looks at
    // high bits alone sleeps on a real clock through the ticks that leave them as they
    // were; a virtual clock still stops at every tick (replays keep their timing).
    int32_t biosTicks(uint32_t watched = ~0u);
    void memoryWrite(uint16_t segment, uint16_t offset, uint8_t value) {
        if (quit_.load(std::memory_order_relaxed)) throw ProgramQuit{};
        idlePolls_ = 0;
        retraceWatched_ = false;
        dirty_ = true;
        if (segment == 0xA000)
            adapter_.writePlanes(offset, value);
        else if (segment == 0xB800)
            adapter_.writeB800(offset, value);
        if (++writesSinceCheck_ >= 256) checkpoint();
    }
    uint8_t memoryRead(uint16_t segment, uint16_t offset) const;
    [[noreturn]] void exitProgram(int status);
    // The program has returned: its last screen goes to the host even when it was drawn
    // within a display period of the frame before (the notice after the order form is).
    void programEnded() {
        if (publishing_ && dirty_) publish();
    }
    // The program's own work between its service calls, counted in the search's moves:
    // the virtual clock runs on by their cost; a real clock has seen that time pass.
    void compute(uint64_t searchMoves);
    // The card the player said the PC has; its refresh paces the retrace (VGA at first).
    void setVideoCard(VideoCard card);

    // ---- program's thread, for the session and tests
    const VideoState& video() const { return adapter_.state; }
    int64_t nowNs() const;  // the machine's clock since power-on
    void setScriptHook(ScriptHook* hook) { hook_ = hook; }
    void setPublishing(bool on) { publishing_ = on; }
    // Called on the program's thread after each published frame and each speaker change,
    // so a host can sleep until there is something to show or play. Set before the
    // program runs.
    void setOutputListener(std::function<void()> listener) { outputListener_ = std::move(listener); }
    bool pointerShown() const { return pointerShown_.load(std::memory_order_relaxed); }
    int exitStatus() const { return exitStatus_; }

    // ---- host side (any thread)
    void pushKey(uint8_t character, uint8_t scanCode = 0);  // character 0: an extended key
    // Pixels of the current mode. A press shows at the program's next read of the
    // buttons even when released before it, as a driver counts presses, unless that read
    // comes more than MOUSE_LATCH_NS later (the program was not looking: the mouse off,
    // a search). Any change wakes an idle wait. With a virtual clock, call it on the
    // program's thread (as the script host does).
    void setMouse(int x, int y, int buttons);
    void requestQuit();
    bool quitRequested() const { return quit_.load(); }
    bool keysPending() const;
    // Copies the latest published frame when it is newer than lastSequence.
    bool takeFrame(Frame& out, uint64_t lastSequence) const;
    uint64_t frameSequence() const;
    int frameMode() const;  // mode of the latest published frame
    std::vector<SpeakerChange> takeSpeakerChanges();
    void pointerPosition(int& x, int& y) const;
    bool programWaiting() const { return waiting_.load(); }  // asleep in an idle loop

    static constexpr int IDLE_POLLS = 50;  // unchanged polls that make a loop idle
    // A real clock sleeps sooner: each wake of a waiting loop (every tick, while it
    // watches the tick count) then costs a few passes of it, not fifty.
    static constexpr int IDLE_POLLS_REAL = 8;
    static constexpr int64_t SPREAD_POLL_NS = 200'000;      // real clock: polls this far apart
                                                            // are not a waiting loop
    static constexpr int64_t MISSED_RETRACES_KEPT = 4;      // a wait catches up on at most these
    static constexpr int64_t MOUSE_LATCH_NS = 110'000'000;  // about two ticks

private:
    enum PollKind : unsigned { KEY = 1, MOUSE = 2, TICKS = 4, RETRACE = 8 };
    void serviceEntry();  // the call's cost (a real clock: its time, read once), then endWrites()
    void checkpoint();    // between calls: the clock read again if a frame may be due, endWrites()
    void endWrites();     // quit check, the cost of the memory writes, frame publishing
    // The time of the service call in progress: on a real clock as read when it began (or
    // at the checkpoint after), one read of it for all that the call does.
    int64_t callNowNs() const { return clock_ == ClockKind::Real ? callNs_ : virtualNs_; }
    void activity() {
        idlePolls_ = 0;
        polledKinds_ = 0;
        tickBits_ = 0;
        retraceWatched_ = false;
    }
    bool retraceStatus();
    void notePoll(PollKind kind, uint32_t value, uint32_t tickBits = 0);
    void idle();
    void publish();
    void speakerChanged();
    int64_t realNs() const;

    const ClockKind clock_;
    VideoAdapter adapter_;
    Speaker speaker_;
    ScriptHook* hook_ = nullptr;
    std::function<void()> outputListener_;
    int exitStatus_ = 0;

    // program-side clock and idle state
    int64_t startRealNs_;
    int64_t virtualNs_ = 0;
    int64_t callNs_ = 0;  // real clock: see callNowNs()
    int64_t retracePeriodNs_ = retracePeriodNs(VideoCard::VGA);
    int writesSinceCheck_ = 0;
    int idlePolls_ = 0;
    unsigned polledKinds_ = 0;
    uint32_t tickBits_ = 0;  // the bits of the tick count looked at since, with TICKS
    uint32_t lastPolled_[4] = {};
    bool dirty_ = true;
    bool publishing_ = false;
    int64_t lastPublishNs_ = -1;
    int64_t lastPollRealNs_ = 0;
    MouseDriver mouse_;
    // The retrace as the program sees it: while it does nothing but read the status,
    // every retrace that began since its last read shows, however late the read.
    bool retraceWatched_ = false;  // the last call was a status read or a port write
    bool retraceShown_ = false;    // what that read answered
    int64_t retraceReadNs_ = 0;
    int64_t retracesOwed_ = 0;

    // crossing state
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    KeyBuffer keys_;
    MouseInput mouseInput_;
    int pressedSinceRead_ = 0;  // buttons pressed since the program last read them
    int64_t pressedAtNs_ = 0;   // the latest of those presses
    uint64_t mouseEvents_ = 0;
    std::unique_ptr<Frame> frame_;
    std::vector<SpeakerChange> speakerChanges_;
    std::atomic<bool> quit_{false};
    std::atomic<bool> pointerShown_{false};
    std::atomic<bool> waiting_{false};
};

// The machine the program's services use. Attach before the program runs; with none
// attached, a quiet virtual machine stands in (pure tests that never wait for input).
void attach(Machine* machine);
Machine* attached();
Machine& current();

}  // namespace pc
