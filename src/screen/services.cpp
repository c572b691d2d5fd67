// The program's calls of the PC services, carried out by the attached virtual PC.
#include "screen/services.h"

#include "pc/machine.h"

namespace screen {

RegisterBlock regs;

namespace {

// Passes the shared register block in and takes the registers back out, as an
// interrupt call does: what the service does not set keeps its value.
template <typename Service>
void interrupt(Service service) {
    pc::Registers r{regs.ax, regs.bx, regs.cx, regs.dx};
    service(pc::current(), r);
    regs.ax = r.ax;
    regs.bx = r.bx;
    regs.cx = r.cx;
    regs.dx = r.dx;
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

int32_t biosTicks() {
    return pc::current().biosTicks();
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
