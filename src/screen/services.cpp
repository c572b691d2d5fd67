// The program's calls of the PC services, carried out by the attached virtual PC.
#include "screen/services.h"

#include "pc/machine.h"

namespace screen {

ServiceState serviceState;

namespace {

// Passes the shared input block in; the registers the service hands back go to the
// answer block (what the service does not set comes back as it went in).
template <typename Service>
void interrupt(Service service) {
    pc::Registers r{serviceState.regs.ax, serviceState.regs.bx, serviceState.regs.cx, serviceState.regs.dx};
    service(pc::current(), r);
    serviceState.answer.ax = r.ax;
    serviceState.answer.bx = r.bx;
    serviceState.answer.cx = r.cx;
    serviceState.answer.dx = r.dx;
}

}  // namespace

void videoBios() {
    interrupt([](pc::Machine& m, pc::Registers& r) { m.videoBios(r); });
}
void dosCall() {
    interrupt([](pc::Machine& m, pc::Registers& r) { m.dos(r); });
}
void mouseDriver() {
    interrupt([](pc::Machine& m, pc::Registers& r) { m.mouseDriver(r); });
}

void portWriteByte(uint16_t port, uint8_t value) {
    pc::current().portWrite(port, value);
}
void portWriteWord(uint16_t port, uint16_t value) {
    pc::current().portWriteWord(port, value);
}
uint8_t portReadByte(uint16_t port) {
    return pc::current().portRead(port);
}

int32_t biosTicks(uint32_t watched) {
    return pc::current().biosTicks(watched);
}

void cpuWork(uint64_t searchMoves) {
    pc::current().compute(searchMoves);
}

void installVideoCard(int16_t videoType) {
    pc::current().setVideoCard(videoType == 0   ? pc::VideoCard::CGA
                               : videoType == 1 ? pc::VideoCard::EGA
                                                : pc::VideoCard::VGA);
}

void videoWrite(uint16_t segment, uint16_t offset, uint8_t value) {
    pc::current().memoryWrite(segment, offset, value);
}
uint8_t videoRead(uint16_t segment, uint16_t offset) {
    return pc::current().memoryRead(segment, offset);
}

void exitProgram(int status) {
    pc::current().exitProgram(status);
}

}  // namespace screen
