// Speaker tones and the busy waits that pace the game.
#include "screen/sound.h"

#include "rules/random.h"
#include "screen/input.h"
#include "screen/services.h"

namespace screen {

SoundState soundState;

namespace {

constexpr uint16_t STATUS_PORT = 0x3DA;
constexpr uint8_t RETRACE_BIT = 0x08;
constexpr uint16_t SPEAKER_PORT = 0x61;
constexpr uint16_t TIMER_CONTROL = 0x43;
constexpr uint16_t TIMER_CHANNEL2 = 0x42;

bool inRetrace() {
    return (portReadByte(STATUS_PORT) & RETRACE_BIT) != 0;
}

// Adds in 32 bits with wrap-around, as the 16-bit code did with its add/adc pair.
int32_t addTicks(int32_t base, int32_t n) {
    return int32_t(uint32_t(base) + uint32_t(n));
}

}  // namespace

int32_t readTicks() {
    return biosTicks();
}

int32_t readTickBits(int32_t mask) {
    return biosTicks(uint32_t(mask)) & mask;
}

void waitTicks(int16_t n) {
    const int32_t start = readTicks();
    const int32_t deadline = addTicks(start, n);
    for (;;) {
        const int32_t now = readTicks();
        if (now >= deadline) return;
        // The BIOS count restarts at midnight; a count below the start means it did, and
        // the wait is over rather than lasting another day.
        if (now < start) return;
    }
}

void calibrateRetrace() {
    const int32_t deadline = addTicks(readTicks(), 3);
    const bool remembered = inRetrace();
    for (;;) {
        if (readTicks() >= deadline) {
            soundState.retraceTiming = 0;
            return;
        }
        if (inRetrace() != remembered) return;
    }
}

void waitRetrace() {
    if (soundState.retraceTiming == 0) return;
    while (inRetrace()) {
    }
    while (!inRetrace()) {
    }
}

void waitRetraces(int16_t n) {
    if (soundState.retraceTiming == 0) {
        waitTicks(int16_t(n >> 1));
        return;
    }
    for (int16_t i = 0; i < n; ++i) waitRetrace();
}

void speakerOn() {
    soundState.savedSpeakerPort = portReadByte(SPEAKER_PORT);
    if (playOptions.sound == 1) portWriteByte(SPEAKER_PORT, uint8_t(soundState.savedSpeakerPort | 0x03));
}

void setToneFrequency(int16_t f) {
    portWriteByte(TIMER_CONTROL, 0xB6);
    const uint16_t divisor = f == 0 ? uint16_t(0xFFFF) : uint16_t(TONE_DIVISOR / int32_t(f));
    portWriteByte(TIMER_CHANNEL2, uint8_t(divisor & 0xFF));
    portWriteByte(TIMER_CHANNEL2, uint8_t(divisor >> 8));
}

void speakerOff() {
    portWriteByte(SPEAKER_PORT, soundState.savedSpeakerPort);
}

void tone(int16_t f, int16_t n) {
    setToneFrequency(f);
    speakerOn();
    waitRetraces(n);
    speakerOff();
}

void risingSweep() {
    speakerOn();
    for (int16_t f = 100; f < 1200; f = int16_t(f + 50)) {
        setToneFrequency(f);
        waitRetrace();
    }
    speakerOff();
}

void randomTones() {
    for (int i = 0; i < 5; ++i) tone(int16_t(rules::nextRandom() & 1023), 1);
}

}  // namespace screen
