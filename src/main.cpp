// zuvik: the game in a window, or headless from a script.
#include <getopt.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/main_flow.h"
#include "common/shown_text.h"
#include "common/whole_number.h"
#include "host/end_signals.h"
#include "host/headless/script.h"
#include "host/settings_file.h"
#include "pc/machine.h"
#include "play/game.h"
#include "record/keeper.h"
#ifdef ZUVIK_HAVE_SDL
#include "host/sdl/window_host.h"
#endif

#ifndef ZUVIK_VERSION
#define ZUVIK_VERSION "unknown"
#endif

namespace {

const char USAGE[] =
    "usage: zuvik [OPTION]...\n"
    "Draughts against the computer, on a board of 4 to 10 squares a side.\n"
    "\n"
    "  --fullscreen          start in fullscreen (Alt+Enter toggles)\n"
    "  --scale N             a window N times 640x480 (1-8)\n"
    "  --no-aspect           square pixels instead of the 4:3 picture\n"
    "  --volume N            sound volume 0-100 (default 40)\n"
    "  --mute                no sound\n"
    "  --resume              play on with the game in progress when zuvik last ended\n"
    "  --load FILE.pdn       play on from the end of a game of a PDN file\n"
    "  --game N              with --load: the file's Nth game (default 1)\n"
    "  --data-dir DIR        keep the game records in DIR (headless: only then are they kept)\n"
    "  --scaling MODE        sharp (default), integer or smooth\n"
    "  --quit-at-end         close the window when the game ends, not on a key\n"
    "  --verbose             let SDL and the sound system report on stderr\n"
    "  --no-fullscreen, --aspect, --no-mute\n"
    "                        undo for this run what the settings file says\n"
    "  --headless --script FILE\n"
    "                        run without a window, driven by the commands in FILE\n"
    "                        (- reads them from standard input)\n"
    "  --help                show this help\n"
    "  --version             show the version\n"
    "\n"
    "Window settings are kept in $XDG_CONFIG_HOME/zuvik/zuvik.conf (~/.config/zuvik/zuvik.conf);\n"
    "options given here win for that run.\n";

// One line naming the problem, as every option error reads.
int usageError(const std::string& message) {
    std::fprintf(stderr, "zuvik: %s (see zuvik --help)\n", message.c_str());
    return 2;
}

int numberError(const char* option, int low, int high, const char* text) {
    return usageError(common::wholeNumberRange(option, low, high) + ", not " + common::shownText(text));
}

}  // namespace

int main(int argc, char** argv) {
    enum {
        HELP = 1000,
        VERSION,
        FULLSCREEN,
        SCALE,
        NO_ASPECT,
        VOLUME,
        MUTE,
        HEADLESS,
        SCRIPT,
        RESUME,
        LOAD,
        GAME,
        DATA_DIR,
        SCALING,
        QUIT_AT_END,
        VERBOSE,
        NO_FULLSCREEN,
        ASPECT,
        NO_MUTE
    };
    static const option OPTIONS[] = {
        {"help", no_argument, nullptr, HELP},
        {"version", no_argument, nullptr, VERSION},
        {"fullscreen", no_argument, nullptr, FULLSCREEN},
        {"scale", required_argument, nullptr, SCALE},
        {"no-aspect", no_argument, nullptr, NO_ASPECT},
        {"volume", required_argument, nullptr, VOLUME},
        {"mute", no_argument, nullptr, MUTE},
        {"headless", no_argument, nullptr, HEADLESS},
        {"script", required_argument, nullptr, SCRIPT},
        {"resume", no_argument, nullptr, RESUME},
        {"load", required_argument, nullptr, LOAD},
        {"game", required_argument, nullptr, GAME},
        {"data-dir", required_argument, nullptr, DATA_DIR},
        {"scaling", required_argument, nullptr, SCALING},
        {"quit-at-end", no_argument, nullptr, QUIT_AT_END},
        {"verbose", no_argument, nullptr, VERBOSE},
        {"no-fullscreen", no_argument, nullptr, NO_FULLSCREEN},
        {"aspect", no_argument, nullptr, ASPECT},
        {"no-mute", no_argument, nullptr, NO_MUTE},
        {nullptr, 0, nullptr, 0},
    };
    // The settings file first; what the command line gives wins for this run only.
    host::WindowOptions saved;
    std::vector<std::string> warnings;
    const std::string settingsPath = host::settingsPath();
    host::loadSettings(settingsPath, saved, warnings);
    host::WindowOptions options = saved;
    bool headless = false, resume = false;
    int gameNumber = 0;
    std::string script, load, dataDir;
    opterr = 0;  // our own messages
    int c;
    while ((c = getopt_long(argc, argv, ":", OPTIONS, nullptr)) != -1) {
        switch (c) {
            case HELP:
                std::fputs(USAGE, stdout);
                return 0;
            case VERSION:
                std::printf("zuvik %s\n", ZUVIK_VERSION);
                return 0;
            case FULLSCREEN:
                options.fullscreen = true;
                break;
            case SCALE:
                if (!common::readWholeNumber(optarg, 1, 8, options.scale))
                    return numberError("--scale", 1, 8, optarg);
                break;
            case NO_ASPECT:
                options.aspect = false;
                break;
            case VOLUME:
                if (!common::readWholeNumber(optarg, 0, 100, options.volume))
                    return numberError("--volume", 0, 100, optarg);
                break;
            case MUTE:
                options.mute = true;
                break;
            case SCALING:
                if (auto s = host::scalingByName(optarg))
                    options.scaling = *s;
                else
                    return usageError("--scaling is sharp, integer or smooth, not " +
                                      common::shownText(optarg));
                break;
            case QUIT_AT_END:
                options.quitAtEnd = true;
                break;
            case VERBOSE:
                options.verbose = true;
                break;
            case NO_FULLSCREEN:
                options.fullscreen = false;
                break;
            case ASPECT:
                options.aspect = true;
                break;
            case NO_MUTE:
                options.mute = false;
                break;
            case HEADLESS:
                headless = true;
                break;
            case SCRIPT:
                script = optarg;
                break;
            case RESUME:
                resume = true;
                break;
            case LOAD:
                load = optarg;
                break;
            case GAME:
                if (!common::readWholeNumber(optarg, 1, 1000000, gameNumber))
                    return numberError("--game", 1, 1000000, optarg);
                break;
            case DATA_DIR:
                // An empty name would keep nothing anywhere without a word.
                if (optarg[0] == 0) return usageError("--data-dir needs a folder, not an empty name");
                dataDir = optarg;
                break;
            case ':':
                return usageError(common::shownText(argv[optind - 1]) + " needs a value");
            default:
                return usageError("unknown option " + common::shownText(argv[optind - 1]));
        }
    }
    if (optind < argc) return usageError("unexpected argument " + common::shownText(argv[optind]));
    if (headless != !script.empty())
        return usageError(headless ? "--headless needs --script FILE" : "--script needs --headless");
    if (resume && !load.empty()) return usageError("give --resume or --load FILE, not both");
    if (gameNumber != 0 && load.empty()) return usageError("--game needs --load FILE");

    // A closed terminal or a kill's SIGTERM leaves the game as closing the window does.
    host::endOnSignals([headless] {
#ifdef ZUVIK_HAVE_SDL
        if (!headless && host::closeWindow()) return;
#endif
        if (pc::Machine* machine = pc::attached())
            machine->requestQuit();
        else
            std::_Exit(0);  // no program running yet, or any more: nothing to leave
    });

    // Records are kept in the XDG folders, or in --data-dir; a scripted run keeps none without it.
    if (!dataDir.empty())
        record::keeper::useFolder(dataDir);
    else if (!headless)
        record::keeper::useXdgFolders();
    play::gameHooks = {&record::keeper::gameStarted, &record::keeper::passed, &record::keeper::playerMoved,
                       &record::keeper::gameLeft};
    std::string message;
    if (resume && !record::keeper::resumeKept(message))
        std::fprintf(stderr, "zuvik: %s; a new game instead\n", message.c_str());
    if (!load.empty() && !record::keeper::loadGame(load, gameNumber == 0 ? 1 : gameNumber, message)) {
        std::fprintf(stderr, "zuvik: %s\n", message.c_str());
        return 1;
    }
    if (!resume && load.empty() && !record::keeper::checkKept(message))
        std::fprintf(stderr, "zuvik: %s\n", message.c_str());
    const auto program = record::keeper::hasGameToPlay() ? app::runProgramIntoGame : app::runProgram;
    if (headless) return host::runScript(script, program);
#ifdef ZUVIK_HAVE_SDL
    record::keeper::tell = host::noteInTitle;
    for (const std::string& w : warnings) std::fprintf(stderr, "zuvik: %s\n", w.c_str());
    const host::WindowOptions asStarted = options;
    std::string error;
    int status = host::runWindow(options, program, error);
    if (status < 0) {
        std::fprintf(stderr, "zuvik: %s\n(without a display, try: zuvik --headless --script FILE)\n",
                     error.c_str());
        return 1;
    }
    // Remember what was changed in the window, not what the command line chose.
    saved.windowX = options.windowX, saved.windowY = options.windowY;
    saved.windowW = options.windowW, saved.windowH = options.windowH;
    if (options.fullscreen != asStarted.fullscreen) saved.fullscreen = options.fullscreen;
    if (options.volume != asStarted.volume) saved.volume = options.volume;
    if (!host::saveSettings(settingsPath, saved, error))
        std::fprintf(stderr, "zuvik: cannot save the settings in %s: %s\n", settingsPath.c_str(),
                     error.c_str());
    return status;
#else
    (void)options;
    std::fprintf(stderr, "zuvik: this build has no window host; use --headless --script FILE\n");
    return 1;
#endif
}
