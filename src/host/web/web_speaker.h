// The speaker on the page. A thread of the program's side turns the machine's
// timestamped speaker changes into samples a few milliseconds behind the machine's
// clock and writes them to a ring in shared memory; the page's AudioWorklet plays them
// from there. The thread sleeps until the worklet has taken samples.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "host/speaker_synth.h"

namespace pc {
class Machine;
}

namespace host {

class WebSpeaker {
public:
    static constexpr int RING = 8192;    // samples; a power of two
    static constexpr int QUANTUM = 128;  // what the worklet takes at a time
    static constexpr int64_t QUIET_AFTER_NS = 2'000'000'000;

    // A new program run (nullptr before its machine goes): nothing of the last one plays.
    void connect(pc::Machine* machine);
    void setVolume(float amplitude);  // 0 is silent
    // The page's audio runs at rate Hz: the thread starts (once).
    void start(int rate);
    // Takes the machine's changes for the speaker thread (dropped before the audio starts).
    // True while the speaker has sounded lately: the page may suspend its audio
    // otherwise, so that a silent game does not keep the audio threads busy.
    bool busy();

    // The ring and its counters, for the worklet: it reads from read up to write (both
    // counts of samples, wrapping), stores read and adds to wake.
    float ring[RING] = {};
    std::atomic<int32_t> write{0}, read{0}, wakeWord{0};
    // How far behind the machine's clock the worklet takes its samples, measured as it
    // takes them: the last, the largest and the mean, in microseconds.
    std::atomic<int32_t> lagLastUs{0}, lagMaxUs{0}, lagCount{0};
    std::atomic<int64_t> lagSumUs{0};
    std::atomic<int32_t> lateMaxUs{0};

private:
    void run();
    void step();  // under mutex_
    void noteChange(bool sounding, int64_t timeNs);

    std::mutex mutex_;
    std::mutex handedMutex_;
    std::vector<pc::SpeakerChange> handed_;  // taken by the page's thread, not yet rendered
    pc::Machine* machine_ = nullptr;
    bool fresh_ = true;  // a new machine since the last step
    std::unique_ptr<SpeakerSynth> synth_;
    std::thread thread_;
    int rate_ = 0;
    std::atomic<float> amplitude_{0.1f};
    std::atomic<bool> started_{false};
    int64_t playNs_ = -1;   // the time of the sample at write
    int32_t syncedAt_ = 0;  // write when playNs_ was last set anew
    int32_t lastRead_ = 0;
    std::atomic<bool> lastSounding_{false};
    std::atomic<int64_t> lastChangeNs_{-1};
    bool quiet_ = true;  // page's thread: quiet for QUIET_AFTER_NS since the last change
};

WebSpeaker& webSpeaker();

}  // namespace host
