// The speaker on the page: the page's audio callback asks for samples, rendered from
// the machine's timestamped speaker changes a little behind the machine's clock.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "host/speaker_synth.h"

namespace pc {
class Machine;
}

namespace host {

class WebSpeaker {
public:
    void connect(pc::Machine* machine);  // a new program run: nothing of the last one plays
    void setVolume(float amplitude);     // 0 is silent
    // count samples at rate Hz into the buffer it returns; the page calls it from its
    // audio callback, which browsers allow only after the first key or click.
    const float* render(int count, int rate);
    static constexpr int64_t QUIET_AFTER_NS = 2'000'000'000;
    // Takes the machine's changes as they come (dropping them until the sound has
    // started). True while the speaker has sounded lately: the page may suspend its
    // audio otherwise, so that a silent game does not keep the audio thread busy.
    bool pump();

private:
    pc::Machine* machine_ = nullptr;
    std::unique_ptr<SpeakerSynth> synth_;
    int rate_ = 0;
    float amplitude_ = 0.1f;
    int64_t playNs_ = -1;
    bool lastSounding_ = false;
    int64_t lastChangeNs_ = -1;
    std::vector<float> buffer_;
};

WebSpeaker& webSpeaker();

}  // namespace host
