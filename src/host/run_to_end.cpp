/*
 * Runs the program, turns a return, exit, quit or standard exception into a status, and then tells
 * the current machine that the program has ended.
 */
#include "host/run_to_end.h"

#include <cstdio>
#include <exception>

#include "pc/machine.h"

namespace host {

int runToEnd(const std::function<void()>& program) {
    int status = 0;
    try {
        program();
    } catch (const pc::ProgramExit& e) {
        status = e.status;
    } catch (const pc::ProgramQuit&) {
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zuvik: %s\n", e.what());
        status = 1;
    }
    pc::current().programEnded();
    return status;
}

}  // namespace host
