// zuvik in a web page: the web host with the program; the page starts it. Its games are
// kept as the window keeps them, in a folder of the page's memory that the page copies
// to and from the browser's storage.
#include <emscripten/emscripten.h>

#include <string>

#include "app/main_flow.h"
#include "host/web/web_host.h"
#include "play/game.h"
#include "record/keeper.h"

namespace {
const char RECORDS[] = "/zuvik";

// The keeper's hooks, each followed by word to the page that the games may have changed.
template <void (*Hook)()>
void thenTell() {
    Hook();
    host::webRecordsWritten();
}
}  // namespace

int main() {
    record::keeper::useFolder(RECORDS);
    play::gameHooks = {&thenTell<&record::keeper::gameStarted>, &thenTell<&record::keeper::passed>,
                       &thenTell<&record::keeper::playerMoved>, &thenTell<&record::keeper::gameLeft>};
    host::setWebProgram(
        [] {
            if (record::keeper::hasGameToPlay())
                app::runProgramIntoGame();
            else
                app::runProgram();
        },
        app::resetProgramState);
    return 0;  // the runtime stays alive for the page's calls
}

extern "C" {

// The kept game in progress becomes the game the next start plays: 1, or 0 when there is
// none that can be read (it is moved aside then).
EMSCRIPTEN_KEEPALIVE int zuvik_resume_kept() {
    std::string message;
    const bool resumed = record::keeper::resumeKept(message);
    host::webRecordsWritten();
    return resumed ? 1 : 0;
}

}  // extern "C"
