// Characters, strings and numbers through the BIOS teletype, and the panel writers.
#include "screen/text.h"

#include "rules/board.h"
#include "screen/services.h"
#include "screen/video.h"

namespace screen {

// Sends text through the BIOS teletype using the shared register block, where BL holds the colour
// between calls. Strings, numbers and moves all end in putChar, which also advances a column
// counter. That counter is separate from the BIOS cursor: setCursor does not touch it, so code
// that pads must set it first.
TextState textState;

int16_t textColour() {
    return int16_t(serviceState.regs.bl());
}

void setTextColour(int16_t colour) {
    if (videoState.videoType == CGA) return;
    // A palette read with BL = colour: the BIOS keeps BL, and the teletype draws in BL.
    serviceState.regs.ax = 0x1007;
    serviceState.regs.setBl(uint8_t(colour));
    videoBios();
}

void setCursor(int16_t column, int16_t row) {
    serviceState.regs.setAh(0x02);
    serviceState.regs.setBh(0);
    // Callers count rows and columns from 1, the BIOS from 0; getCursor adds the 1 back.
    serviceState.regs.setDh(uint8_t(row - 1));
    serviceState.regs.setDl(uint8_t(column - 1));
    videoBios();
}

TextCursor getCursor() {
    serviceState.regs.setAh(0x03);
    serviceState.regs.setBh(0);
    videoBios();
    return TextCursor{int16_t(serviceState.answer.dl() + 1), int16_t(serviceState.answer.dh() + 1)};
}

void putChar(char c) {
    textState.columnCounter = int16_t(textState.columnCounter + 1);
    serviceState.regs.setAh(0x0E);
    serviceState.regs.setAl(uint8_t(c));
    videoBios();
}

void putString(const char* s) {
    for (; *s != 0; ++s) {
        putChar(*s);
        // A line feed alone keeps the column, so a carriage return follows; the pair adds 2 to the
        // counter.
        if (*s == '\n') putChar('\r');
    }
}

void putLong(int32_t value) {
    if (value == 0) {
        putChar('0');
        return;
    }
    // The magnitude as unsigned, so the most negative value prints too.
    uint32_t magnitude = uint32_t(value);
    if (value < 0) {
        putChar('-');
        magnitude = 0u - magnitude;
    }
    // Ten digits are the most a 32-bit magnitude needs. They are collected lowest first and
    // printed backwards.
    char digits[11];
    int count = 0;
    while (magnitude != 0) {
        digits[count++] = char('0' + magnitude % 10);
        magnitude /= 10;
    }
    while (count > 0) putChar(digits[--count]);
}

void putNumber(int16_t value) {
    putLong(value);
}

void putStringNumber(const char* s, int16_t value) {
    putString(s);
    putNumber(value);
}

void putNumberString(int16_t value, const char* s) {
    putNumber(value);
    putString(s);
}

void putStringLong(const char* s, int32_t value) {
    putString(s);
    putLong(value);
}

// Prints nothing when the counter has already reached n.
void padToColumn(int16_t n) {
    while (textState.columnCounter < n) putChar(' ');
}

void panelLine(const char* s, int16_t row) {
    const int16_t column = videoState.geometry.panelColumn;
    setCursor(column, row);
    // Starting the count at the panel's column makes the padding blank just the rest of the row:
    // from column 56 it prints 24 spaces, through column 79.
    textState.columnCounter = column;
    padToColumn(80);  // column 80 stays untouched, so the line never wraps or scrolls
    setCursor(column, row);
    putString(s);
}

void panelLineNumber(const char* s, int16_t value, int16_t row) {
    panelLine(s, row);
    putNumber(value);
}

void panelText(const char* s, int16_t row) {
    setCursor(videoState.geometry.panelColumn, row);
    putString(s);
}

int16_t indexOfChar(const char* s, int16_t c) {
    for (int16_t i = 0; s[i] != 0; ++i) {
        // Compared as unsigned, so characters above 127 match codes 128 to 255. The terminator is
        // never matched, so c = 0 gives -1.
        if (int16_t(uint8_t(s[i])) == c) return i;
    }
    return -1;
}

void putCursorName(int16_t column, int16_t row) {
    // Column 1 gives 'A', since 64 is the code just before it.
    putChar(char(64 + column));
    putNumber(row);
    putChar(' ');
}

void putMove(int16_t originSquare, int16_t offset) {
    // Counts from the move's own start, so "9-14" gets one space and "11-15" none.
    textState.columnCounter = 0;
    putNumber(rules::geometry.squareNumber[originSquare]);
    putChar('-');
    putNumber(rules::geometry.squareNumber[int16_t(originSquare + offset)]);
    padToColumn(5);
}

}  // namespace screen
