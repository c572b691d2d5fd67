// The speaker through the default audio device.
#pragma once
#include <SDL.h>

#include <memory>

#include "host/speaker_synth.h"

namespace pc {
class Machine;
}

namespace host {

class SpeakerOutput {
public:
    // Opens the default device; without one the changes are just dropped.
    SpeakerOutput(pc::Machine& machine, float amplitude);
    ~SpeakerOutput();
    SpeakerOutput(const SpeakerOutput&) = delete;
    SpeakerOutput& operator=(const SpeakerOutput&) = delete;
    bool open() const { return device_ != 0; }
    void setAmplitude(float amplitude);
    void drainIfClosed();  // call now and then from the main loop

private:
    static void callback(void* self, Uint8* stream, int bytes);
    void fill(float* out, int count);

    pc::Machine& machine_;
    SDL_AudioDeviceID device_ = 0;
    int rate_ = 44100;
    std::unique_ptr<SpeakerSynth> synth_;
    int64_t playNs_ = -1;  // machine time of the next sample
};

}  // namespace host
