// The settings file and the pictures folder: reading what a person wrote, surviving
// what the disk does, and where desktops keep the pictures folder.
#include "host/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/screenshot_file.h"
#include "host/zuvik_options.h"
#include "record/data_files.h"

namespace {

namespace fs = std::filesystem;

// Every key written, by its literal line: a key the writer leaves out fails here.
TEST(SettingsFile, WritesEveryKeyAndReadsEachBack) {
    host::WindowOptions o;
    o.scale = 3;
    o.fullscreen = true;
    o.aspect = false;
    o.volume = 70;
    o.mute = true;
    o.scaling = host::Scaling::Integer;
    o.adapter = 2;
    o.windowX = 10, o.windowY = 0, o.windowW = 800, o.windowH = 600;
    const std::string text = host::settingsText(o);
    std::vector<std::string> lines;
    // Keeps the setting lines and drops blanks and comments. The text has to end in a newline:
    // without one, find gives npos, and npos + 1 wraps to 0 and starts over.
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        if (!line.empty() && line[0] != '#') lines.push_back(line);
        at = end + 1;
    }
    const std::vector<std::string> expected = {
        "fullscreen = yes", "scale = 3",          "aspect = no",         "volume = 70",
        "mute = yes",       "scaling = integer",  "adapter = ega",       "window-x = 10",
        "window-y = 0",     "window-width = 800", "window-height = 600",
    };
    // Compares the order of the lines as well as their content, so moving a key in the writer
    // fails here too.
    EXPECT_EQ(lines, expected);

    host::WindowOptions back;
    std::vector<std::string> warnings;
    // The "f" is the name that warnings would carry; a text the program wrote itself must give
    // none.
    host::readSettings(text, "f", back, warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(back.scale, 3);
    EXPECT_TRUE(back.fullscreen);
    EXPECT_FALSE(back.aspect);
    EXPECT_EQ(back.volume, 70);
    EXPECT_TRUE(back.mute);
    EXPECT_EQ(back.scaling, host::Scaling::Integer);
    EXPECT_EQ(back.adapter, 2);
    EXPECT_EQ(back.windowX, 10);
    EXPECT_EQ(back.windowY, 0);
    EXPECT_EQ(back.windowW, 800);
    EXPECT_EQ(back.windowH, 600);
}

TEST(SettingsFile, SkipsBrokenLinesByNumberAndShowsThemAsOneShortLine) {
    host::WindowOptions read;
    std::vector<std::string> warnings;
    host::readSettings(
        "# comment\n  volume = 55   # mine\n\nscale = nine\nvolume = 101\nbogus = 1\nno equals\n"
        "window-width = 100\nscaling=smooth\nadapter = mda\nfullscreen = \x1b[2Jyes\x07\n" +
            std::string(100000, 'x') + "\n",
        "zuvik.conf", read, warnings);
    EXPECT_EQ(read.volume, 55);
    EXPECT_EQ(read.scale, 0);
    // A width of 100 is a number but is refused, so the field keeps its starting 0.
    EXPECT_EQ(read.windowW, 0);
    EXPECT_EQ(read.scaling, host::Scaling::Smooth);
    EXPECT_EQ(read.adapter, 0);
    EXPECT_FALSE(read.fullscreen);
    ASSERT_EQ(warnings.size(), 8u);
    EXPECT_EQ(warnings[0], "zuvik.conf line 4: cannot read 'scale = nine', skipped");
    EXPECT_NE(warnings[1].find("line 5:"), std::string::npos);
    EXPECT_NE(warnings[4].find("line 8:"), std::string::npos);
    EXPECT_NE(warnings[5].find("line 10:"), std::string::npos);
    // Control bytes from the file come back as visible \x1B and \x07, so that printing a warning
    // cannot send escape codes to a terminal.
    EXPECT_EQ(warnings[6], "zuvik.conf line 11: cannot read 'fullscreen = \\x1B[2Jyes\\x07', skipped");
    // The last line is 100000 characters long; its warning has to be cut, file name and line
    // number included.
    EXPECT_LT(warnings[7].size(), 120u);
    for (const std::string& w : warnings)
        for (char c : w) EXPECT_GE(static_cast<unsigned char>(c), 32) << w;
}

// Gives each test a folder name of its own process. SetUp only clears what an earlier run left
// behind and does not create the folder, so a test makes what it needs.
struct TempFolder : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("zuvik-settings-" + std::to_string(getpid()));
    void SetUp() override { fs::remove_all(root); }
    void TearDown() override {
        std::error_code ec;
        // Entries cannot be deleted from a folder without write permission, so "ro" gets its
        // rights back first. The error code absorbs the failure in tests that never made that
        // folder.
        fs::permissions(root / "ro", fs::perms::owner_all, ec);
        fs::remove_all(root);
    }
};

// The program's writer of the settings file, as main wires it.
bool writeFile(const std::string& path, const std::string& text, std::string& error) {
    // The folders must exist before the file can be written. If making them fails, the && skips
    // the write and error keeps the reason from that first step.
    return record::makeFolders(fs::path(path).parent_path().string(), error) &&
           record::writeWhole(path, text, error);
}

TEST_F(TempFolder, SavingMakesTheFolderAndAFailureIsAnErrorNotACrash) {
    host::WindowOptions o;
    o.volume = 12;
    const std::string path = (root / "a" / "b" / "zuvik.conf").string();
    std::string error;
    ASSERT_TRUE(host::saveSettings(path, o, writeFile, error)) << error;
    host::WindowOptions back;
    std::vector<std::string> warnings;
    host::loadSettings(path, back, warnings);
    EXPECT_EQ(back.volume, 12);
    // Looks at what is left beside the saved file: any other name in the folder would be a
    // leftover of the writing.
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
        EXPECT_EQ(entry.path().filename(), "zuvik.conf");  // no temporary file left

    host::loadSettings((root / "none.conf").string(), back, warnings);  // missing: unchanged
    EXPECT_EQ(back.volume, 12);
    EXPECT_TRUE(warnings.empty());

    // A folder that cannot be written (as root, a file in the way stands in for it).
    fs::create_directories(root / "ro");
    std::ofstream(root / "ro" / "x") << "";
    // Permission bits do not stop root, so for root the path runs through "x", a plain file where
    // a folder would have to be. Other users meet the missing write permission.
    const std::string blocked =
        geteuid() == 0 ? (root / "ro" / "x" / "zuvik.conf").string() : (root / "ro" / "zuvik.conf").string();
    fs::permissions(root / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    // Cleared so that the check for a non-empty message can only be met by this failing save.
    error.clear();
    EXPECT_FALSE(host::saveSettings(blocked, o, writeFile, error));
    EXPECT_FALSE(error.empty());
    // The same text is not written again, so an unchanged file on a read-only disk is fine.
    fs::permissions(fs::path(path).parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    // The folder is read-only now, yet the save must succeed because the file already holds
    // exactly this text. Run as root, a real write would succeed as well.
    EXPECT_TRUE(host::saveSettings(path, o, writeFile, error));
    // TearDown gives rights back to "ro" alone, so this folder has to be made writable again here
    // or it could not be removed.
    fs::permissions(fs::path(path).parent_path(), fs::perms::owner_all);
}

// Only a plain file of bounded size is read: a device, a FIFO or a folder in its place is
// one warning and the defaults, at once (a link to /dev/zero once grew without end).
TEST_F(TempFolder, OnlyASmallPlainFileIsRead) {
    fs::create_directories(root);
    fs::create_symlink("/dev/zero", root / "zero.conf");
    // Opening a FIFO for reading blocks while nobody writes to it, so a reader that opened it in
    // the ordinary way would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((root / "fifo.conf").c_str(), 0600), 0);
    fs::create_directories(root / "folder.conf");
    // The first line is a valid setting, so the expected 40 shows that an oversized file is
    // refused whole and not read up to the limit. The text is 13 bytes over: 12 for the first line
    // and 1 for the last newline.
    std::ofstream(root / "big.conf") << "volume = 10\n" << std::string(host::MAX_SETTINGS_BYTES, '#') << "\n";
    std::ofstream(root / "plain.conf") << "volume = 10\n";
    fs::create_symlink(root / "plain.conf", root / "link.conf");
    struct Case {
        const char* name;
        int volume;  // 40: the defaults
        // Null means that no warning may appear; otherwise this is the text that follows the full
        // path and a space.
        const char* warning;
    };
    const Case cases[] = {
        {"zero.conf", 40, "is not a plain file; the defaults instead"},
        {"fifo.conf", 40, "is not a plain file; the defaults instead"},
        {"folder.conf", 40, "is not a plain file; the defaults instead"},
        {"big.conf", 40, "is over 64 KiB; the defaults instead"},
        {"plain.conf", 10, nullptr},
        {"link.conf", 10, nullptr},  // a link to a plain file is followed
        {"none.conf", 40, nullptr},
    };
    for (const Case& c : cases) {
        host::WindowOptions o;
        std::vector<std::string> warnings;
        // The options start fresh for each case, so a volume of 40 means that nothing was taken
        // from the file. A missing file gives the same 40 but no warning.
        host::loadSettings((root / c.name).string(), o, warnings);
        EXPECT_EQ(o.volume, c.volume) << c.name;
        if (!c.warning) {
            EXPECT_TRUE(warnings.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(warnings.size(), 1u) << c.name;
        EXPECT_EQ(warnings[0], (root / c.name).string() + " " + c.warning);
    }
}

// Saving never writes through a link: not one planted at the file's name, nor at the
// temporary name the old writer used.
TEST_F(TempFolder, SavingReplacesALinkAndWritesNothingThroughIt) {
    fs::create_directories(root / "conf");
    std::ofstream(root / "victim") << "keep me\n";
    std::ofstream(root / "victim2") << "keep me too\n";
    // The links lead to files with known contents, so a write that followed either of them would
    // show up as a changed victim.
    fs::create_symlink(root / "victim", root / "conf" / "zuvik.conf");
    fs::create_symlink(root / "victim2", root / "conf" / "zuvik.conf.new");
    host::WindowOptions o;
    o.volume = 12;
    std::string error;
    ASSERT_TRUE(host::saveSettings((root / "conf" / "zuvik.conf").string(), o, writeFile, error)) << error;
    // Opening a path follows links, so this alone could not tell a replaced link from one written
    // through; the is_symlink check is needed beside it.
    auto contents = [](const fs::path& p) {
        std::ifstream in(p);
        std::stringstream t;
        t << in.rdbuf();
        return t.str();
    };
    EXPECT_EQ(contents(root / "victim"), "keep me\n");
    EXPECT_EQ(contents(root / "victim2"), "keep me too\n");
    EXPECT_FALSE(fs::is_symlink(root / "conf" / "zuvik.conf"));
    EXPECT_EQ(contents(root / "conf" / "zuvik.conf"), host::settingsText(o));
}

// How the settings file, the command line and the window combine: the command line wins
// for one run, and only what the player changed in the window is saved.
TEST(SettingsFile, FileCommandLineAndWindowCombineByOneRule) {
    struct Case {
        const char* what;
        const char* file;
        std::vector<std::string> args;
        // A plain function pointer, which the lambdas below convert to because they capture
        // nothing.
        void (*inWindow)(host::WindowOptions&);  // what the player did; nullptr: nothing
        // Pairs of name and number, separated by spaces. Only the fields named here are compared,
        // so a case says nothing about the others.
        const char* run;                         // the options this run used
        const char* saved;                       // what the file says afterwards
    };
    auto none = static_cast<void (*)(host::WindowOptions&)>(nullptr);
    const Case cases[] = {
        {"the file alone",
         "fullscreen = yes\nvolume = 70\n",
         {},
         none,
         "fullscreen=1 volume=70",
         "fullscreen=1 volume=70"},
        {"--no-fullscreen undoes the file for one run",
         "fullscreen = yes\n",
         {"--no-fullscreen"},
         none,
         "fullscreen=0",
         "fullscreen=1"},
        {"--aspect undoes the file for one run", "aspect = no\n", {"--aspect"}, none, "aspect=1", "aspect=0"},
        {"--no-mute undoes the file for one run", "mute = yes\n", {"--no-mute"}, none, "mute=0", "mute=1"},
        {"--scale, --scaling, --volume, --adapter are for one run",
         "scale = 2\n",
         {"--scale", "1", "--scaling", "integer", "--volume", "5", "--adapter", "cga"},
         none,
         "scale=1 scaling=1 volume=5 adapter=1",
         "scale=2 scaling=0 volume=40 adapter=0"},
        {"Alt+Enter in the window is kept",
         "",
         {},
         [](host::WindowOptions& o) { o.fullscreen = true; },
         "fullscreen=0",
         "fullscreen=1"},
        {"Alt+Enter back is kept over --fullscreen's file",
         "fullscreen = yes\n",
         {},
         [](host::WindowOptions& o) { o.fullscreen = false; },
         "fullscreen=1",
         "fullscreen=0"},
        {"Ctrl-+ is kept, over a one-run --volume too",
         "volume = 70\n",
         {"--volume", "20"},
         [](host::WindowOptions& o) { o.volume = 30; },
         "volume=20",
         "volume=30"},
        {"the window's place and size as the window gave them back",
         "window-x = 5\nwindow-width = 700\n",
         {"--scale", "3"},
         [](host::WindowOptions& o) { o.windowX = 50, o.windowW = 900; },
         "scale=3 windowX=5 windowW=700",
         "scale=0 windowX=50 windowW=900"},
    };
    // Turns a field into an int by name, so that flags, enums and numbers share one notation:
    // scaling=1 is Integer. A misspelt name fails the test instead of passing unnoticed.
    auto field = [](const host::WindowOptions& o, const std::string& name) {
        if (name == "fullscreen") return int(o.fullscreen);
        if (name == "aspect") return int(o.aspect);
        if (name == "mute") return int(o.mute);
        if (name == "volume") return o.volume;
        if (name == "scale") return o.scale;
        if (name == "scaling") return int(o.scaling);
        if (name == "adapter") return o.adapter;
        if (name == "windowX") return o.windowX;
        if (name == "windowW") return o.windowW;
        ADD_FAILURE() << name;
        return -99;
    };
    auto check = [&](const host::WindowOptions& o, const std::string& expected, const std::string& what) {
        std::istringstream in(expected);
        std::string pair;
        while (in >> pair) {
            // For "volume=20" the sign is at 6, which leaves "volume" as the name and 20 as the
            // number to compare.
            const size_t eq = pair.find('=');
            EXPECT_EQ(field(o, pair.substr(0, eq)), std::stoi(pair.substr(eq + 1))) << what << ": " << pair;
        }
    };
    for (const Case& c : cases) {
        host::WindowOptions file;
        std::vector<std::string> warnings;
        host::readSettings(c.file, "f", file, warnings);
        ASSERT_TRUE(warnings.empty()) << c.what;
        host::ZuvikOptions run;
        std::string error;
        // The file's options go in as the starting point and the arguments are laid over them in
        // run; file itself must stay as read, because the saving step below needs both.
        ASSERT_TRUE(host::readCommandLine(c.args, file, run, error)) << c.what << ": " << error;
        check(run, c.run, c.what);
        host::WindowOptions atEnd = run;  // the window host gives back what it was opened with
        // Where the window sat is put back to the file's values, so a case that does not move it
        // has no change of place to save.
        atEnd.windowX = file.windowX, atEnd.windowW = file.windowW;  // ... and an unmoved window
        if (c.inWindow) c.inWindow(atEnd);
        // A field is saved from atEnd only where it differs from run; otherwise the file's value
        // stays. With 70 in the file and --volume 20, a window that ends at 30 saves 30, and one
        // left at 20 would save 70.
        check(host::settingsToSave(file, run, atEnd), c.saved, c.what);
    }
}

TEST(SettingsFile, CommandLineMistakesAreNamed) {
    // Messages are compared whole, so they are part of what the command line promises: each names
    // the option and, where there is one, the offending value.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--mute", "--mute"}, "--mute is given twice"},
        {{"--scale", "9"}, "--scale takes a whole number from 1 to 8, not '9'"},
        {{"--scaling", "blur"}, "--scaling is sharp, integer or smooth, not 'blur'"},
        {{"--adapter", "ask"}, "--adapter is cga, ega or vga, not 'ask'"},
        {{"--volume"}, "--volume needs a value"},
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"extra"}, "unexpected argument 'extra'"},
        {{"--game", "2"}, "--game needs --load FILE"},
        {{"--resume", "--load", "a.pdn"}, "give --resume or --load FILE, not both"},
        {{"--data-dir", ""}, "--data-dir needs a DIR, not an empty name"},  // it kept no game anywhere
        {{"--load="}, "--load needs a FILE.pdn, not an empty name"},
    };
    for (const auto& [args, message] : cases) {
        host::ZuvikOptions o;
        std::string error;
        EXPECT_FALSE(host::readCommandLine(args, host::WindowOptions{}, o, error)) << message;
        EXPECT_EQ(error, message);
    }
    host::ZuvikOptions o;
    std::string error;
    // Accepts both spellings of a value, joined by an equals sign or given as the next argument.
    // --game is valid here because --load stands beside it.
    EXPECT_TRUE(host::readCommandLine({"--scale=2", "--load", "a.pdn", "--game", "3"}, {}, o, error))
        << error;
    EXPECT_EQ(o.scale, 2);
    EXPECT_EQ(o.load, "a.pdn");
    EXPECT_EQ(o.game, 3);
}

TEST(PicturesFolder, ReadsTheUserDirsFileAsTheShellWould) {
    // The $HOME in the value is replaced by the folder passed in, and the line for another folder
    // is passed over.
    EXPECT_EQ(host::picturesFromUserDirs(
                  "# x\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/u"),
              "/home/u/Bilder");
    EXPECT_EQ(host::picturesFromUserDirs("XDG_PICTURES_DIR=\"/srv/pics\"\n", "/home/u"), "/srv/pics");
    EXPECT_EQ(host::picturesFromUserDirs("# XDG_PICTURES_DIR=\"/no\"\n", "/home/u"), "");
    // With two assignments the later one wins, as it does when a shell reads the file.
    EXPECT_EQ(host::picturesFromUserDirs("XDG_PICTURES_DIR=\"/a\"\nXDG_PICTURES_DIR=\"/b\"\n", "/h"), "/b");
}

TEST_F(TempFolder, PicturesFolderFromEnvironmentThenFileThenHome) {
    fs::create_directories(root / "config");
    std::ofstream(root / "config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
    const char* oldHome = std::getenv("HOME");
    // Copied into a string because the pointer from getenv may no longer be valid once setenv has
    // changed the variable.
    const std::string savedHome = oldHome ? oldHome : "";
    setenv("HOME", "/home/u", 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    // The variable would win over the file, so it has to be gone before the first check; the next
    // check sets it to show exactly that.
    unsetenv("XDG_PICTURES_DIR");
    EXPECT_EQ(host::picturesFolder(), "/home/u/Fotos");
    setenv("XDG_PICTURES_DIR", "/env/pics", 1);
    EXPECT_EQ(host::picturesFolder(), "/env/pics");
    unsetenv("XDG_PICTURES_DIR");
    // Points at a folder that was never made, so there is no user-dirs file to read and the answer
    // falls back to Pictures under HOME.
    setenv("XDG_CONFIG_HOME", (root / "nothing").c_str(), 1);
    EXPECT_EQ(host::picturesFolder(), "/home/u/Pictures");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
