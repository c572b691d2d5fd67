#include "pc/machine.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "pc/bios_video.h"
#include "pc/virtual_speed.h"

namespace pc {
namespace {

int64_t steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

Machine::Machine(ClockKind clock)
    : clock_(clock), startRealNs_(steadyNs()), frame_(std::make_unique<Frame>()) {
    adapter_.setMode(3);
    frame_->video = adapter_.state;
}

Machine::~Machine() {
    if (attached() == this) attach(nullptr);
}

int64_t Machine::realNs() const {
    return steadyNs() - startRealNs_;
}

int64_t Machine::nowNs() const {
    return clock_ == ClockKind::Real ? realNs() : virtualNs_;
}

void Machine::serviceEntry() {
    if (clock_ == ClockKind::Virtual)
        virtualNs_ = virtualLater(virtualNs_, SERVICE_CALL_NS);
    else
        callNs_ = realNs();
    endWrites();
}

void Machine::checkpoint() {
    if (clock_ == ClockKind::Real && publishing_ && dirty_) callNs_ = realNs();
    endWrites();
}

void Machine::endWrites() {
    if (quit_.load(std::memory_order_relaxed)) throw ProgramQuit{};
    if (clock_ == ClockKind::Virtual)
        virtualNs_ = virtualLater(virtualNs_, writesSinceCheck_ * MEMORY_WRITE_NS);
    writesSinceCheck_ = 0;
    if (publishing_ && dirty_) {
        const int64_t now = callNowNs();
        if (lastPublishNs_ < 0 || now - lastPublishNs_ >= retracePeriodNs_) publish();
    }
}

void Machine::compute(uint64_t searchMoves) {
    retraceWatched_ = false;
    if (clock_ == ClockKind::Virtual)
        virtualNs_ = virtualLater(
            virtualNs_,
            int64_t(std::min<uint64_t>(searchMoves, uint64_t(INT64_MAX) / SEARCH_MOVE_NS)) * SEARCH_MOVE_NS);
    checkpoint();
}

void Machine::setVideoCard(VideoCard card) {
    retracePeriodNs_ = retracePeriodNs(card);
}

void Machine::publish() {
    {
        std::lock_guard lock(mutex_);
        frame_->video = adapter_.state;
        ++frame_->sequence;
    }
    dirty_ = false;
    lastPublishNs_ = nowNs();
    if (outputListener_) outputListener_();
}

void Machine::notePoll(PollKind kind, uint32_t value, uint32_t tickBits) {
    int index = kind == KEY ? 0 : kind == MOUSE ? 1 : kind == TICKS ? 2 : 3;
    if (value != lastPolled_[index]) {
        lastPolled_[index] = value;
        idlePolls_ = 0;
        polledKinds_ = kind;
        tickBits_ = tickBits;
        return;
    }
    polledKinds_ |= kind;
    tickBits_ |= tickBits;
    if (clock_ == ClockKind::Real) {
        // Polls far apart are a computation that looks at the keys now and then (the
        // search does), not a waiting loop: it must not be put to sleep.
        const int64_t t = callNs_;
        if (t - lastPollRealNs_ > SPREAD_POLL_NS) idlePolls_ = 0;
        lastPollRealNs_ = t;
    }
    const int idleAfter = clock_ == ClockKind::Real ? IDLE_POLLS_REAL : IDLE_POLLS;
    if (++idlePolls_ >= idleAfter) {
        idlePolls_ = idleAfter;  // stays idle until something changes
        idle();
    }
}

void Machine::idle() {
    const bool inputWait = polledKinds_ & (KEY | MOUSE);
    if (hook_) hook_->onPoll(inputWait, true);
    const int64_t now = callNowNs();
    int64_t next = INT64_MAX;
    if (polledKinds_ & RETRACE) next = std::min(next, retraceEdgeAfter(now, retracePeriodNs_));
    if (clock_ == ClockKind::Virtual) {
        if (polledKinds_ & TICKS) next = std::min(next, tickEdgeAfter(now));
        if (hook_) {
            int64_t action = hook_->nextActionNs();
            if (action > now) next = std::min(next, action);
        }
        if (next == INT64_MAX) next = tickEdgeAfter(now);
        virtualNs_ = std::min(next, VIRTUAL_CLOCK_END_NS);
        return;
    }
    if (publishing_ && dirty_) publish();
    // Sleep until the next edge the loop watches, or input, or quit. Of the tick count,
    // only the edges that change a bit the loop looked at: a game's cursor that flashes
    // every fourth tick wakes it every fourth tick. A loop that watches neither the ticks
    // nor the retrace sees nothing of time: it sleeps until input comes (woken at every
    // tick, a waiting page's Worker cost as much as the rest of the page).
    if (polledKinds_ & TICKS) {
        const uint32_t lowest = tickBits_ & (~tickBits_ + 1);
        next = std::min(next, tickEdgeAfter(now, lowest ? int64_t(lowest) : 1));
    }
    std::unique_lock lock(mutex_);
    const uint64_t events = mouseEvents_;
    const auto woken = [this, events] { return quit_.load() || !keys_.empty() || mouseEvents_ != events; };
    waiting_ = true;
    if (next != INT64_MAX)
        wake_.wait_for(lock, std::chrono::nanoseconds(next - now), woken);
    else
        wake_.wait(lock, woken);
    waiting_ = false;
}

void Machine::videoBios(Registers& r) {
    serviceEntry();
    activity();
    dirty_ = true;
    if (videoBiosCall(adapter_, r) && publishing_) publish();
}

void Machine::dos(Registers& r) {
    serviceEntry();
    if (r.ah() != 0x06 || r.dl() != 0xFF) {
        activity();
        return;  // only direct console input is provided
    }
    if (hook_) hook_->onPoll(true, false);
    uint8_t key;
    {
        std::lock_guard lock(mutex_);
        key = keys_.pop();
    }
    r.setAl(key);
    if (key != 0)
        activity();
    else
        notePoll(KEY, 0);
}

void Machine::mouseDriver(Registers& r) {
    serviceEntry();
    if (r.ax == 3) {
        if (hook_) hook_->onPoll(true, false);
        MouseInput in;
        {
            std::lock_guard lock(mutex_);
            in = mouseInput_;
            if (callNowNs() - pressedAtNs_ <= MOUSE_LATCH_NS) in.buttons |= pressedSinceRead_;
            pressedSinceRead_ = 0;
        }
        notePoll(MOUSE, mouse_.read(r, in, adapter_.state.mode));
        return;
    }
    activity();
    if (r.ax == 0) mouse_.reset(r);
    if (r.ax == 1) mouse_.show();
    if (r.ax == 2) mouse_.hide();
    if (r.ax <= 2) {
        pointerShown_ = mouse_.shown();
        dirty_ = true;
    }
}

void Machine::speakerChanged() {
    {
        std::lock_guard lock(mutex_);
        speakerChanges_.push_back(speaker_.change(callNowNs()));
    }
    if (outputListener_) outputListener_();
}

void Machine::portWrite(uint16_t port, uint8_t value) {
    serviceEntry();
    activity();
    // A tone or a display start set just before a wait: should the host keep the program
    // from its next status read, the retraces that begin meanwhile still show to it.
    retraceWatched_ = true;
    retraceReadNs_ = callNowNs();
    retraceShown_ = inRetrace(retraceReadNs_, retracePeriodNs_);
    retracesOwed_ = 0;
    if (adapter_.writePort(port, value)) {
        dirty_ = true;
        return;
    }
    bool changed = false;
    if (port == 0x43)
        changed = speaker_.writeControl(value);
    else if (port == 0x42)
        changed = speaker_.writeCounter(value);
    else if (port == 0x61)
        changed = speaker_.writeGate(value);
    if (changed) speakerChanged();
}

void Machine::portWriteWord(uint16_t port, uint16_t value) {
    portWrite(port, uint8_t(value & 0xFF));
    portWrite(uint16_t(port + 1), uint8_t(value >> 8));
}

uint8_t Machine::portRead(uint16_t port) {
    serviceEntry();
    if (port == 0x3DA) {
        const bool retrace = retraceStatus();
        notePoll(RETRACE, retrace);
        retraceWatched_ = true;
        return retrace ? 0x09 : 0x00;  // bit 3 vertical retrace, bit 0 no display
    }
    activity();
    if (port == 0x61) return speaker_.readGate();
    uint8_t value;
    if (adapter_.readPort(port, value)) return value;
    return 0xFF;
}

bool Machine::retraceStatus() {
    const int64_t now = callNowNs();
    const bool actual = inRetrace(now, retracePeriodNs_);
    if (clock_ == ClockKind::Virtual) return actual;  // a virtual clock is never late
    if (!retraceWatched_) {
        retracesOwed_ = 0;
    } else {
        // A wait woken late (the host's scheduler, never the program) still sees each
        // retrace it slept through: the bit falls, then rises once for each of them.
        retracesOwed_ = std::min(MISSED_RETRACES_KEPT,
                                 retracesOwed_ + retracesBetween(retraceReadNs_, now, retracePeriodNs_));
    }
    retraceReadNs_ = now;
    bool shown = actual;
    if (retracesOwed_ > 0 && retraceShown_) {
        shown = false;
    } else if (retracesOwed_ > 0) {
        shown = true;
        --retracesOwed_;
    }
    retraceShown_ = shown;
    return shown;
}

int32_t Machine::biosTicks(uint32_t watched) {
    serviceEntry();
    // Counted from power-on and never set back: no midnight roll-over.
    const uint32_t ticks = uint32_t(ticksAt(callNowNs()));
    notePoll(TICKS, ticks, watched);
    return int32_t(ticks);
}

uint8_t Machine::memoryRead(uint16_t segment, uint16_t offset) const {
    if (segment == 0xA000) return adapter_.readPlanes(offset);
    if (segment == 0xB800) return adapter_.readB800(offset);
    return 0xFF;
}

void Machine::exitProgram(int status) {
    exitStatus_ = status;
    if (publishing_) publish();
    throw ProgramExit{status};
}

// ---- host side

void Machine::pushKey(uint8_t character, uint8_t scanCode) {
    {
        std::lock_guard lock(mutex_);
        if (!keys_.push(character, scanCode)) return;
    }
    wake_.notify_all();
}

void Machine::setMouse(int x, int y, int buttons) {
    {
        std::lock_guard lock(mutex_);
        if (x == mouseInput_.x && y == mouseInput_.y && buttons == mouseInput_.buttons) return;
        if (buttons & ~mouseInput_.buttons) {
            pressedSinceRead_ |= buttons & ~mouseInput_.buttons;
            pressedAtNs_ = nowNs();
        }
        mouseInput_ = {x, y, buttons};
        ++mouseEvents_;
    }
    wake_.notify_all();
}

void Machine::requestQuit() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
}

bool Machine::keysPending() const {
    std::lock_guard lock(mutex_);
    return !keys_.empty();
}

bool Machine::takeFrame(Frame& out, uint64_t lastSequence) const {
    std::lock_guard lock(mutex_);
    if (frame_->sequence == lastSequence) return false;
    out = *frame_;
    return true;
}

uint64_t Machine::frameSequence() const {
    std::lock_guard lock(mutex_);
    return frame_->sequence;
}

int Machine::frameMode() const {
    std::lock_guard lock(mutex_);
    return frame_->video.mode;
}

std::vector<SpeakerChange> Machine::takeSpeakerChanges() {
    std::lock_guard lock(mutex_);
    std::vector<SpeakerChange> out;
    out.swap(speakerChanges_);
    return out;
}

void Machine::pointerPosition(int& x, int& y) const {
    std::lock_guard lock(mutex_);
    x = mouseInput_.x;
    y = mouseInput_.y;
}

// ---- the attached machine

namespace {
// Atomic: a signal's thread asks the attached machine to quit.
std::atomic<Machine*> attachedMachine{nullptr};
}  // namespace

void attach(Machine* machine) {
    attachedMachine.store(machine, std::memory_order_release);
}
Machine* attached() {
    return attachedMachine.load(std::memory_order_acquire);
}

Machine& current() {
    if (Machine* m = attachedMachine.load(std::memory_order_acquire)) return *m;
    static Machine* standIn = new Machine(ClockKind::Virtual);  // lives for the whole run
    return *standIn;
}

}  // namespace pc
