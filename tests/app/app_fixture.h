// Shared helpers for the start-up and information screen tests.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/main_flow.h"
#include "host/headless/session.h"
#include "screen/video.h"

namespace apptest {

// Every test starts from the program's start-of-run state.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override { app::resetProgramState(); }
};

// Long enough for any slide, sweep or tone burst to finish before we look.
constexpr int SETTLE_MS = 3000;

inline std::string trimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Columns [from, to] (1-based) of a screen row.
inline std::string columns(const host::Session& s, int row, int from, int to) {
    return s.row(row).substr(from - 1, to - from + 1);
}

inline bool rowBlank(const host::Session& s, int row) {
    return trimRight(s.row(row)).empty();
}

// Puts the graphics screen up for pieces of the program run on their own.
inline void graphicsFor(int16_t type) {
    screen::videoState.videoType = type;
    screen::initGraphics();
}

}  // namespace apptest
