// zuvik in a web page: the web host with the program; the page starts it.
#include "app/main_flow.h"
#include "host/web/web_host.h"

int main() {
    host::setWebProgram(app::runProgram, app::resetProgramState);
    return 0;  // the runtime stays alive for the page's calls
}
