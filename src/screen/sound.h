// Speaker tones and the waits that pace the game.
#pragma once
#include <cstdint>

namespace screen {

constexpr int32_t TONE_DIVISOR = 1331000;
extern int16_t retraceTiming;

int32_t readTicks();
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

void resetSoundState();

}  // namespace screen
