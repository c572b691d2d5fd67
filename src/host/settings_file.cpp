#include "host/settings_file.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace host {
namespace {

std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

bool readInt(const std::string& v, int low, int high, int& out) {
    int n = 0;
    const char* end = v.data() + v.size();
    auto [p, ec] = std::from_chars(v.data(), end, n);
    if (ec != std::errc() || p != end || n < low || n > high) return false;
    out = n;
    return true;
}

bool readBool(const std::string& v, bool& out) {
    if (v == "yes" || v == "true" || v == "on" || v == "1") return out = true, true;
    if (v == "no" || v == "false" || v == "off" || v == "0") return out = false, true;
    return false;
}

bool apply(const std::string& key, const std::string& v, WindowOptions& o) {
    if (key == "scale") return readInt(v, 0, 8, o.scale);
    if (key == "fullscreen") return readBool(v, o.fullscreen);
    if (key == "aspect") return readBool(v, o.aspect);
    if (key == "volume") return readInt(v, 0, 100, o.volume);
    if (key == "mute") return readBool(v, o.mute);
    if (key == "scaling") {
        auto s = scalingByName(v);
        if (s) o.scaling = *s;
        return bool(s);
    }
    if (key == "window-x") return readInt(v, -1, 65535, o.windowX);
    if (key == "window-y") return readInt(v, -1, 65535, o.windowY);
    if (key == "window-width") return readInt(v, 0, 65535, o.windowW) && (o.windowW == 0 || o.windowW >= 320);
    if (key == "window-height")
        return readInt(v, 0, 65535, o.windowH) && (o.windowH == 0 || o.windowH >= 240);
    return false;
}

}  // namespace

std::string settingsPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (config && *config) return std::string(config) + "/zuvik/zuvik.conf";
    if (home && *home) return std::string(home) + "/.config/zuvik/zuvik.conf";
    return "";  // nowhere to keep them
}

void readSettings(const std::string& text, const std::string& fileName, WindowOptions& options,
                  std::vector<std::string>& warnings) {
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string content = trimmed(line.substr(0, line.find('#')));
        if (content.empty()) continue;
        const size_t eq = content.find('=');
        WindowOptions changed = options;
        if (eq != std::string::npos &&
            apply(trimmed(content.substr(0, eq)), trimmed(content.substr(eq + 1)), changed)) {
            options = changed;
            continue;
        }
        warnings.push_back(fileName + " line " + std::to_string(number) + ": cannot read \"" + content +
                           "\", skipped");
    }
}

std::string settingsText(const WindowOptions& o) {
    auto yesNo = [](bool b) { return b ? "yes" : "no"; };
    std::ostringstream out;
    out << "# ZUVIK's window settings, written when the game ends. Options given on the\n"
           "# command line win for that run.\n\n"
        << "# window size: 0 fits the screen, N is N times 640 x 480\nscale = " << o.scale << "\n"
        << "fullscreen = " << yesNo(o.fullscreen) << "\n"
        << "# the 4:3 picture of a PC monitor (no: square pixels)\naspect = " << yesNo(o.aspect) << "\n"
        << "# 0-100; Ctrl-+ and Ctrl-- change it while playing\nvolume = " << o.volume << "\n"
        << "mute = " << yesNo(o.mute) << "\n"
        << "# sharp, integer or smooth\nscaling = " << scalingName(o.scaling) << "\n"
        << "# where the window was and its size (-1 and 0: not known)\n"
        << "window-x = " << o.windowX << "\nwindow-y = " << o.windowY << "\n"
        << "window-width = " << o.windowW << "\nwindow-height = " << o.windowH << "\n";
    return out.str();
}

void loadSettings(const std::string& path, WindowOptions& options, std::vector<std::string>& warnings) {
    if (path.empty()) return;
    std::ifstream file(path);
    if (!file) return;
    std::stringstream text;
    text << file.rdbuf();
    readSettings(text.str(), path, options, warnings);
}

bool saveSettings(const std::string& path, const WindowOptions& options, std::string& error) {
    if (path.empty()) return true;
    const std::string text = settingsText(options);
    {
        std::ifstream old(path);
        std::stringstream current;
        if (old && (current << old.rdbuf()) && current.str() == text) return true;
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const std::string temporary = path + ".new";
    std::FILE* f = std::fopen(temporary.c_str(), "w");
    if (!f) {
        error = std::strerror(errno);
        return false;
    }
    const bool written = std::fputs(text.c_str(), f) >= 0 && std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
    const int writeError = errno;
    if (std::fclose(f) != 0 || !written) {
        error = std::strerror(written ? errno : writeError);
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace host
