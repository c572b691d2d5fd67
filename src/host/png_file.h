// Writing a picture as a PNG file.
#pragma once
#include <cstdio>
#include <string>

#include "pc/render.h"

namespace host {

bool writePng(const std::string& path, const pc::Image& image);
// Into an open file, which stays open (flushed); false when a write failed.
bool writePng(std::FILE* file, const pc::Image& image);

}  // namespace host
