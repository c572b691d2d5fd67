#include "host/run_to_end.h"

#include <cstdio>
#include <exception>

#include "pc/machine.h"

namespace host {

int runToEnd(const std::function<void()>& program) {
    try {
        program();
    } catch (const pc::ProgramExit& e) {
        return e.status;
    } catch (const pc::ProgramQuit&) {
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zuvik: %s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace host
