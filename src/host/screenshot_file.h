// Where F12 puts its pictures, and opening a new file there without trusting the folder.
#pragma once
#include <cstdio>
#include <string>

namespace host {

// The pictures folder as desktops keep it: $XDG_PICTURES_DIR, else the XDG_PICTURES_DIR
// line of $XDG_CONFIG_HOME/user-dirs.dirs (~/.config/user-dirs.dirs), else ~/Pictures.
std::string picturesFolder();

// The XDG_PICTURES_DIR value of a user-dirs.dirs text with $HOME put in, or "" when the
// text has none.
std::string picturesFromUserDirs(const std::string& text, const std::string& home);

struct NewFile {
    std::FILE* file = nullptr;  // open for writing; nullptr on failure
    std::string path;           // the file, or the folder that failed
    std::string error;          // why it failed
};

// Makes folder/ZUVIK and creates zuvik-STAMP.png in it (zuvik-STAMP-2.png and on when
// the name is taken). The file is created new and never through a symbolic link, so a
// link planted in a shared folder cannot redirect it.
NewFile createScreenshotFile(const std::string& folder, const std::string& stamp);

// Closes a file made by createScreenshotFile; a failed write removes it.
bool finishScreenshotFile(NewFile& f, bool written);

}  // namespace host
