// The title screen: its texts and colours, the option keys and their limits, the border.
#include <string>
#include <vector>

#include "app/title.h"
#include "app_fixture.h"
#include "rules/board.h"
#include "rules/random.h"
#include "screen/draw.h"
#include "screen/input.h"

namespace {

using apptest::columns;
using apptest::SETTLE_MS;
using host::Session;

// Runs the title screen under scripted keys and checks its texts and colours, what the option keys
// do to the rules settings, and the random tiles of its border. A test queues waits, keys and
// callbacks on a Session and then runs the program; the callbacks look at the screen while the
// title is still up. The settings, the last key and the cell geometry are global: they can be read
// after a run, but a test that runs the title more than once must reset them in between.
class TitleTest : public apptest::AppTest {
protected:
    Session s;
    // The graphics are set inside the run, ahead of the title that draws with them. Returned means
    // that the title came back by itself, so the script must end with a key that leaves it.
    Session::End runTitle(int16_t type = screen::EGA) {
        return s.run([type] {
            apptest::graphicsFor(type);
            app::runTitleScreen();
        });
    }
};

// The options line as it must read from column 6 of row 22.
std::string optionsLine(int corn, const char* variant, int width, int height, int men) {
    // The text starts one column further right when width and height are both single digits: at 8
    // x 8 "Corn" begins at column 7, at 10 x 8 at column 6.
    std::string line = width < 10 && height < 10 ? " " : "";
    line += "Corn:" + std::to_string(corn) + " (F1) " + variant;
    line += " (F2) Width:" + std::to_string(width) + " (F3/F4) Up:" + std::to_string(height);
    line += " (F5/F6) Men:" + std::to_string(men) + " (+/-)  ";
    return line;
}

TEST_F(TitleTest, TextsStandOnTheirRowsInTheirColours) {
    const std::vector<std::string> intro = {
        "         ZUVIK is a strong DRAUGHTS playing program, with many new",
        "       twists to the well known theme! There are HUNDREDS of variations",
        "       to choose from -  Hit F1 now for corner-shapes, or try hitting",
        "       F3/F4/F5/F6 to change board width/heights, or hit +/- for more",
        "       or less men per side. Also try F2 to select Kamikazi (suicide)",
        "       or King-Race (First to get a king wins) options.",
        "         For more HELP and rules, HIT THE F10 KEY NOW or during play.",
        "       When playing, move cursor with the numbers around '5' on the",
        "       keypad and hit RETURN to select your piece, and then select a",
        "       direction. You may also use your MOUSE!",
    };
    s.wait(SETTLE_MS).call([&](Session&) {
        EXPECT_EQ(columns(s, 3, 25, 48), "     +    V I D O R    +");
        EXPECT_EQ(s.cellColour(30, 3), 14);
        EXPECT_NE(s.row(5).find("VIDOR"), std::string::npos);
        EXPECT_EQ(columns(s, 5, 5, 15), std::string(11, ' '));  // 15 blanks before the notice
        EXPECT_NE(s.row(5)[15], ' ');
        EXPECT_EQ(s.cellColour(16, 5), 14);
        for (int i = 0; i < 10; ++i) {
            // Padded to 80 columns, the line is compared from column 5 to 76, hence substr(4, 72).
            // The border's side tiles take columns 2 to 4 and 77 to 79.
            std::string want = intro[i] + std::string(80 - intro[i].size(), ' ');
            EXPECT_EQ(columns(s, 7 + i, 5, 76), want.substr(4, 72)) << "row " << 7 + i;
        }
        EXPECT_EQ(s.cellColour(10, 7), 10);
        EXPECT_EQ(columns(s, 17, 5, 76), std::string(72, ' '));
        EXPECT_EQ(columns(s, 18, 24, 54), "Hit SPACE to play, ESC to Exit.");
        EXPECT_EQ(s.cellColour(24, 18), 15);
        EXPECT_EQ(columns(s, 22, 6, 75), optionsLine(0, "Normal  ", 8, 8, 12));
        EXPECT_EQ(s.cellColour(7, 22), 11);
    });
    s.key("SPACE");
    EXPECT_EQ(runTitle(), Session::End::Returned);
}

struct OptionCase {
    std::vector<std::string> keys;  // "F3*6" presses F3 six times
    int corn;
    const char* variant;
    int width, height, men;
};

TEST_F(TitleTest, OptionKeysAndTheirLimits) {
    // The men expected after a size change fit (height / 2 - 1) * width / 2 in whole numbers: 7 x
    // 8 gives 3 * 7 / 2 = 10. The + key stops at width * height / 4: on 10 x 10 nine presses from
    // 20 would make 29, but the limit is 25.
    const std::vector<OptionCase> cases = {
        {{"F1"}, 1, "Normal  ", 8, 8, 12},
        {{"F1*2"}, 0, "Normal  ", 8, 8, 12},
        {{"F2"}, 0, "Kamikazi", 8, 8, 12},
        {{"F2*2"}, 0, "KingRace", 8, 8, 12},
        {{"F2*3"}, 0, "Normal  ", 8, 8, 12},
        {{"F3"}, 0, "Normal  ", 7, 8, 10},
        {{"F3*6"}, 0, "Normal  ", 4, 8, 6},    // stops at 4
        {{"F4*3"}, 0, "Normal  ", 10, 8, 15},  // stops at 10
        {{"F5*6"}, 0, "Normal  ", 8, 4, 4},
        {{"F6*3"}, 0, "Normal  ", 8, 10, 16},
        {{"+*10"}, 0, "Normal  ", 8, 8, 16},  // 8 x 8 / 4
        {{"-*20"}, 0, "Normal  ", 8, 8, 1},
        {{"+*3", "F3"}, 0, "Normal  ", 7, 8, 10},  // a size change resets the men
        {{"-*5", "F6", "F5"}, 0, "Normal  ", 8, 8, 12},
        {{"F3*4", "F5*4", "+*9"}, 0, "Normal  ", 4, 4, 4},
        {{"F4*2", "F6*2", "+*9"}, 0, "Normal  ", 10, 10, 25},
        // Keys are compared by value: these characters are the function keys' scan codes.
        {{";"}, 1, "Normal  ", 8, 8, 12},
        {{"<"}, 0, "Kamikazi", 8, 8, 12},
        {{"="}, 0, "Normal  ", 7, 8, 10},
        {{">"}, 0, "Normal  ", 9, 8, 13},
        {{"?"}, 0, "Normal  ", 8, 7, 8},
        {{"@"}, 0, "Normal  ", 8, 9, 12},
    };
    for (const OptionCase& c : cases) {
        std::string label;
        for (const std::string& k : c.keys) label += k + " ";
        SCOPED_TRACE(label);
        // The settings outlive a run; without the reset a case would add its keys to the result of
        // the one before.
        app::resetProgramState();
        Session session;
        for (const std::string& k : c.keys) {
            size_t star = k.find('*');
            std::string name = star == std::string::npos ? k : k.substr(0, star);
            int times = star == std::string::npos ? 1 : std::stoi(k.substr(star + 1));
            if (name.size() == 1)
                for (int i = 0; i < times; ++i) session.type(name);
            else
                session.key(name, times);
        }
        session.wait(200).key("SPACE");
        EXPECT_EQ(session.run([] {
            apptest::graphicsFor(screen::EGA);
            app::runTitleScreen();
        }),
                  Session::End::Returned);
        const rules::GameSettings& st = rules::settings;
        EXPECT_EQ(st.cornerShape, c.corn);
        EXPECT_EQ(st.width, c.width);
        EXPECT_EQ(st.height, c.height);
        EXPECT_EQ(st.menPerSide, c.men);
        std::string want = optionsLine(c.corn, c.variant, c.width, c.height, c.men);
        // A text of n characters from column 6 ends at column 5 + n: the 8 x 8 line has 70 and
        // ends at 75.
        EXPECT_EQ(columns(session, 22, 6, 5 + int(want.size())), want);
        EXPECT_EQ(screen::inputState.lastKey, ' ');
        // The game set is in place, cropped on boards above 8.
        EXPECT_EQ(screen::videoState.geometry.cellWidth, c.width > 8 || c.height > 8 ? 6 : 7);
    }
}

TEST_F(TitleTest, CreditLineStaysUntilTheScreenIsRebuilt) {
    std::string afterBang, afterF1;
    // The rows are copied while the screen is up. F1 comes between the two copies, so an option
    // key that cleared row 4 would make them differ.
    s.wait(SETTLE_MS).type("!").wait(200).call([&](Session&) { afterBang = s.row(4); });
    s.key("F1").wait(200).call([&](Session&) { afterF1 = s.row(4); });
    s.key("SPACE");
    EXPECT_EQ(runTitle(), Session::End::Returned);
    std::string credit = app::TITLE_CREDIT;
    EXPECT_EQ(afterBang.substr(17, credit.size()), credit);
    EXPECT_NE(credit.find("ZUVIK"), std::string::npos);
    EXPECT_EQ(afterF1, afterBang);
}

TEST_F(TitleTest, CtrlCKeepsTheTitleSetAndEscLeavesWithTheGameSet) {
    s.wait(500).key("CTRL-C");
    EXPECT_EQ(runTitle(), Session::End::Returned);
    EXPECT_EQ(screen::inputState.lastKey, 3);
    EXPECT_EQ(screen::videoState.geometry.cellWidth, 3);
    EXPECT_EQ(screen::videoState.geometry.cellHeight, 18);

    app::resetProgramState();
    Session other;
    other.wait(500).key("ESC");
    EXPECT_EQ(other.run([] {
        apptest::graphicsFor(screen::EGA);
        app::runTitleScreen();
    }),
              Session::End::Returned);
    EXPECT_EQ(screen::inputState.lastKey, 27);
    EXPECT_EQ(screen::videoState.geometry.cellWidth, 7);
}

// The centre colour of each border tile of the 26 x 19 title grid (EGA cells 3 bytes x 18 lines).
std::vector<int> borderCentres(const Session& s) {
    std::vector<int> colours;
    auto centre = [&](int column, int row) {
        // The middle of a cell 24 pixels wide and 18 lines high, in a grid set in by one byte and
        // two lines: tile (1, 1) is read at x 20, y 11, tile (26, 19) at x 620, y 335.
        colours.push_back(s.pixel(((column - 1) * 3 + 1) * 8 + 12, (row - 1) * 18 + 2 + 9));
    };
    // The rows take the corners, so the sides run from 2 to 18 only: 52 + 34 = 86 tiles, each read
    // once.
    for (int column = 1; column <= 26; ++column) centre(column, 1), centre(column, 19);
    for (int row = 2; row <= 18; ++row) centre(1, row), centre(26, row);
    return colours;
}

TEST_F(TitleTest, BorderIsTiledAllRoundAndFlickers) {
    std::vector<int> first, later;
    s.wait(SETTLE_MS).call([&](Session&) { first = borderCentres(s); });
    s.wait(2000).call([&](Session&) { later = borderCentres(s); }).key("SPACE");
    EXPECT_EQ(runTitle(), Session::End::Returned);
    // If one callback had not run, its vector would be empty; stopping here keeps later[i] within
    // bounds.
    ASSERT_EQ(first.size(), later.size());
    int changed = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_TRUE(first[i] == 7 || first[i] == 8 || first[i] == 15) << "tile " << i << " " << first[i];
        changed += first[i] != later[i];
    }
    EXPECT_GT(changed, 0);
}

TEST_F(TitleTest, BorderDrawsOneRandomNumberPerTile) {
    rules::resetRandom();
    // 90 is 2 * 26 + 2 * 19, rows and sides at full length with the corners counted twice;
    // borderCentres reads 86 places because it leaves them out of the sides.
    for (int i = 0; i < 90; ++i) rules::nextRandom();
    int16_t ninetyFirst = rules::nextRandom();
    rules::resetRandom();
    // Only the border is drawn, from a generator put back to its start. One number too many or too
    // few would leave nextRandom at another place than the 91st.
    s.run([] {
        apptest::graphicsFor(screen::EGA);
        screen::prepareSprites(1);
        app::drawTitleBorder();
    });
    EXPECT_EQ(rules::nextRandom(), ninetyFirst);
}

}  // namespace
