#include "host/sdl/sdl_audio.h"

#include <cstdlib>

#include "pc/machine.h"

namespace host {
namespace {
// Sound is played this much after the program made it, so a whole buffer of changes
// is known before it is rendered: one buffer of BUFFER_SAMPLES and room for a late
// callback.
constexpr int BUFFER_SAMPLES = 256;
constexpr int64_t LATENCY_NS = 12'000'000;
constexpr int64_t DRIFT_NS = 50'000'000;
}  // namespace

SpeakerOutput::SpeakerOutput(pc::Machine& machine, float amplitude) : machine_(machine) {
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = BUFFER_SAMPLES;
    want.callback = &SpeakerOutput::callback;
    want.userdata = this;
    synth_ = std::make_unique<SpeakerSynth>(want.freq, amplitude);
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) return;
    rate_ = have.freq;
    synth_ = std::make_unique<SpeakerSynth>(rate_, amplitude);
    SDL_PauseAudioDevice(device_, 0);
}

SpeakerOutput::~SpeakerOutput() {
    if (device_) SDL_CloseAudioDevice(device_);
}

void SpeakerOutput::setAmplitude(float amplitude) {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    synth_->setAmplitude(amplitude);
    SDL_UnlockAudioDevice(device_);
}

void SpeakerOutput::drainIfClosed() {
    if (!device_) machine_.takeSpeakerChanges();
}

void SpeakerOutput::callback(void* self, Uint8* stream, int bytes) {
    static_cast<SpeakerOutput*>(self)->fill(reinterpret_cast<float*>(stream), bytes / int(sizeof(float)));
}

void SpeakerOutput::fill(float* out, int count) {
    for (const pc::SpeakerChange& c : machine_.takeSpeakerChanges()) synth_->add(c);
    // The device's clock is not ours: a callback that comes early or late would let the
    // sound run ahead of the program or fall behind it, so each buffer takes up a quarter
    // of the drift (too little to hear) and a stall is caught up at once.
    const int64_t target = machine_.nowNs() - LATENCY_NS;
    if (playNs_ < 0 || std::llabs(target - playNs_) > DRIFT_NS)
        playNs_ = target;
    else
        playNs_ += (target - playNs_) / 4;
    synth_->render(playNs_, out, count);
    playNs_ += int64_t(count) * 1'000'000'000 / rate_;
}

}  // namespace host
