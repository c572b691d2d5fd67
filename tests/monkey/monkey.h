// The monkey: the whole program on a headless virtual PC under random input, with a
// watchdog on input polling and a check of the board against the game record.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace monkey {

struct Config {
    uint64_t seed = 1;
    double virtualSeconds = 600;  // stop once this much virtual time has passed
    double realSeconds = 60;      // ... or this much real time
    uint64_t maxInputs = 0;       // ... or once this many inputs were given (0: no limit)
    // Longer than any screen can go without polling for input (the slowest is a search
    // at the top level on the largest board, which still polls between root moves).
    double stallVirtualSeconds = 120;
    double stallRealSeconds = 300;
    int maxFailures = 5;
    bool progress = false;  // a line on stderr every ten seconds of real time
};

struct Figures {
    uint64_t inputs = 0, keys = 0, mouseActions = 0;
    // Of every input and the virtual time it was given at: two runs that show the same
    // figure gave the program the same inputs at the same moments.
    uint64_t inputDigest = 14695981039346656037ull;
    uint64_t runs = 0, games = 0, moves = 0;
    uint64_t boardChecks = 0, searchChecks = 0, recordFullSkips = 0;
    double virtualSeconds = 0, realSeconds = 0;
    int widths[11] = {}, heights[11] = {}, corners[2] = {}, variants[3] = {}, adapters[3] = {};
    std::vector<std::string> failures;
    void print(std::FILE* out) const;
};

class Monkey {
public:
    explicit Monkey(const Config& config);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // Runs the whole program again and again, each time from reset state on random
    // settings, until the budget or the failure limit is reached.
    void run();
    // One life of program on a fresh virtual PC (the tests use small programs).
    void runOnce(const std::function<void()>& program, bool answerAdapter);
    bool budgetSpent() const;

    const Figures& figures() const;

    struct Impl;

private:
    Impl* impl_;
};

}  // namespace monkey
