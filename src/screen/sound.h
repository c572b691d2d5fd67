// Speaker tones and the waits that pace the game.
#pragma once
#include <cstdint>

namespace screen {

constexpr int32_t TONE_DIVISOR = 1331000;
// How the waits are paced and the speaker port as the sound found it.
struct SoundState {
    int16_t retraceTiming = 1;
    uint8_t savedSpeakerPort = 0;
};
extern SoundState soundState;

int32_t readTicks();
// The tick count's bits in mask alone, for a loop that keeps time by them.
int32_t readTickBits(int32_t mask);
void waitTicks(int16_t n);
void calibrateRetrace();
void waitRetrace();
void waitRetraces(int16_t n);
void speakerOn();
void setToneFrequency(int16_t f);
void speakerOff();
void tone(int16_t f, int16_t n);
void risingSweep();
void randomTones();

}  // namespace screen
