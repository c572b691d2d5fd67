// The monkey itself: its checks catch what they are for, and a bounded run of the whole
// program under random input finds nothing. Under ctest the run is the same every time: a
// fixed seed and a fixed number of inputs (ZUVIK_MONKEY_INPUTS). ZUVIK_MONKEY_SEED,
// ZUVIK_MONKEY_SECONDS (real time instead of a number of inputs) and
// ZUVIK_MONKEY_VIRTUAL_HOURS set another, a longer or a repeated run (scripts/monkey.sh).
#include "monkey/monkey.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "app/main_flow.h"
#include "rules/board.h"
#include "rules/game_moves.h"
#include "rules/movegen.h"
#include "screen/input.h"
#include "screen/services.h"
#include "screen/sound.h"

namespace {

double envNumber(const char* name, double fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtod(v, nullptr) : fallback;
}

monkey::Config smallConfig() {
    monkey::Config c;
    c.seed = 11;
    c.realSeconds = 30;
    c.virtualSeconds = 1000;
    return c;
}

bool anyFailureContains(const monkey::Figures& f, const std::string& text) {
    for (const std::string& s : f.failures)
        if (s.find(text) != std::string::npos) return true;
    return false;
}

TEST(Monkey, CatchesABoardThatLeftTheRecord) {
    app::resetProgramState();
    monkey::Monkey m(smallConfig());
    m.runOnce(
        [] {
            rules::setUpGame(rules::gamePosition);
            screen::pollKey();  // the game is seen set up
            rules::findMove(rules::gamePosition, rules::gameLists, 0, -1);
            const rules::Square from = rules::gameLists.moveList.origins[1];
            ASSERT_EQ(rules::makeMove(rules::gamePosition, rules::gameLists, from,
                                      rules::Square(from + rules::gameLists.moveList.offsets[1]), 0),
                      0);
            screen::pollKey();
            rules::gamePosition.board[from] = rules::BLACK_KING;  // a piece back where it came from
            for (;;) screen::pollKey();
        },
        false);
    const monkey::Figures& f = m.figures();
    EXPECT_EQ(f.games, 1u);
    EXPECT_EQ(f.moves, 1u);
    EXPECT_EQ(f.boardChecks, 2u);
    ASSERT_EQ(f.failures.size(), 1u);
    EXPECT_TRUE(anyFailureContains(f, "board differs from the replayed record")) << f.failures[0];
}

TEST(Monkey, WatchdogCatchesAScreenThatStopsPolling) {
    app::resetProgramState();
    monkey::Monkey m(smallConfig());
    m.runOnce(
        [] {
            screen::pollKey();
            // Waits on the clock alone for longer than any screen may.
            const int32_t start = screen::readTicks();
            while (screen::readTicks() - start < 182 * 20) {
            }
            for (;;) screen::pollKey();
        },
        false);
    ASSERT_EQ(m.figures().failures.size(), 1u);
    EXPECT_TRUE(anyFailureContains(m.figures(), "no input poll for 199 s")) << m.figures().failures[0];
}

TEST(Monkey, ProgramEndingItselfIsAFailure) {
    app::resetProgramState();
    monkey::Monkey m(smallConfig());
    m.runOnce([] { screen::exitProgram(1); }, false);
    EXPECT_TRUE(anyFailureContains(m.figures(), "ended itself with status 1"));
}

TEST(Monkey, WholeProgramUnderRandomInput) {
    monkey::Config c;
    const char* seed = std::getenv("ZUVIK_MONKEY_SEED");
    c.seed = seed && *seed ? std::strtoull(seed, nullptr, 10) : 1;
    // A real-time budget would make the input count, and so the inputs, depend on the load.
    const double seconds = envNumber("ZUVIK_MONKEY_SECONDS", 0);
    c.realSeconds = seconds > 0 ? seconds : std::numeric_limits<double>::infinity();
    c.maxInputs = seconds > 0 ? 0 : uint64_t(envNumber("ZUVIK_MONKEY_INPUTS", 5000));
    c.virtualSeconds = envNumber("ZUVIK_MONKEY_VIRTUAL_HOURS", 1000) * 3600;
    c.progress = envNumber("ZUVIK_MONKEY_PROGRESS", 0) != 0;
    std::printf("monkey seed %llu (ZUVIK_MONKEY_SEED repeats it)\n", static_cast<unsigned long long>(c.seed));
    monkey::Monkey m(c);
    m.run();
    const monkey::Figures& f = m.figures();
    f.print(stdout);
    std::fflush(stdout);
    EXPECT_TRUE(f.failures.empty()) << f.failures.front();
    // It did play: the checks above are not vacuous.
    EXPECT_GT(f.games, 0u);
    EXPECT_GT(f.moves, 0u);
    EXPECT_GT(f.boardChecks, 0u);
}

}  // namespace
