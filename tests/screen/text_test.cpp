// Text output: the number and string writers, the panel lines and the small formatters.
#include "screen/text.h"

#include <climits>
#include <ostream>

#include "screen/draw.h"
#include "screen/services.h"
#include "screen_fixture.h"

namespace {

using namespace screentest;

// Each test puts its screen calls in a lambda passed to run, then reads the result from session
// with columns (row, first column, last column) and cellColour. Values held in the screen's global
// state, such as the column counter and the panel column, are copied to locals inside the lambda
// and compared after it. Two parameterised suites feed putLong and putMove from case lists; the
// rest are single scenarios. indexOfChar touches no screen and is tested without the fixture.
struct LongCase {
    int32_t value;
    const char* text;
};
// Lets GoogleTest name a case by its value; without an operator<< it would print the raw bytes of
// the struct.
std::ostream& operator<<(std::ostream& out, const LongCase& c) {
    return out << c.value;
}

class PutLong : public ScreenTest, public ::testing::WithParamInterface<LongCase> {};

TEST_P(PutLong, WritesTheDecimalDigitsAndCountsThem) {
    const LongCase c = GetParam();
    int16_t counted = 0;
    run([&] {
        screen::videoState.videoType = screen::EGA;
        screen::initGraphics();
        screen::setCursor(1, 1);
        // Cleared last, so that the counter holds only what putLong adds.
        screen::textState.columnCounter = 0;
        screen::putLong(c.value);
        counted = screen::textState.columnCounter;
    });
    const std::string expected = c.text;
    // One column past the number is read as well, so a stray character after it fails: for -7,
    // columns 1 to 3 must hold "-7 ".
    EXPECT_EQ(columns(session, 1, 1, int(expected.size()) + 1), expected + " ");
    EXPECT_EQ(counted, int16_t(expected.size()));
}

// INT32_MIN has no positive counterpart in 32 bits, so a writer that takes the sign off by
// negating the value would overflow on it.
INSTANTIATE_TEST_SUITE_P(Cases, PutLong,
                         ::testing::Values(LongCase{0, "0"}, LongCase{-7, "-7"}, LongCase{1200000, "1200000"},
                                           LongCase{10, "10"}, LongCase{INT32_MAX, "2147483647"},
                                           LongCase{INT32_MIN, "-2147483648"}));

TEST_F(ScreenTest, PutStringFollowsEachLineFeedWithCarriageReturn) {
    int16_t counted = 0;
    run([&] {
        screen::videoState.videoType = screen::EGA;
        screen::initGraphics();
        screen::setCursor(5, 3);
        screen::textState.columnCounter = 0;
        screen::putString("a\nb");
        counted = screen::textState.columnCounter;
    });
    EXPECT_EQ(columns(session, 3, 5, 6), "a ");
    EXPECT_EQ(columns(session, 4, 1, 2), "b ");  // the CR brought it back to the first column
    // The line feed and the added carriage return count like letters: a, LF, CR and b make 4.
    EXPECT_EQ(counted, 4);
}

TEST_F(ScreenTest, CombinedWritersAndCursorName) {
    run([&] {
        screen::videoState.videoType = screen::VGA;
        screen::initGraphics();
        screen::setCursor(1, 2);
        screen::putStringNumber("Pos :", -12);
        screen::putNumberString(7, "x");
        screen::putStringLong(" L", 70000);
        screen::putChar(' ');
        // The text so far fills columns 1 to 18. The name C7 is padded to three columns, 19 to 21,
        // which puts the bar in 22.
        screen::putCursorName(3, 7);
        screen::putChar('|');
    });
    EXPECT_EQ(columns(session, 2, 1, 20), "Pos :-127x L70000 C7");
    EXPECT_EQ(columns(session, 2, 21, 22), " |");
}

TEST_F(ScreenTest, CursorReadBackIsOneBased) {
    screen::TextCursor cursor{};
    run([&] {
        screen::videoState.videoType = screen::EGA;
        screen::initGraphics();
        screen::setCursor(12, 9);
        screen::putString("abc");
        cursor = screen::getCursor();
    });
    // Three characters written from column 12 leave the cursor on 15, the column after the last
    // one.
    EXPECT_EQ(cursor.column, 15);
    EXPECT_EQ(cursor.row, 9);
}

struct MoveCase {
    int16_t from, to;
    const char* shown;  // the five columns after the move, X where untouched
};
std::ostream& operator<<(std::ostream& out, const MoveCase& c) {
    return out << c.from << "-" << c.to;
}

class PutMove : public ScreenTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(PutMove, ShowsDisplayNumbersPaddedToFiveColumns) {
    const MoveCase c = GetParam();
    int16_t counted = 0;
    run([&] {
        gameScreen(screen::EGA);
        screen::setCursor(1, 1);
        // The X filler tells the columns putMove writes, padding blanks included, from those it
        // leaves alone.
        screen::putString("XXXXXXXX");
        screen::setCursor(1, 1);
        const rules::Square origin = rules::geometry.numberedSquare[c.from];
        // The target is passed as a signed distance from the origin, both taken from the display
        // numbers through numberedSquare.
        screen::putMove(origin, int16_t(rules::geometry.numberedSquare[c.to] - origin));
        counted = screen::textState.columnCounter;
    });
    EXPECT_EQ(columns(session, 1, 1, 8), c.shown);
    // The first X left gives the width written: "1-5  XXX" gives 5, two blanks included. The eight
    // X put out earlier must not be in the count.
    EXPECT_EQ(counted, std::max<int16_t>(5, int16_t(std::string(c.shown).find('X'))));
}

INSTANTIATE_TEST_SUITE_P(Cases, PutMove,
                         ::testing::Values(MoveCase{9, 14, "9-14 XXX"}, MoveCase{1, 5, "1-5  XXX"},
                                           MoveCase{22, 18, "22-18XXX"}));

TEST_F(ScreenTest, PanelLineClearsTheRestOfTheRowButNeverColumnEighty) {
    int16_t panel = 0;
    run([&] {
        gameScreen(screen::EGA);
        panel = screen::videoState.geometry.panelColumn;
        screen::setCursor(80, 5);
        screen::putChar('Z');
        // Longer than "New", so anything panelLine fails to clear shows up in the row.
        screen::panelText("A longer old text", 5);
        screen::panelLine("New", 5);
        screen::panelLineNumber("Level:", 4, 6);
    });
    ASSERT_EQ(panel, 60);
    EXPECT_EQ(columns(session, 5, 60, 80), "New                 Z");
    EXPECT_EQ(columns(session, 6, 60, 67), "Level:4 ");
}

TEST(IndexOfChar, FindsTheFirstOccurrenceOrMinusOne) {
    struct Case {
        const char* s;
        int16_t c;
        int16_t index;
    };
    // Looking for 0 gives -1, not 4, the place of the string's terminator.
    const Case cases[] = {{"CEV ", 'V', 2}, {"CEV ", 'C', 0}, {"CEV ", ' ', 3}, {"CEV ", 'x', -1},
                          {"CEV ", 0, -1},  {"abca", 'a', 0}, {"", 'a', -1}};
    for (const Case& c : cases) EXPECT_EQ(screen::indexOfChar(c.s, c.c), c.index) << c.s << " " << c.c;
}

TEST_F(ScreenTest, TextColourIsTheSharedBlueLowRegister) {
    int colourAfterSet = -1;
    uint16_t blBefore = 0, blAfter = 0;
    run([&] {
        screen::videoState.videoType = screen::CGA;
        screen::initGraphics();
        blBefore = screen::serviceState.regs.bl();
        screen::setTextColour(12);  // nothing on the two-colour adapter
        blAfter = screen::serviceState.regs.bl();
        gameScreen(screen::EGA);
        screen::setTextColour(12);
        screen::setCursor(1, 1);
        screen::putChar('A');
        colourAfterSet = screen::textColour();
        // loadPalette uses the same register, so a text colour set before it is lost and has to be
        // set again.
        screen::loadPalette();
        screen::setCursor(1, 2);
        screen::putChar('B');
    });
    EXPECT_EQ(blBefore, blAfter);
    EXPECT_EQ(colourAfterSet, 12);
    EXPECT_EQ(session.cellColour(1, 1), 12);
    EXPECT_EQ(session.cellColour(1, 2), 15);  // loadPalette left BL at 15
}

}  // namespace
