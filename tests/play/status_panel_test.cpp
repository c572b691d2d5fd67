// The status panel: every row, its colour and that shorter texts cover longer ones.
#include "engine/search.h"
#include "play/game.h"
#include "play/panel.h"
#include "play_fixture.h"

namespace playtest {
namespace {

using PanelTest = PlayTest;

TEST_F(PanelTest, RowsTextsAndColoursOfTheStartingPosition) {
    host::Session s;
    int16_t colourLeft = 0;
    s.run([&] {
        openGameScreen();
        // Column 4, row 4 is an unplayed square, so row 20 must show the name D4 with no "=number"
        // after it. The letter stands for the column and the digit for the row.
        play::playState.cursorColumn = 4;
        play::playState.cursorRow = 4;
        play::showStatusPanel();
        colourLeft = screen::textColour();
    });
    // panelRow cuts at the geometry's panel column, while the colour checks below name column 60
    // outright. If the two differed, text and colour would come from different cells, so the test
    // stops here.
    ASSERT_EQ(screen::videoState.geometry.panelColumn, 60);
    struct Row {
        int row;
        const char* text;
        int colour;
    };
    const Row rows[] = {
        {1, "+   V I D O R   +", 11},  {3, "(C) Rights: VIDOR", 5}, {15, "IQ:20", 10},
        {16, "Level:4 (+/-)", 10},     {18, "BLACK move.", 15},     {20, "Cursor:D4", 14},
        {22, "F1 for SHOW/PASS.", 10}, {23, "F10 for HELP.", 10},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(panelRow(s, r.row), r.text) << "row " << r.row;
        EXPECT_EQ(s.cellColour(60, r.row), r.colour) << "row " << r.row;
    }
    EXPECT_EQ(panelRow(s, 14), "");  // Normal, one player: blank mode line
    EXPECT_EQ(colourLeft, 14);       // the move entry writes in what the panel leaves
}

TEST_F(PanelTest, ModeLineByTwoPlayerAndVariant) {
    struct Case {
        int16_t twoPlayer, variant;
        const char* text;
    };
    // The last three rows fix the precedence: with two players the variant is not named.
    const Case cases[] = {
        {0, rules::Normal, ""},
        {0, rules::Kamikazi, "Kamikazi!"},
        {0, rules::KingRace, "King Race!"},
        {1, rules::Normal, "Two Player!"},
        {1, rules::Kamikazi, "Two Player!"},
        {1, rules::KingRace, "Two Player!"},
    };
    for (const Case& c : cases) {
        playtest::freshState();
        host::Session s;
        s.run([&] {
            rules::settings.variant = c.variant;
            openGameScreen();
            // A longer text first: the 11-character mode texts must cover each other.
            screen::setTextColour(12);
            // The filler has 14 characters, three more than the longest mode text. It shows both
            // that 11 cells are overwritten and that the next three are left alone.
            screen::panelText("XXXXXXXXXXXXXX", 14);
            screen::playOptions.twoPlayer = c.twoPlayer;
            play::showStatusPanel();
        });
        const std::string mode = c.text;
        // "Kamikazi!" has 9 characters, so 2 blanks and then XXX must follow. panelRow strips
        // trailing blanks, and the surviving XXX keeps the padding inside the compared text.
        EXPECT_EQ(panelRow(s, 14), mode + std::string(11 - mode.size(), ' ') + "XXX")
            << "twoPlayer " << c.twoPlayer << " variant " << c.variant;
    }
}

TEST_F(PanelTest, CursorNameAndSquareNumberCoverTheLastOne) {
    host::Session s;
    std::string onPlayed, afterUnplayed;
    s.run([&] {
        openGameScreen();
        play::playState.cursorColumn = 3;
        play::playState.cursorRow = 6;
        play::showStatusPanel();
        // Taken between the two draws, because the second one overwrites row 20. panelCells keeps
        // the trailing blanks, which show whether the old " =11" was erased.
        onPlayed = panelCells(s, 20, 16);
        play::playState.cursorColumn = 4;  // D4: an unplayed square
        play::playState.cursorRow = 4;
        play::showStatusPanel();
        afterUnplayed = panelCells(s, 20, 16);
    });
    EXPECT_EQ(onPlayed, "Cursor:C6 =11   ");
    EXPECT_EQ(afterUnplayed, "Cursor:D4       ");
}

TEST_F(PanelTest, SideIqAndLevelFigures) {
    host::Session s;
    s.run([] {
        openGameScreen();
        play::playState.cursorColumn = 1;
        play::playState.cursorRow = 1;
        // The wide figures go first. Without padding, -7 over 12345 would read "IQ:-7345", and
        // Level:0 over Level:10 would keep a second closing bracket.
        engine::gameSearch.IQ = 12345;
        screen::playOptions.level = 10;
        play::showStatusPanel();
        engine::gameSearch.IQ = -7;  // a shorter figure must not leave digits behind
        screen::playOptions.level = 0;
        rules::gamePosition.sideToMove = rules::WHITE;
        play::showStatusPanel();
    });
    EXPECT_EQ(panelRow(s, 15), "IQ:-7");
    EXPECT_EQ(panelRow(s, 16), "Level:0 (+/-)");
    EXPECT_EQ(panelRow(s, 18), "WHITE move.");
    EXPECT_EQ(panelRow(s, 20), "Cursor:A1");
}

}  // namespace
}  // namespace playtest
