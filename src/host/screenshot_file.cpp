/*
 * Finds the user's pictures folder and creates a new, uniquely named PNG file in its ZUVIK
 * subfolder. createScreenshotFile hands back an open stream or a reason for failing; after
 * writing, the caller passes the same NewFile to finishScreenshotFile, which closes it and keeps
 * or removes the file.
 */
#include "host/screenshot_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace host {
namespace {

std::string env(const char* name) {
    // An unset variable and an empty one look the same to the callers.
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::string reason(int error) {
    return std::strerror(error);
}

}  // namespace

std::string picturesFromUserDirs(const std::string& text, const std::string& home) {
    std::istringstream in(text);
    std::string line, found;
    while (std::getline(in, line)) {
        const size_t start = line.find_first_not_of(" \t");
        // 17 is the length of "XDG_PICTURES_DIR=". A commented-out line starts with '#' and so
        // does not match.
        if (start == std::string::npos || line.compare(start, 17, "XDG_PICTURES_DIR=") != 0) continue;
        std::string value = line.substr(start + 17);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
            value.pop_back();
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // With home "/home/u", the value "$HOME/Shots" becomes "/home/u/Shots".
        if (value.compare(0, 5, "$HOME") == 0) value = home + value.substr(5);
        if (!value.empty()) found = value;  // the last line wins, as when the shell reads it
    }
    return found;
}

std::string picturesFolder() {
    const std::string fromEnv = env("XDG_PICTURES_DIR");
    if (!fromEnv.empty()) return fromEnv;
    const std::string home = env("HOME");
    std::string config = env("XDG_CONFIG_HOME");
    if (config.empty()) config = home + "/.config";
    std::ifstream file(config + "/user-dirs.dirs");
    if (file) {
        std::stringstream text;
        text << file.rdbuf();
        const std::string dir = picturesFromUserDirs(text.str(), home);
        if (!dir.empty()) return dir;
    }
    return home + "/Pictures";
}

NewFile createScreenshotFile(const std::string& folder, const std::string& stamp) {
    NewFile result;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);  // an error shows when ZUVIK/ is made
    const std::string dir = folder + "/ZUVIK";
    result.path = dir;
    // An existing entry is accepted here; the open below then insists that it is a real directory.
    if (::mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) {
        result.error = reason(errno);
        return result;
    }
    // Files are created relative to this descriptor, so they land in the directory opened here
    // even if the path is changed meanwhile.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dirFd < 0) {
        result.error = errno == ELOOP ? "it is a symbolic link" : reason(errno);
        return result;
    }
    for (int n = 1; n < 1000; ++n) {
        // The first try has no number, the second ends in "-2", and the last in "-999".
        const std::string name = "zuvik-" + stamp + (n > 1 ? "-" + std::to_string(n) : "") + ".png";
        const int fd =
            ::openat(dirFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) continue;  // taken, or a link: never written through
        result.path = dir + "/" + name;
        if (fd < 0 || !(result.file = ::fdopen(fd, "wb"))) {
            // The reason is taken before close, which may change errno.
            result.error = reason(errno);
            if (fd >= 0) ::close(fd);
        }
        ::close(dirFd);
        return result;
    }
    ::close(dirFd);
    // result.path still names the folder here, as no file was made.
    result.error = "too many pictures with this time stamp";
    return result;
}

// f.file must be open, so call this only after a successful create. Closing writes out what is
// still buffered, so a failed close counts as a failed write.
bool finishScreenshotFile(NewFile& f, bool written) {
    const bool closed = std::fclose(f.file) == 0;
    f.file = nullptr;
    if (written && closed) return true;
    ::unlink(f.path.c_str());
    return false;
}

}  // namespace host
