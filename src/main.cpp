// zuvik: the game in a window, or headless from a script.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/main_flow.h"
#include "host/end_signals.h"
#include "host/headless/script.h"
#include "host/settings_file.h"
#include "host/zuvik_options.h"
#include "pc/machine.h"
#include "play/game.h"
#include "record/data_files.h"
#include "record/keeper.h"
#ifdef ZUVIK_HAVE_SDL
#include "host/sdl/window_host.h"
#endif

#ifndef ZUVIK_VERSION
#define ZUVIK_VERSION "unknown"
#endif

namespace {

// One line naming the problem, as every option error reads.
int usageError(const std::string& message) {
    std::fprintf(stderr, "zuvik: %s (see zuvik --help)\n", message.c_str());
    return 2;
}

// The settings file written as the records are: never half, never through a link.
bool writeSettingsFile(const std::string& path, const std::string& text, std::string& error) {
    const size_t slash = path.find_last_of('/');
    return (slash == std::string::npos || record::makeFolders(path.substr(0, slash), error)) &&
           record::writeWhole(path, text, error);
}

// Records are kept in the XDG folders, or in --data-dir; a scripted run keeps none without
// it. The kept or loaded game to play, and which way the program starts.
bool setUpRecords(const host::ZuvikOptions& o, int& status) {
    if (!o.dataDir.empty())
        record::keeper::useFolder(o.dataDir);
    else if (!o.headless)
        record::keeper::useXdgFolders();
    play::gameHooks = {&record::keeper::gameStarted, &record::keeper::passed, &record::keeper::playerMoved,
                       &record::keeper::gameLeft};
    std::string message;
    if (o.resume && !record::keeper::resumeKept(message))
        std::fprintf(stderr, "zuvik: %s; a new game instead\n", message.c_str());
    if (!o.load.empty() && !record::keeper::loadGame(o.load, o.game == 0 ? 1 : o.game, message)) {
        std::fprintf(stderr, "zuvik: %s\n", message.c_str());
        status = 1;
        return false;
    }
    if (!o.resume && o.load.empty() && !record::keeper::checkKept(message))
        std::fprintf(stderr, "zuvik: %s\n", message.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    host::ZuvikOptions options;
    std::string error;
    if (!host::readCommandLine(args, host::WindowOptions{}, options, error)) return usageError(error);
    if (options.help) return std::fputs(host::usageText().c_str(), stdout), 0;
    if (options.manual) return std::fputs(host::manualText().c_str(), stdout), 0;
    if (options.version) return std::printf("zuvik %s\n", ZUVIK_VERSION), 0;

    // Only the window reads the settings file; what the command line gives wins for this run.
    host::WindowOptions saved;
    std::vector<std::string> warnings;
    const std::string settingsPath = options.headless ? "" : host::settingsPath();
    host::loadSettings(settingsPath, saved, warnings);
    host::readCommandLine(args, saved, options, error);
    app::answerNotice(options.adapter);

    // A closed terminal or a kill's SIGTERM leaves the game as closing the window does.
    host::endOnSignals([headless = options.headless] {
#ifdef ZUVIK_HAVE_SDL
        if (!headless && host::closeWindow()) return;
#endif
        if (pc::Machine* machine = pc::attached())
            machine->requestQuit();
        else
            std::_Exit(0);  // no program running yet, or any more: nothing to leave
    });

    int status = 0;
    if (!setUpRecords(options, status)) return status;
    const auto program = record::keeper::hasGameToPlay() ? app::runProgramIntoGame : app::runProgram;
    if (options.headless) return host::runScript(options.script, program);
#ifdef ZUVIK_HAVE_SDL
    record::keeper::tell = host::noteInTitle;
    for (const std::string& w : warnings) std::fprintf(stderr, "zuvik: %s\n", w.c_str());
    host::WindowOptions window = options;
    status = host::runWindow(window, program, error);
    if (status < 0) {
        std::fprintf(stderr, "zuvik: %s\n(without a display, try: zuvik --headless --script FILE)\n",
                     error.c_str());
        return 1;
    }
    if (!host::saveSettings(settingsPath, host::settingsToSave(saved, options, window), writeSettingsFile,
                            error))
        std::fprintf(stderr, "zuvik: cannot save the settings in %s: %s\n", settingsPath.c_str(),
                     error.c_str());
    return status;
#else
    std::fprintf(stderr, "zuvik: this build has no window host; use --headless --script FILE\n");
    return 1;
#endif
}
