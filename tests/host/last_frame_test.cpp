// The last frame a host is given is the program's last screen, however the program ends:
// the window keeps a page only when it has that page to show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_flow.h"
#include "host/headless/session.h"
#include "host/readback.h"
#include "host/run_to_end.h"
#include "pc/machine.h"

namespace {

bool blank(const std::string& text) {
    return text.find_first_not_of(" \n") == std::string::npos;
}

TEST(LastFrame, IsTheLastScreenForEveryEnding) {
    struct Case {
        const char* what;
        std::vector<std::string> titleOn;  // keys from the title screen on
        bool blank;
        const char* shows;  // a piece of the page that stays
    };
    const Case cases[] = {
        {"ESC on the second advert page", {"ESC", "SPACE", "ESC"}, false, "VIDOR"},
        {"ESC on the order form", {"ESC", "SPACE", "SPACE", "ESC"}, false, "VIDOR"},
        {"Ctrl-C on the title screen", {"CTRL-C"}, true, ""},
        {"Ctrl-C in a game", {"SPACE", "CTRL-C"}, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::resetProgramState();
        host::Session s;
        s.machine().setPublishing(true);  // as a live host runs it
        s.wait(1500).key("SPACE").wait(4000);
        for (const std::string& k : c.titleOn) s.key(k).wait(3000);
        int status = -1;
        EXPECT_EQ(s.run([&] { status = host::runToEnd(app::runProgram); }), host::Session::End::Returned);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(s.linesNotRun(), std::make_pair(0, 0));  // every key was read
        pc::Frame frame;
        ASSERT_TRUE(s.machine().takeFrame(frame, 0));
        EXPECT_EQ(frame.video.mode, 3);
        const std::string shown = host::screenText(frame.video);
        EXPECT_EQ(shown, s.text());
        EXPECT_EQ(blank(shown), c.blank);
        EXPECT_NE(shown.find(c.shows), std::string::npos);
    }
}

}  // namespace
