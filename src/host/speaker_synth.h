// Turns the speaker's timestamped changes into sound: a band-limited square wave of
// 1193182 / divisor Hz while the gate is open, with short ramps so that starts and
// stops do not click and one tone runs into the next without a gap.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "pc/speaker.h"

namespace host {

class SpeakerSynth {
public:
    SpeakerSynth(int sampleRate, float amplitude);
    void add(const pc::SpeakerChange& change);  // in time order
    // The samples of [startNs, startNs + count / rate); uses the changes up to there.
    void render(int64_t startNs, float* out, int count);
    void setAmplitude(float amplitude) { amplitude_ = amplitude; }
    size_t pending() const { return changes_.size(); }
    int64_t lastChangeNs() const { return changes_.empty() ? -1 : changes_.back().timeNs; }

private:
    int rate_;
    float amplitude_;
    std::deque<pc::SpeakerChange> changes_;
    double phase_ = 0, step_ = 0;
    bool sounding_ = false;
    float envelope_ = 0;
};

struct ToneSpan {
    double startSeconds, lengthSeconds, frequencyHz;
};
// The tones of a change sequence; one still sounding lasts until endNs.
std::vector<ToneSpan> tonesOf(const std::vector<pc::SpeakerChange>& changes, int64_t endNs);

// A 16-bit mono WAV of the changes from time 0 to endNs.
bool writeWavFile(const char* path, const std::vector<pc::SpeakerChange>& changes, int64_t endNs);

}  // namespace host
