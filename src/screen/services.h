// The program's calls of the PC services: BIOS video, DOS console input, the mouse
// driver, the I/O ports, the BIOS tick count and video memory. Every software
// interrupt shares one register block that is never reset between calls.
#pragma once
#include <cstdint>

namespace screen {

struct RegisterBlock {
    uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
    uint8_t al() const { return ax & 0xFF; }
    uint8_t ah() const { return ax >> 8; }
    uint8_t bl() const { return bx & 0xFF; }
    uint8_t bh() const { return bx >> 8; }
    uint8_t dl() const { return dx & 0xFF; }
    uint8_t dh() const { return dx >> 8; }
    void setAh(uint8_t v) { ax = uint16_t((ax & 0x00FF) | (v << 8)); }
    void setAl(uint8_t v) { ax = uint16_t((ax & 0xFF00) | v); }
    void setBh(uint8_t v) { bx = uint16_t((bx & 0x00FF) | (v << 8)); }
    void setBl(uint8_t v) { bx = uint16_t((bx & 0xFF00) | v); }
    void setDh(uint8_t v) { dx = uint16_t((dx & 0x00FF) | (v << 8)); }
    void setDl(uint8_t v) { dx = uint16_t((dx & 0xFF00) | v); }
};

// The register blocks of the service calls.
struct ServiceState {
    // The one input register block shared by all calls (BL doubles as the text colour). A
    // register that a call does not set keeps the value the last call gave it.
    RegisterBlock regs{};
    // What the last call answered. Answers never land in the input block, so a mouse
    // read's button mask cannot become the next text's colour.
    RegisterBlock answer{};
};
extern ServiceState serviceState;

void videoBios();    // int 10h with regs
void dosCall();      // int 21h with regs
void mouseDriver();  // int 33h with regs

void portWriteByte(uint16_t port, uint8_t value);
void portWriteWord(uint16_t port, uint16_t value);  // index in the low byte, value in the high byte
uint8_t portReadByte(uint16_t port);

// The BIOS tick count at 0040:006C, read as a signed 32-bit value; watched: the bits of it
// the caller looks at (a wait that looks at high bits alone is woken less often).
int32_t biosTicks(uint32_t watched = ~0u);

// The CPU time of work that calls no service, told in the search's moves, so that our
// virtual PC's clock runs on as a real one would have.
void cpuWork(uint64_t searchMoves);

// Our PC has the card the player says it has (0 CGA, 1 EGA, 2 VGA): its refresh rate
// paces the retrace.
void installVideoCard(int16_t videoType);

constexpr uint16_t SEGMENT_A000 = 0xA000;
constexpr uint16_t SEGMENT_B800 = 0xB800;
// A CPU byte access to video memory; writes at A000 go through the adapter's map mask
// and set/reset logic.
void videoWrite(uint16_t segment, uint16_t offset, uint8_t value);
uint8_t videoRead(uint16_t segment, uint16_t offset);

// Ends the program with an exit status (unwinds the program thread).
[[noreturn]] void exitProgram(int status);

}  // namespace screen
