// Writing a picture as a PNG file.
#pragma once
#include <string>

#include "pc/render.h"

namespace host {

bool writePng(const std::string& path, const pc::Image& image);

}  // namespace host
