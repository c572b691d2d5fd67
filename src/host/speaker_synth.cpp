/*
 * Speaker changes wait in a queue, and render() takes each one off as its time comes, producing
 * samples from a phase, a step and a loudness envelope that carry over between calls. Consecutive
 * calls must therefore move forward in time, and changes must be added in order, before the span
 * they fall in is rendered. writeWavFile() runs such a synth over a whole sequence in chunks,
 * while tonesOf() lists the same changes as spans without rendering them.
 */
#include "host/speaker_synth.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace host {
namespace {

// The band-limiting correction at a step of the wave (t: phase since the step).
double polyBlep(double t, double dt) {
    // Just after the step the correction is -(1 - t)^2 with t scaled to one sample: -1 on the
    // step, -0.25 half a sample later, 0 after a full sample.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

SpeakerSynth::SpeakerSynth(int sampleRate, float amplitude) : rate_(sampleRate), amplitude_(amplitude) {}

void SpeakerSynth::add(const pc::SpeakerChange& change) {
    changes_.push_back(change);
}

void SpeakerSynth::render(int64_t startNs, float* out, int count) {
    const float ramp = 1.0f / (0.002f * float(rate_));  // 2 ms fade in and out
    const int64_t endNs = startNs + int64_t(count - 1) * 1'000'000'000 / rate_;
    // The last sample's time decides: a change due after it cannot affect this block, so the queue
    // is left alone.
    if (!sounding_ && envelope_ == 0 && (changes_.empty() || changes_.front().timeNs > endNs)) {
        // Silence: only the wave's phase goes on, step by step as below.
        for (int i = 0; i < count; ++i) {
            out[i] = 0.0f;
            if (step_ > 0) {
                phase_ += step_;
                if (phase_ >= 1.0) phase_ -= 1.0;
            }
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        const int64_t t = startNs + int64_t(i) * 1'000'000'000 / rate_;
        // A change takes effect at the first sample at or after its time; when several are due,
        // the last one wins.
        while (!changes_.empty() && changes_.front().timeNs <= t) {
            const pc::SpeakerChange& c = changes_.front();
            sounding_ = c.sounding;
            const double hz = pc::toneHz(c.divisor);
            // Above the audible band the cone does not follow: silence, not aliasing.
            step_ = hz < 0.45 * rate_ ? hz / rate_ : 0.0;
            changes_.pop_front();
        }
        const float target = sounding_ && step_ > 0 ? 1.0f : 0.0f;
        // At 44100 Hz the ramp is 1/88.2 a sample, so a full fade takes 89 samples; min and max
        // stop it exactly on the target.
        if (envelope_ < target) envelope_ = std::min(target, envelope_ + ramp);
        if (envelope_ > target) envelope_ = std::max(target, envelope_ - ramp);
        double value = 0.0;
        if (step_ > 0) {
            value = phase_ < 0.5 ? 1.0 : -1.0;
            // The wave rises at phase 0 and falls at 0.5, so the second correction is subtracted,
            // with the phase shifted half a period.
            value += polyBlep(phase_, step_);
            value -= polyBlep(std::fmod(phase_ + 0.5, 1.0), step_);
            phase_ += step_;
            if (phase_ >= 1.0) phase_ -= 1.0;
        }
        out[i] = float(value) * envelope_ * amplitude_;
    }
}

std::vector<ToneSpan> tonesOf(const std::vector<pc::SpeakerChange>& changes, int64_t endNs) {
    std::vector<ToneSpan> tones;
    for (size_t i = 0; i < changes.size(); ++i) {
        if (!changes[i].sounding) continue;
        const int64_t end = i + 1 < changes.size() ? changes[i + 1].timeNs : endNs;
        tones.push_back(
            {changes[i].timeNs / 1e9, double(end - changes[i].timeNs) / 1e9, pc::toneHz(changes[i].divisor)});
    }
    return tones;
}

namespace {

constexpr int WAV_RATE = 44100;
constexpr int64_t NS_PER_SECOND = 1'000'000'000;

// Samples in [0, ns) and the time of a sample, both without an overflowing product.
int64_t samplesBefore(int64_t ns) {
    // Whole seconds and the remainder are converted apart: 1.5 s gives 44100 + 22050 = 66150
    // samples.
    return ns / NS_PER_SECOND * WAV_RATE + ns % NS_PER_SECOND * WAV_RATE / NS_PER_SECOND;
}
int64_t sampleTimeNs(int64_t sample) {
    return sample / WAV_RATE * NS_PER_SECOND + sample % WAV_RATE * NS_PER_SECOND / WAV_RATE;
}

}  // namespace

bool writeWavFile(const char* path, const std::vector<pc::SpeakerChange>& changes, int64_t endNs) {
    const int64_t count = endNs > 0 ? samplesBefore(endNs) : 0;
    // A WAV file counts its bytes in 32 bits: about 13.5 hours at this rate.
    if (count * 2 > int64_t(UINT32_MAX) - 36) {
        errno = EFBIG;
        return false;
    }
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    auto u32 = [f](uint32_t v) {
        for (int i = 0; i < 4; ++i) std::fputc((v >> (8 * i)) & 0xFF, f);
    };
    auto u16 = [f](uint16_t v) {
        std::fputc(v & 0xFF, f);
        std::fputc(v >> 8, f);
    };
    const uint32_t bytes = uint32_t(count * 2);
    std::fwrite("RIFF", 1, 4, f);
    // The 36 bytes are the rest of the header after this field; the length is known beforehand, so
    // nothing is patched later.
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(1);
    u32(WAV_RATE);
    u32(WAV_RATE * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);

    // Rendered and written a piece at a time, so a long silence costs no memory.
    SpeakerSynth synth(WAV_RATE, 0.3f);
    for (const pc::SpeakerChange& c : changes) synth.add(c);
    constexpr int CHUNK = 4096;
    float samples[CHUNK];
    unsigned char out[CHUNK * 2];
    bool ok = true;
    for (int64_t at = 0; at < count && ok; at += CHUNK) {
        const int n = int(std::min<int64_t>(CHUNK, count - at));
        // Each chunk's start is computed from its sample index, so rounding does not add up over a
        // long file.
        synth.render(sampleTimeNs(at), samples, n);
        for (int i = 0; i < n; ++i) {
            const auto v = uint16_t(int16_t(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767)));
            out[2 * i] = uint8_t(v & 0xFF);
            out[2 * i + 1] = uint8_t(v >> 8);
        }
        ok = std::fwrite(out, 2, size_t(n), f) == size_t(n);
    }
    // fclose comes first so that the file is closed even after a failed write, and its own result
    // counts because it flushes buffered data.
    return std::fclose(f) == 0 && ok;
}

}  // namespace host
