// The window's settings kept between runs in $XDG_CONFIG_HOME/zuvik/zuvik.conf: one
// "key = value" a line, "#" starts a comment.
#pragma once
#include <string>
#include <vector>

#include "host/window_options.h"

namespace host {

// $XDG_CONFIG_HOME (or ~/.config) /zuvik/zuvik.conf; "" without either, and then
// nothing is read or written.
std::string settingsPath();

// Applies a settings text; a line that cannot be read is skipped with a warning that
// names it.
void readSettings(const std::string& text, const std::string& fileName, WindowOptions& options,
                  std::vector<std::string>& warnings);
// The file's text, every key with a comment.
std::string settingsText(const WindowOptions& options);

// A missing file leaves the options as they are.
void loadSettings(const std::string& path, WindowOptions& options, std::vector<std::string>& warnings);
// Writes by a temporary file and a rename (never half), making the folder; nothing is
// written when the file already says the same. False with a reason on failure.
bool saveSettings(const std::string& path, const WindowOptions& options, std::string& error);

}  // namespace host
