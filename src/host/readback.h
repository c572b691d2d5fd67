// Reading the screen back as text: each 80 x 25 cell as its character.
#pragma once
#include <string>

#include "pc/video.h"

namespace host {

// Text mode: the cell's character. Graphics: the glyph its lit pixels form when they
// are of one colour on colour 0; ' ' when every pixel is 0; '#' otherwise.
char cellCharacter(const pc::VideoState& s, int column, int row);  // 0-based

// Text mode: the attribute. Graphics: the lit colour, -1 blank, -2 mixed.
int cellColourOf(const pc::VideoState& s, int column, int row);  // 0-based

std::string screenText(const pc::VideoState& s);  // 25 lines of 80, each ended by '\n'

// The read-back holds code page 437 bytes (board squares read as block glyphs); text files
// and the page show it as UTF-8, so that every editor and terminal shows it as the screen did.
std::string cp437ToUtf8(const std::string& text);

}  // namespace host
