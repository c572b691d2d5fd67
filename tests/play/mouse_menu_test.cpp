// The square under a pixel, the menu fields and the pull-down menu on the right button.
#include "play/mouse.h"
#include "play_fixture.h"

namespace playtest {
namespace {

using MouseTest = PlayTest;

TEST_F(MouseTest, SquareAtPixelTruncatesTowardZero) {
    struct Case {
        int16_t video, x, y, square;
    };
    // EGA cells are 56 x 41 pixels from (8, 2); CGA cells 56 x 23.
    const Case cases[] = {
        {screen::EGA, 8, 2, 11},     {screen::EGA, 0, 0, 11},   // less than a cell left and above: still 1, 1
        {screen::EGA, -47, 2, 11},   {screen::EGA, -48, 2, 0},  // a whole cell left gives column 0
        {screen::EGA, 455, 329, 88}, {screen::EGA, 456, 100, 0},  // last pixel of the board, then right of it
        {screen::EGA, 100, 330, 0},  {screen::EGA, 64, 43, 22},  {screen::CGA, 455, 185, 88},
        {screen::CGA, 455, 186, 0},  {screen::CGA, 9, 26, 21},
    };
    for (const Case& c : cases) {
        playtest::freshState();
        host::Session s;
        screen::videoState.videoType = c.video;
        rules::setUpGame(rules::gamePosition);
        s.run([] { screen::prepareSprites(0); });
        EXPECT_EQ(play::squareAtPixel(c.x, c.y), c.square) << c.video << ": " << c.x << ", " << c.y;
    }
}

TEST_F(MouseTest, SquareAtPixelOnAWideBoard) {
    rules::settings.width = 10;
    rules::settings.height = 4;
    rules::setUpGame(rules::gamePosition);
    screen::videoState.videoType = screen::EGA;
    host::Session s;
    s.run([] { screen::prepareSprites(0); });  // cropped cells: 48 x 34
    EXPECT_EQ(play::squareAtPixel(8 + 10 * 48 - 1, 2 + 4 * 34 - 1), 4 * 12 + 10);
    EXPECT_EQ(play::squareAtPixel(8 + 10 * 48, 10), 0);
    EXPECT_EQ(play::squareAtPixel(10, 2 + 4 * 34), 0);
}

TEST_F(MouseTest, ButtonsWithTheMouseOffReadNothing) {
    play::mouseState = {3, 7, 9};
    screen::playOptions.mouseUse = 0;
    EXPECT_EQ(play::mouseButtons(), 0);
    EXPECT_EQ(play::mouseState.x, 7);
    EXPECT_EQ(play::mouseState.y, 9);
}

TEST_F(MouseTest, MenuFieldIsExactlyItsWidth) {
    host::Session s;
    s.run([] {
        openGameScreen();
        screen::setCursor(1, 1);
        play::printMenuField("abc[def", '[', 6);
        screen::putChar('|');
        screen::setCursor(1, 2);
        play::printMenuField("abcdef", '[', 3);
        screen::putChar('|');
        screen::setCursor(1, 3);
        play::printMenuField("", '[', 2);
        screen::putChar('|');
    });
    EXPECT_EQ(s.row(1).substr(0, 7), "abc   |");
    EXPECT_EQ(s.row(2).substr(0, 4), "abc|");
    EXPECT_EQ(s.row(3).substr(0, 3), "  |");
}

// Opens the menu at (x, y) with the right button, releases it there.
int16_t chooseAt(int x, int y, common::KeyCode& keyAfter, int16_t video = screen::EGA) {
    playtest::freshState();
    host::Session s;
    s.mouse(x, y, "right").wait(50).mouse(x, y, "none");
    int16_t item = -1;
    s.run([&] {
        openGameScreen(video);
        screen::inputState.lastKey = 99;
        item = play::runPullDownMenu(20, 7, play::MENU_ITEMS);
    });
    keyAfter = screen::inputState.lastKey;
    return item;
}

TEST_F(MouseTest, MenuItemUnderThePointerAtRelease) {
    struct Case {
        int x, y;
        int16_t item;
        common::KeyCode key;
    };
    const Case cases[] = {
        {40, 5, 0, 99},  // the top margin row
        {40, 17, 1, 'D'},
        {40, 33, 2, ';'},
        {40, 45, 3, 'g'},
        {40, 60, 4, '='},
        {40, 75, 5, '?'},
        {40, 85, 6, '*'},
        {40, 103, 7, 'q'},
        {40, 110, 7, 'q'},
        {40, 111, 0, 99},  // the last pixel line of
                           // the last item is dead
        {160, 33, 2, ';'},
        {161, 33, 0, 99},  // right of w x 8 pixels
        {3, 33, 2, ';'},   // over the frame's byte column
        {300, 200, 0, 99},
    };
    for (const Case& c : cases) {
        common::KeyCode key = 0;
        EXPECT_EQ(chooseAt(c.x, c.y, key), c.item) << c.x << ", " << c.y;
        EXPECT_EQ(key, c.key) << c.x << ", " << c.y;
    }
}

TEST_F(MouseTest, MenuRowsFollowTheCharacterHeightOnCga) {
    struct Case {
        int y;
        int16_t item;
    };
    const Case cases[] = {{7, 0}, {8, 1}, {57, 7}, {62, 7}, {63, 0}};  // 8-line rows; dead from (n+1) x 8 - 1
    for (const Case& c : cases) {
        common::KeyCode key = 0;
        EXPECT_EQ(chooseAt(40, c.y, key, screen::CGA), c.item) << c.y;
    }
}

TEST_F(MouseTest, MarkerFollowsThePointerAndTheMenuIsErased) {
    host::Session s;
    std::string first, moved, label;
    int frame = -1, frameRight = -1, markerAfterMove = -1;
    int16_t item = -1;
    s.mouse(40, 17, "right").wait(50).call([&](host::Session& h) {
        first = h.row(2).substr(0, 22);
        frame = h.pixel(0, 40);
        frameRight = h.pixel(20 * 8 + 15, 40);
    });
    s.mouse(40, 60, "right").wait(50).call([&](host::Session& h) {
        moved = h.row(2).substr(1, 2) + h.row(5).substr(1, 2);
        markerAfterMove = h.cellColour(2, 5);
        label = h.row(3).substr(1, 20);
    });
    s.mouse(40, 60, "both").wait(50).mouse(40, 60, "none");
    s.run([&] {
        openGameScreen();
        item = play::runPullDownMenu(20, 7, play::MENU_ITEMS);
    });
    EXPECT_EQ(first.substr(1, 2), "* ");
    EXPECT_EQ(frame, 14);
    EXPECT_EQ(frameRight, 14);
    EXPECT_EQ(moved, "  * ");
    EXPECT_EQ(markerAfterMove, 15);
    EXPECT_EQ(label, "  Show Moves   (F1) ");
    // The left button joining the right one ends the tracking on the marked item.
    EXPECT_EQ(item, 4);
    EXPECT_EQ(screen::inputState.lastKey, '=');
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(s.row(r).substr(0, 22), std::string(22, ' ')) << "row " << r;
    EXPECT_EQ(s.pixel(0, 40), 0);
    EXPECT_EQ(s.pixel(20 * 8 + 15, 2 * 14), 0);
}

TEST_F(MouseTest, UnfinishedItemListHasNoFrame) {
    host::Session s;
    s.run([] {
        prepareGame();  // no board under it, so the frame's bytes are easy to read
        screen::setTextColour(10);
        play::drawMenu(8, 3, " One[1] Two");
    });
    EXPECT_EQ(s.row(2).substr(0, 9), "   One   ");
    EXPECT_EQ(s.row(3).substr(0, 9), "   Two   ");
    EXPECT_EQ(s.row(4).substr(0, 9), std::string(9, ' '));  // no third item, no bottom row
    EXPECT_EQ(s.pixel(0, 20), 0);
}

}  // namespace
}  // namespace playtest
