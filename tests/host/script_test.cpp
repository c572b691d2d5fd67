// The script host: parsing, faults named by line, and a run that writes its outputs.
#include "host/headless/script.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "screen/services.h"

namespace {

TEST(Script, FaultsNameTheLineAndTheProblem) {
    struct Case {
        const char* source;
        const char* error;
    };
    const Case cases[] = {
        {"key", "line 1: key needs a key name"},
        {"# ok\n\nkey F11", "line 3: unknown key 'F11'"},
        {"key a x0", "line 1: bad repeat 'x0'"},
        {"key a 3", "line 1: bad repeat '3'"},
        {"wait -5", "line 1: wait needs a time in milliseconds"},
        {"wait 10ms", "line 1: wait needs a time"},
        {"mouse 10", "line 1: mouse needs X"},
        {"mouse 10 20 middle", "line 1: mouse buttons must be left, right, both or none"},
        {"mouse 640 0", "line 1: mouse needs X (0-639)"},
        {"screenshot out.bmp", "line 1: screenshot file must end in .png"},
        {"audio a.mp3", "line 1: audio file must end in .wav"},
        {"text", "line 1: text needs one file name"},
        {"type", "line 1: type needs the text"},
        {"quit now", "line 1: quit takes nothing"},
        {"jump 3", "line 1: unknown command 'jump'"},
    };
    for (const Case& c : cases) {
        std::vector<host::ScriptCommand> commands;
        std::string error;
        EXPECT_FALSE(host::parseScript(c.source, commands, error)) << c.source;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.source << " gave: " << error;
    }
    // Waits of a day each add up on the virtual clock: past 50 years they are refused.
    std::string days;
    for (int day = 0; day < 50 * 365; ++day) days += "wait 86400000\n";
    std::vector<host::ScriptCommand> commands;
    std::string error;
    EXPECT_TRUE(host::parseScript(days, commands, error)) << error;
    commands.clear();
    EXPECT_FALSE(host::parseScript(days + "key a\nwait 86400000\n", commands, error));
    EXPECT_EQ(error,
              "line 18252: the waits add up to more than 50 years, past what the virtual clock counts");
}

TEST(Script, ParsesEveryCommand) {
    std::vector<host::ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(
        host::parseScript("  # comment\nkey RETURN x3\ntype hello world\nwait 250\n"
                          "mouse 100 200 left\nmouse 1 2\nscreenshot a.png\ntext a.txt\n"
                          "audio a.wav\nquit\n",
                          commands, error))
        << error;
    ASSERT_EQ(commands.size(), 9u);
    EXPECT_EQ(commands[0].argument, "RETURN");
    EXPECT_EQ(commands[0].count, 3);
    EXPECT_EQ(commands[0].line, 2);
    EXPECT_EQ(commands[1].argument, "hello world");
    // The count field holds the repeat for a key but the milliseconds for a wait.
    EXPECT_EQ(commands[2].count, 250);
    EXPECT_EQ(commands[3].buttons, "left");
    EXPECT_EQ(commands[3].y, 200);
    // A mouse line without a button word means that no button is held.
    EXPECT_EQ(commands[4].buttons, "none");
    EXPECT_EQ(commands[8].kind, host::ScriptCommand::QUIT);
}

// The names are fixed from run to run, so a file left by an earlier step or run is still there
// unless it is removed or overwritten.
std::string tempPath(const char* name) {
    return std::string(::testing::TempDir()) + "/zuvik_script_" + name;
}

// The loop has no way out of its own except ESC; without that key the run lasts until the script
// is finished.
void typeEcho() {
    // A tiny program: text mode, echoes typed keys until ESC, then exits with 7.
    using screen::serviceState;
    serviceState.regs.ax = 3;
    screen::videoBios();
    for (;;) {
        // DOS function 06h with DL = FFh reads a key without waiting and gives 0 in AL when there
        // is none.
        serviceState.regs.ax = 0x0600;
        serviceState.regs.dx = 0x00FF;
        screen::dosCall();
        uint8_t k = screen::serviceState.answer.al();
        if (k == 27) screen::exitProgram(7);
        // Skips the 0 of an empty poll as well as control codes such as Enter.
        if (k >= 32) {
            // BIOS function 0Eh prints AL and advances the cursor: 'h' (68h) makes AX 0E68h.
            serviceState.regs.ax = uint16_t(0x0E00 | k);
            screen::videoBios();
        }
    }
}

// Width and height from a PNG's header.
std::pair<int, int> pngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // An 8-byte signature, then the chunk's length and type, put the width at byte 16 and the
    // height at 20. The zero fill makes a file that can't be read come out as 0 x 0.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    auto word = [&header](int at) {
        // PNG numbers are big-endian: bytes 0, 0, 2, 128 give 2 * 256 + 128 = 640.
        return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
    };
    return {word(16), word(20)};
}

TEST(Script, RunWritesOutputsAndEndsWithTheProgramsStatus) {
    const std::string script = tempPath("run.txt"), text = tempPath("out.txt");
    const std::string png = tempPath("out.png"), wav = tempPath("out.wav"), native = tempPath("native.png");
    {
        // The inner block closes the stream, so the script is fully on disk before runScript reads
        // it.
        std::ofstream out(script);
        out << "type hi there\nwait 100\ntext " << text << "\nscreenshot " << png << "\naudio " << wav
            << "\nscreenshot --native " << native << "\n";
    }
    EXPECT_EQ(host::runScript(script, typeEcho), 0);  // the end of the script is a quit
    std::ifstream in(text);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str().substr(0, 9), "hi there ");
    // 25 rows of 80 characters and a line end each; the size is in bytes, which works here because
    // the screen holds only ASCII.
    EXPECT_EQ(got.str().size(), 81u * 25);
    std::ifstream pngFile(png, std::ios::binary);
    char magic[4] = {};
    pngFile.read(magic, 4);
    // The first byte of the PNG signature is not a letter, so the comparison starts at the second.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_EQ(pngSize(png), std::make_pair(640, 480));     // as the window shows text mode
    EXPECT_EQ(pngSize(native), std::make_pair(640, 400));  // its own 8x16 cells
    EXPECT_TRUE(std::ifstream(wav).good());

    {
        std::ofstream out(script);
        out << "key ESC\ntext " << text << "\n";  // the program exits before this runs
    }
    // The first run wrote this file; left in place, it would look like output of the second.
    std::remove(text.c_str());
    EXPECT_EQ(host::runScript(script, typeEcho), 7);
    EXPECT_FALSE(std::ifstream(text).good());
}

TEST(Script, BadScriptRunsNothingAndGivesTwo) {
    const std::string script = tempPath("bad.txt");
    {
        std::ofstream out(script);
        out << "key a\nkey NOPE\n";
    }
    bool ran = false;
    EXPECT_EQ(host::runScript(script, [&] { ran = true; }), 2);
    EXPECT_FALSE(ran);
    EXPECT_EQ(host::runScript(tempPath("missing.txt"), [&] { ran = true; }), 2);
    EXPECT_FALSE(ran);
}

}  // namespace

namespace {

// Board squares read back as block glyphs; a text file shows them in UTF-8.
TEST(Script, TextFilesAreUtf8) {
    const std::string script = tempPath("utf8.txt"), text = tempPath("utf8-out.txt");
    {
        std::ofstream out(script);
        out << "wait 10\ntext " << text << "\n";
    }
    auto program = [] {
        screen::serviceState.regs.ax = 3;
        screen::videoBios();
        // Character B1h in the PC's character set is U+2592, which UTF-8 writes as E2 96 92.
        screen::serviceState.regs.ax = 0x0EB1;  // the middle shade block
        screen::videoBios();
        for (;;) {
            screen::serviceState.regs.ax = 0x0600;
            screen::serviceState.regs.dx = 0x00FF;
            screen::dosCall();
        }
    };
    EXPECT_EQ(host::runScript(script, program), 0);
    std::ifstream in(text);
    std::stringstream got;
    got << in.rdbuf();
    // Four bytes cover two screen cells: three for the glyph and one for the blank after it.
    EXPECT_EQ(got.str().substr(0, 4), "\xE2\x96\x92 ");
}

}  // namespace
