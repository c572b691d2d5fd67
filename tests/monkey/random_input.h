// The monkey's hands: random keys (every code a PC keyboard can put in the DOS queue,
// extended keys included) and random mouse moves and clicks, with random pauses.
#pragma once
#include <cstdint>
#include <random>

namespace monkey {

struct Input {
    bool mouse = false;
    uint8_t character = 0;  // 0: an extended key, scanCode follows
    uint8_t scanCode = 0;
    int x = 0, y = 0, buttons = 0;
    int64_t pauseNs = 0;  // before the next input
};

class InputSource {
public:
    explicit InputSource(uint64_t seed) : rng_(seed) {}

    // The answer to the start-up adapter question: c, e or v in either case.
    Input adapterChoice();
    Input next();

    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }

private:
    Input key();
    Input mouse();
    int64_t pause();

    std::mt19937_64 rng_;
    bool buttonHeld_ = false;
    int heldX_ = 0, heldY_ = 0;
};

}  // namespace monkey
