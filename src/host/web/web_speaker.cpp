#include "host/web/web_speaker.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

#include "pc/machine.h"

namespace host {
namespace {
// As in the window: sound is played this much after the program made it, so a whole
// buffer of changes is known before it is rendered; a larger drift is caught up at once.
constexpr int64_t LATENCY_NS = 100'000'000;
constexpr int64_t DRIFT_NS = 250'000'000;
}  // namespace

void WebSpeaker::connect(pc::Machine* machine) {
    machine_ = machine;
    lastSounding_ = false;
    lastChangeNs_ = -1;
    if (rate_) synth_ = std::make_unique<SpeakerSynth>(rate_, amplitude_);
    playNs_ = -1;
}

void WebSpeaker::setVolume(float amplitude) {
    amplitude_ = amplitude;
    if (synth_) synth_->setAmplitude(amplitude);
}

const float* WebSpeaker::render(int count, int rate) {
    buffer_.assign(size_t(count > 0 ? count : 0), 0.0f);
    if (!machine_ || count <= 0 || rate <= 0) return buffer_.data();
    if (rate != rate_ || !synth_) {
        rate_ = rate;
        synth_ = std::make_unique<SpeakerSynth>(rate_, amplitude_);
        playNs_ = -1;
    }
    pump();
    const int64_t target = machine_->nowNs() - LATENCY_NS;
    if (playNs_ < 0 || std::llabs(target - playNs_) > DRIFT_NS) playNs_ = target;
    synth_->render(playNs_, buffer_.data(), count);
    playNs_ += int64_t(count) * 1'000'000'000 / rate_;
    return buffer_.data();
}

bool WebSpeaker::pump() {
    if (!machine_) return false;
    for (const pc::SpeakerChange& c : machine_->takeSpeakerChanges()) {
        if (synth_) synth_->add(c);
        lastSounding_ = c.sounding;
        lastChangeNs_ = c.timeNs;
    }
    return lastSounding_ || (lastChangeNs_ >= 0 && machine_->nowNs() - lastChangeNs_ < QUIET_AFTER_NS);
}

WebSpeaker& webSpeaker() {
    static WebSpeaker* speaker = new WebSpeaker;  // lives as long as the page
    return *speaker;
}

}  // namespace host

extern "C" {

EMSCRIPTEN_KEEPALIVE const float* zuvik_audio(int count, int rate) {
    return host::webSpeaker().render(count, rate);
}

// 1 while the speaker has sounded lately (see WebSpeaker::pump).
EMSCRIPTEN_KEEPALIVE int zuvik_sound_busy() {
    return host::webSpeaker().pump() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void zuvik_volume(double amplitude) {
    host::webSpeaker().setVolume(float(amplitude));
}

}  // extern "C"
