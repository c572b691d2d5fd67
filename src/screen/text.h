// Text output through the BIOS teletype, the panel writers and the move formatters.
#pragma once
#include <cstdint>

namespace screen {

// What the text output counts.
struct TextState {
    int16_t columnCounter = 0;
};
extern TextState textState;

struct TextCursor {
    int16_t column;  // 1-based
    int16_t row;     // 1-based
};

int16_t textColour();  // BL of the shared register block
void setTextColour(int16_t colour);
void setCursor(int16_t column, int16_t row);
TextCursor getCursor();
void putChar(char c);
void putString(const char* s);
void putLong(int32_t value);
void putNumber(int16_t value);
void putStringNumber(const char* s, int16_t value);
void putNumberString(int16_t value, const char* s);
void putStringLong(const char* s, int32_t value);
void padToColumn(int16_t n);
void panelLine(const char* s, int16_t row);
void panelLineNumber(const char* s, int16_t value, int16_t row);
void panelText(const char* s, int16_t row);
int16_t indexOfChar(const char* s, int16_t c);
void putCursorName(int16_t column, int16_t row);
void putMove(int16_t originSquare, int16_t offset);
}  // namespace screen
