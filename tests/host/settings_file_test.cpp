// The settings file and the pictures folder: reading what a person wrote, surviving
// what the disk does, and where desktops keep the pictures folder.
#include "host/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/screenshot_file.h"

namespace {

namespace fs = std::filesystem;

TEST(SettingsFile, ReadsWhatItWritesAndSkipsBrokenLinesByNumber) {
    host::WindowOptions o;
    o.scale = 3;
    o.fullscreen = true;
    o.aspect = false;
    o.volume = 70;
    o.mute = true;
    o.scaling = host::Scaling::Integer;
    o.windowX = 10, o.windowY = 0, o.windowW = 800, o.windowH = 600;
    host::WindowOptions back;
    std::vector<std::string> warnings;
    host::readSettings(host::settingsText(o), "f", back, warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(host::settingsText(back), host::settingsText(o));

    host::WindowOptions read;
    host::readSettings(
        "# comment\n  volume = 55   # mine\n\nscale = nine\nvolume = 101\nbogus = 1\nno equals\n"
        "window-width = 100\nscaling=smooth\n",
        "zuvik.conf", read, warnings);
    EXPECT_EQ(read.volume, 55);
    EXPECT_EQ(read.scale, 0);
    EXPECT_EQ(read.windowW, 0);
    EXPECT_EQ(read.scaling, host::Scaling::Smooth);
    ASSERT_EQ(warnings.size(), 5u);
    EXPECT_EQ(warnings[0], "zuvik.conf line 4: cannot read \"scale = nine\", skipped");
    EXPECT_NE(warnings[1].find("line 5:"), std::string::npos);
    EXPECT_NE(warnings[4].find("line 8:"), std::string::npos);
}

struct TempFolder : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("zuvik-settings-" + std::to_string(getpid()));
    void SetUp() override { fs::remove_all(root); }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(root / "ro", fs::perms::owner_all, ec);
        fs::remove_all(root);
    }
};

TEST_F(TempFolder, SavingMakesTheFolderAndAFailureIsAnErrorNotACrash) {
    host::WindowOptions o;
    o.volume = 12;
    const std::string path = (root / "a" / "b" / "zuvik.conf").string();
    std::string error;
    ASSERT_TRUE(host::saveSettings(path, o, error)) << error;
    host::WindowOptions back;
    std::vector<std::string> warnings;
    host::loadSettings(path, back, warnings);
    EXPECT_EQ(back.volume, 12);
    EXPECT_FALSE(fs::exists(path + ".new"));

    host::loadSettings((root / "none.conf").string(), back, warnings);  // missing: unchanged
    EXPECT_EQ(back.volume, 12);
    EXPECT_TRUE(warnings.empty());

    // A folder that cannot be written (as root, a file in the way stands in for it).
    fs::create_directories(root / "ro");
    std::ofstream(root / "ro" / "x") << "";
    const std::string blocked =
        geteuid() == 0 ? (root / "ro" / "x" / "zuvik.conf").string() : (root / "ro" / "zuvik.conf").string();
    fs::permissions(root / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    error.clear();
    EXPECT_FALSE(host::saveSettings(blocked, o, error));
    EXPECT_FALSE(error.empty());
    // The same text is not written again, so an unchanged file on a read-only disk is fine.
    fs::permissions(fs::path(path).parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_TRUE(host::saveSettings(path, o, error));
    fs::permissions(fs::path(path).parent_path(), fs::perms::owner_all);
}

TEST(PicturesFolder, ReadsTheUserDirsFileAsTheShellWould) {
    EXPECT_EQ(host::picturesFromUserDirs(
                  "# x\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/u"),
              "/home/u/Bilder");
    EXPECT_EQ(host::picturesFromUserDirs("XDG_PICTURES_DIR=\"/srv/pics\"\n", "/home/u"), "/srv/pics");
    EXPECT_EQ(host::picturesFromUserDirs("# XDG_PICTURES_DIR=\"/no\"\n", "/home/u"), "");
    EXPECT_EQ(host::picturesFromUserDirs("XDG_PICTURES_DIR=\"/a\"\nXDG_PICTURES_DIR=\"/b\"\n", "/h"), "/b");
}

TEST_F(TempFolder, PicturesFolderFromEnvironmentThenFileThenHome) {
    fs::create_directories(root / "config");
    std::ofstream(root / "config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    setenv("HOME", "/home/u", 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    unsetenv("XDG_PICTURES_DIR");
    EXPECT_EQ(host::picturesFolder(), "/home/u/Fotos");
    setenv("XDG_PICTURES_DIR", "/env/pics", 1);
    EXPECT_EQ(host::picturesFolder(), "/env/pics");
    unsetenv("XDG_PICTURES_DIR");
    setenv("XDG_CONFIG_HOME", (root / "nothing").c_str(), 1);
    EXPECT_EQ(host::picturesFolder(), "/home/u/Pictures");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
