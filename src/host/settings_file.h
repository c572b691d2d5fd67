// The window's settings kept between runs in $XDG_CONFIG_HOME/zuvik/zuvik.conf: one
// "key = value" a line, "#" starts a comment. The keys are those of zuvikSettings().
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "host/window_options.h"

namespace host {

// $XDG_CONFIG_HOME (or ~/.config) /zuvik/zuvik.conf; "" without either, and then
// nothing is read or written.
std::string settingsPath();

// Applies a settings text; a line that cannot be read is skipped with a warning that
// names it (as one short line, whatever bytes it holds).
void readSettings(const std::string& text, const std::string& fileName, WindowOptions& options,
                  std::vector<std::string>& warnings);
// The file's text, every key with a comment.
std::string settingsText(const WindowOptions& options);

// A settings file is small; anything larger is not one.
constexpr long MAX_SETTINGS_BYTES = 64 * 1024;

// A missing file leaves the options as they are; so does anything but a regular file of
// at most MAX_SETTINGS_BYTES (a device, a FIFO, a folder), with one warning.
void loadSettings(const std::string& path, WindowOptions& options, std::vector<std::string>& warnings);

// Writes path whole (making its folder), or false with a reason.
using FileWriter = std::function<bool(const std::string& path, const std::string& text, std::string& error)>;

// Saves by write, which must never leave half a file nor write through a planted link;
// nothing is written when the file already says the same. False with a reason on failure.
bool saveSettings(const std::string& path, const WindowOptions& options, const FileWriter& write,
                  std::string& error);

}  // namespace host
