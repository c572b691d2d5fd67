// The video BIOS (int 10h): mode set, cursor, teletype output and the palette registers.
#pragma once
#include "pc/registers.h"
#include "pc/video.h"

namespace pc {

// Returns true when the call changed the mode (the host wants a frame at once).
bool videoBiosCall(VideoAdapter& adapter, Registers& r);

// Teletype output of one character in colour (graphics modes), at the cursor.
void teletype(VideoAdapter& adapter, uint8_t c, uint8_t colour);

}  // namespace pc
