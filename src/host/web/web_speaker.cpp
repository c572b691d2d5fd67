#include "host/web/web_speaker.h"

#include <emscripten/emscripten.h>
#include <emscripten/threading.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "pc/machine.h"

namespace host {
namespace {
// Sound is rendered this much behind the machine's clock, so that a change the program
// is making just now is known before its moment is rendered; the worklet adds the few
// milliseconds it keeps in hand. A larger gap (the audio was suspended) is skipped.
constexpr int64_t BEHIND_NS = 4'000'000;
constexpr int64_t RESYNC_NS = 100'000'000;
}  // namespace

void WebSpeaker::connect(pc::Machine* machine) {
    std::lock_guard<std::mutex> lock(mutex_);
    machine_ = machine;
    fresh_ = true;
    {
        std::lock_guard<std::mutex> handed(handedMutex_);
        handed_.clear();
    }
    lastSounding_ = false;
    lastChangeNs_ = -1;
    quiet_ = true;
}

void WebSpeaker::setVolume(float amplitude) {
    amplitude_ = amplitude;
}

void WebSpeaker::start(int rate) {
    if (rate <= 0 || started_.exchange(true)) return;
    rate_ = rate;
    thread_ = std::thread([this] { run(); });
    thread_.detach();  // lives as long as the page
}

void WebSpeaker::noteChange(bool sounding, int64_t timeNs) {
    lastSounding_ = sounding;
    lastChangeNs_ = timeNs;
}

bool WebSpeaker::busy() {
    // The page's thread alone sets machine_ (and ends machines), so it reads it without the
    // lock. It takes the changes as it looks (it is woken by them) and hands them to the
    // speaker thread, which is woken only by the worklet: woken by every frame too, it
    // cost the page's thread more than the rest of a waiting game.
    if (!machine_) return false;
    std::vector<pc::SpeakerChange> changes = machine_->takeSpeakerChanges();
    for (const pc::SpeakerChange& c : changes) noteChange(c.sounding, c.timeNs);
    if (started_ && !changes.empty()) {
        std::lock_guard<std::mutex> lock(handedMutex_);
        handed_.insert(handed_.end(), changes.begin(), changes.end());
    }
    // Quiet stays quiet until the next change: a waiting game's frames read no clock here.
    if (changes.empty() && quiet_) return false;
    const int64_t last = lastChangeNs_;
    quiet_ = !lastSounding_ && (last < 0 || machine_->nowNs() - last >= QUIET_AFTER_NS);
    return !quiet_;
}

void WebSpeaker::run() {
    for (;;) {
        const int32_t seen = wakeWord.load();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            step();
        }
        emscripten_futex_wait(&wakeWord, uint32_t(seen), INFINITY);
    }
}

void WebSpeaker::step() {
    if (fresh_) {
        fresh_ = false;
        synth_ = std::make_unique<SpeakerSynth>(rate_, amplitude_);
        playNs_ = -1;
    }
    if (!machine_) return;
    std::vector<pc::SpeakerChange> changes;
    {
        std::lock_guard<std::mutex> lock(handedMutex_);
        changes.swap(handed_);
    }
    for (const pc::SpeakerChange& c : changes) {
        // A change handed over after its moment was rendered sounds that much late.
        if (playNs_ >= 0 && c.timeNs < playNs_) {
            const int32_t us = int32_t(std::min<int64_t>((playNs_ - c.timeNs) / 1000, INT32_MAX));
            if (us > lateMaxUs) lateMaxUs = us;
        }
        synth_->add(c);
    }
    synth_->setAmplitude(amplitude_);
    const int64_t now = machine_->nowNs();
    const int32_t w = write.load(std::memory_order_relaxed), r = read.load(std::memory_order_acquire);
    const double sampleNs = 1e9 / rate_;
    // The first sample of what the worklet took last, against the machine's clock now.
    if (r != lastRead_ && playNs_ >= 0 && int32_t(r - QUANTUM - syncedAt_) >= 0 && int32_t(w - r) >= 0) {
        const int64_t lagUs = (now - playNs_ + int64_t(double(int32_t(w - r) + QUANTUM) * sampleNs)) / 1000;
        const int32_t us = int32_t(std::clamp<int64_t>(lagUs, 0, INT32_MAX));
        lagLastUs = us;
        if (us > lagMaxUs) lagMaxUs = us;
        lagSumUs += us;
        ++lagCount;
    }
    lastRead_ = r;
    const int64_t target = now - BEHIND_NS;
    if (playNs_ < 0 || std::llabs(target - playNs_) > RESYNC_NS) {
        playNs_ = target;
        syncedAt_ = w;
    }
    const int64_t due = int64_t(double(target - playNs_) / sampleNs);
    const int32_t count = int32_t(std::min<int64_t>(due, RING - int32_t(w - r)));
    if (count <= 0) return;
    const int at = int(uint32_t(w) & (RING - 1));
    const int first = std::min(count, RING - at);
    synth_->render(playNs_, ring + at, first);
    if (count > first) synth_->render(playNs_ + int64_t(first * sampleNs), ring, count - first);
    playNs_ += int64_t(count * sampleNs);
    write.store(w + count, std::memory_order_release);
}

WebSpeaker& webSpeaker() {
    static WebSpeaker* speaker = new WebSpeaker;  // lives as long as the page
    return *speaker;
}

}  // namespace host

extern "C" {

// The page's audio runs at rate Hz: samples go to the ring from now on.
EMSCRIPTEN_KEEPALIVE void zuvik_audio_start(int rate) {
    host::webSpeaker().start(rate);
}

// Where the worklet finds the ring: its address, its size, and the addresses of write,
// read and the wake word.
EMSCRIPTEN_KEEPALIVE const int32_t* zuvik_audio_ring() {
    static int32_t layout[5];
    host::WebSpeaker& s = host::webSpeaker();
    const auto at = [](const void* p) { return int32_t(reinterpret_cast<uintptr_t>(p)); };
    layout[0] = at(s.ring);
    layout[1] = host::WebSpeaker::RING;
    layout[2] = at(&s.write);
    layout[3] = at(&s.read);
    layout[4] = at(&s.wakeWord);
    return layout;
}

// The sound's lag in microseconds (see WebSpeaker): 0 the last, 1 the largest, 2 the
// mean, 3 how many were measured, 4 the most a change came late to the speaker thread
// (after its moment was rendered); 5 starts the figures again.
EMSCRIPTEN_KEEPALIVE double zuvik_sound_lag(int which) {
    host::WebSpeaker& s = host::webSpeaker();
    const int32_t count = s.lagCount;
    switch (which) {
        case 0:
            return s.lagLastUs;
        case 1:
            return s.lagMaxUs;
        case 2:
            return count ? double(s.lagSumUs) / count : 0;
        case 3:
            return count;
        case 4:
            return s.lateMaxUs;
        default:
            s.lagMaxUs = 0, s.lagSumUs = 0, s.lagCount = 0, s.lateMaxUs = 0;
            return 0;
    }
}

// 1 while the speaker has sounded lately (see WebSpeaker::busy).
EMSCRIPTEN_KEEPALIVE int zuvik_sound_busy() {
    return host::webSpeaker().busy() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void zuvik_volume(double amplitude) {
    host::webSpeaker().setVolume(float(amplitude));
}

}  // extern "C"
