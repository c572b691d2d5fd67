// The window host's pure pieces: the letterboxed viewport, mouse mapping, key mapping.
#include <gtest/gtest.h>

#include "host/key_names.h"
#include "host/viewport.h"
#ifdef ZUVIK_HAVE_SDL
#include "host/sdl/sdl_keys.h"
#endif

namespace {

// With aspect on, the picture is the largest 4:3 rectangle that fits, whatever the mode's pixel
// counts, centred on the spare axis: 1080 lines give 1440 columns, and (1920 - 1440) / 2 leaves
// 240 on each side. With aspect off the mode's own shape counts, so 640x200 doubles to 1280x400. A
// window of no size gives an empty rectangle.
TEST(Viewport, FitsA43PictureAndLetterboxes) {
    struct Case {
        int ww, wh, pw, ph;
        bool aspect;
        host::Rect expected;
    };
    const Case cases[] = {
        {640, 480, 640, 350, true, {0, 0, 640, 480}},       {1280, 960, 640, 200, true, {0, 0, 1280, 960}},
        {1920, 1080, 640, 350, true, {240, 0, 1440, 1080}},  // bars left and right
        {800, 1000, 640, 350, true, {0, 200, 800, 600}},     // bars above and below
        {1280, 700, 640, 350, false, {0, 0, 1280, 700}},     // square pixels
        {1280, 960, 640, 200, false, {0, 280, 1280, 400}},  {0, 0, 640, 350, true, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        host::Rect r = host::fitPicture(c.ww, c.wh, c.pw, c.ph, c.aspect);
        EXPECT_EQ(r.x, c.expected.x) << c.ww << "x" << c.wh;
        EXPECT_EQ(r.y, c.expected.y) << c.ww << "x" << c.wh;
        EXPECT_EQ(r.w, c.expected.w) << c.ww << "x" << c.wh;
        EXPECT_EQ(r.h, c.expected.h) << c.ww << "x" << c.wh;
    }
}

// The size is a multiple of 640x480, lowered until it fits with room for the frame: 3 asks for
// 1440 lines, too many for 1050, so 2 is used. On a screen under 640x480 the height decides
// instead: 400 * 4 / 3 = 533.
TEST(Viewport, OpeningWindowFitsTheUsableScreen) {
    struct Case {
        int scale, savedW, savedH, usableW, usableH, w, h;
    };
    // A saved size counts only while scale is 0, and is cut to the usable screen: 3000x2000
    // becomes 1920x1050. A usable size of 0x0 sets no limit.
    const Case cases[] = {
        {3, 0, 0, 1920, 1050, 1280, 960},  // --scale 3 would run off a 1080-line screen
        {2, 0, 0, 1920, 1050, 1280, 960},     {8, 0, 0, 3840, 2100, 2560, 1920},
        {0, 0, 0, 1920, 1050, 1280, 960},     {0, 0, 0, 1280, 1000, 640, 480},  // no room for the frame
        {0, 0, 0, 1366, 728, 640, 480},       {0, 0, 0, 600, 400, 533, 400},    // a screen under 640x480
        {1, 0, 0, 200, 150, 320, 240},                                          // never below 320x240
        {0, 900, 700, 1920, 1050, 900, 700},  // the size it had, unless --scale says otherwise
        {2, 900, 700, 1920, 1050, 1280, 960}, {0, 3000, 2000, 1920, 1050, 1920, 1050},
        {3, 0, 0, 0, 0, 1920, 1440},  // the screen not known
    };
    for (const Case& c : cases) {
        const host::Rect r = host::openingWindowSize(c.scale, c.savedW, c.savedH, c.usableW, c.usableH);
        EXPECT_EQ(r.w, c.w) << c.scale << " on " << c.usableW << "x" << c.usableH;
        EXPECT_EQ(r.h, c.h) << c.scale << " on " << c.usableW << "x" << c.usableH;
    }
}

// A remembered place off every display (a monitor unplugged, a smaller screen) is moved
// onto the nearest one; a window that can still be taken by its title bar stays.
TEST(Viewport, ARememberedPlaceOffEveryDisplayComesBackOntoOne) {
    const std::vector<host::Rect> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* what;
        host::Rect window;
        std::vector<host::Rect> displays;
        int x, y;
    };
    // A lost window moves just far enough to lie inside: 2400 is 1920 + 1280 - 800, and 480 is
    // 1080 - 600. One larger than its display goes to that display's top left corner.
    const Case cases[] = {
        {"on the first display", {100, 50, 1280, 960}, two, 100, 50},
        {"on the second display", {2000, 30, 800, 600}, two, 2000, 30},
        {"partly off, its title bar on", {1800, 900, 1280, 960}, two, 1800, 900},
        {"right of both", {5000, 100, 800, 600}, two, 2400, 100},
        {"below the first", {300, 3000, 800, 600}, two, 300, 480},
        {"far up-left", {-4000, -3000, 640, 480}, two, 0, 0},
        {"only its bottom on a display", {100, -900, 640, 960}, two, 100, 0},
        {"larger than the display", {3000, 2000, 2560, 1920}, two, 1920, 0},
        {"no displays known", {5000, 5000, 640, 480}, {}, 5000, 5000},
    };
    for (const Case& c : cases) {
        const host::Rect r = host::placeOnDisplays(c.window, c.displays);
        EXPECT_EQ(r.x, c.x) << c.what;
        EXPECT_EQ(r.y, c.y) << c.what;
        // Only the place may change; even a window larger than its display keeps its size.
        EXPECT_EQ(r.w, c.window.w) << c.what;
        EXPECT_EQ(r.h, c.window.h) << c.what;
    }
}

TEST(Viewport, WindowPointsToModePixels) {
    host::Rect view{240, 0, 1440, 1080};
    int x, y;
    host::windowToMode(view, 240, 0, 640, 350, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // The view's offset comes off first, then each axis scales by itself: 720 * 640 / 1440 = 320
    // and 540 * 350 / 1080 = 175.
    host::windowToMode(view, 240 + 720, 540, 640, 350, x, y);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 175);
    // The last row is 199, not 200, so that a clamped point still lies on the picture.
    host::windowToMode(view, 10, 2000, 640, 200, x, y);  // outside: clamped
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 199);
}

// A key with a character has scan code 0; a key without one has character 0 and its PC scan code.
// Control with a letter gives the letter's place in the alphabet, so CTRL-T is 20.
TEST(KeyNames, NamesGiveThePcCodes) {
    struct Case {
        const char* name;
        int character, scan;
    };
    const Case cases[] = {
        {"a", 'a', 0},       {";", ';', 0},    {"RETURN", 13, 0}, {"esc", 27, 0},    {"SPACE", 32, 0},
        {"BACKSPACE", 8, 0}, {"CTRL-C", 3, 0}, {"CTRL-F", 6, 0},  {"CTRL-T", 20, 0}, {"F1", 0, 59},
        {"F10", 0, 68},      {"HOME", 0, 71},  {"UP", 0, 72},     {"PGUP", 0, 73},   {"LEFT", 0, 75},
        {"RIGHT", 0, 77},    {"END", 0, 79},   {"DOWN", 0, 80},   {"PGDN", 0, 81},
    };
    for (const Case& c : cases) {
        auto k = host::keyByName(c.name);
        // ASSERT leaves the test here, because the next lines dereference k.
        ASSERT_TRUE(k) << c.name;
        EXPECT_EQ(k->character, c.character) << c.name;
        EXPECT_EQ(k->scanCode, c.scan) << c.name;
    }
    EXPECT_FALSE(host::keyByName("F11"));
    EXPECT_FALSE(host::keyByName(""));
    EXPECT_FALSE(host::keyByName("\t"));
}

#ifdef ZUVIK_HAVE_SDL
// A press that also arrives as text must give nothing here, or the program would get the key
// twice. The keypad therefore depends on NumLock: without it, 7 is Home, scan code 71.
TEST(SdlKeys, PressesAndTextMapToPcCodes) {
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        int character, scan;  // -1: not a PC key press
    };
    const Case cases[] = {
        {SDLK_RETURN, 0, 13, 0},      {SDLK_ESCAPE, 0, 27, 0},    {SDLK_BACKSPACE, 0, 8, 0},
        {SDLK_c, KMOD_LCTRL, 3, 0},   {SDLK_f, KMOD_RCTRL, 6, 0}, {SDLK_t, KMOD_LCTRL, 20, 0},
        {SDLK_F1, 0, 0, 59},          {SDLK_F10, 0, 0, 68},       {SDLK_UP, 0, 0, 72},
        {SDLK_PAGEDOWN, 0, 0, 81},    {SDLK_KP_7, 0, 0, 71},      {SDLK_KP_3, 0, 0, 81},
        {SDLK_KP_8, KMOD_NUM, -1, 0},  // with NumLock the digit comes as text
        {SDLK_a, 0, -1, 0},            // typed characters come as text
        {SDLK_F12, 0, -1, 0},          // the host's own key
    };
    for (const Case& c : cases) {
        auto k = host::pcKeyForPress(c.key, c.mod);
        // For these rows the scan column is not read.
        if (c.character < 0) {
            EXPECT_FALSE(k) << SDL_GetKeyName(c.key);
            continue;
        }
        ASSERT_TRUE(k) << SDL_GetKeyName(c.key);
        EXPECT_EQ(k->character, c.character) << SDL_GetKeyName(c.key);
        EXPECT_EQ(k->scanCode, c.scan) << SDL_GetKeyName(c.key);
    }
    EXPECT_EQ(host::pcKeyForText("+")->character, '+');
    EXPECT_EQ(host::pcKeyForText("7")->character, '7');
    EXPECT_FALSE(host::pcKeyForText("\xc3\xa9"));  // not in the program's alphabet
}
#endif

}  // namespace
