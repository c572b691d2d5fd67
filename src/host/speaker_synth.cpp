#include "host/speaker_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace host {
namespace {

// The band-limiting correction at a step of the wave (t: phase since the step).
double polyBlep(double t, double dt) {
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
    for (int i = 0; i < count; ++i) {
        const int64_t t = startNs + int64_t(i) * 1'000'000'000 / rate_;
        while (!changes_.empty() && changes_.front().timeNs <= t) {
            const pc::SpeakerChange& c = changes_.front();
            sounding_ = c.sounding;
            const double hz = pc::toneHz(c.divisor);
            // Above the audible band the cone does not follow: silence, not aliasing.
            step_ = hz < 0.45 * rate_ ? hz / rate_ : 0.0;
            changes_.pop_front();
        }
        const float target = sounding_ && step_ > 0 ? 1.0f : 0.0f;
        if (envelope_ < target) envelope_ = std::min(target, envelope_ + ramp);
        if (envelope_ > target) envelope_ = std::max(target, envelope_ - ramp);
        double value = 0.0;
        if (step_ > 0) {
            value = phase_ < 0.5 ? 1.0 : -1.0;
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

bool writeWavFile(const char* path, const std::vector<pc::SpeakerChange>& changes, int64_t endNs) {
    constexpr int RATE = 44100;
    SpeakerSynth synth(RATE, 0.3f);
    for (const pc::SpeakerChange& c : changes) synth.add(c);
    const int64_t count = endNs > 0 ? endNs * RATE / 1'000'000'000 : 0;
    std::vector<float> samples(static_cast<size_t>(count));
    constexpr int CHUNK = 4096;
    for (int64_t at = 0; at < count; at += CHUNK)
        synth.render(at * 1'000'000'000 / RATE, samples.data() + at,
                     int(std::min<int64_t>(CHUNK, count - at)));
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
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(1);
    u32(RATE);
    u32(RATE * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    for (float s : samples) u16(uint16_t(int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
    return std::fclose(f) == 0;
}

}  // namespace host
