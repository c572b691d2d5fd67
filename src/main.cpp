// zuvik: the game in a window, or headless from a script.
#include <getopt.h>

#include <cstdio>
#include <string>

#include "app/main_flow.h"
#include "common/shown_text.h"
#include "common/whole_number.h"
#include "host/headless/script.h"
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
    "  --headless --script FILE\n"
    "                        run without a window, driven by the commands in FILE\n"
    "                        (- reads them from standard input)\n"
    "  --help                show this help\n"
    "  --version             show the version\n";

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
    enum { HELP = 1000, VERSION, FULLSCREEN, SCALE, NO_ASPECT, VOLUME, MUTE, HEADLESS, SCRIPT };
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
        {nullptr, 0, nullptr, 0},
    };
    bool fullscreen = false, aspect = true, mute = false, headless = false;
    int scale = 0, volume = 40;
    std::string script;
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
                fullscreen = true;
                break;
            case SCALE:
                if (!common::readWholeNumber(optarg, 1, 8, scale))
                    return numberError("--scale", 1, 8, optarg);
                break;
            case NO_ASPECT:
                aspect = false;
                break;
            case VOLUME:
                if (!common::readWholeNumber(optarg, 0, 100, volume))
                    return numberError("--volume", 0, 100, optarg);
                break;
            case MUTE:
                mute = true;
                break;
            case HEADLESS:
                headless = true;
                break;
            case SCRIPT:
                script = optarg;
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
    if (headless) return host::runScript(script, app::runProgram);
#ifdef ZUVIK_HAVE_SDL
    host::WindowOptions options;
    options.fullscreen = fullscreen;
    options.scale = scale;
    options.aspect = aspect;
    options.volume = volume;
    options.mute = mute;
    std::string error;
    int status = host::runWindow(options, app::runProgram, error);
    if (status < 0) {
        std::fprintf(stderr, "zuvik: %s\n(without a display, try: zuvik --headless --script FILE)\n",
                     error.c_str());
        return 1;
    }
    return status;
#else
    (void)fullscreen, (void)aspect, (void)mute, (void)scale, (void)volume;
    std::fprintf(stderr, "zuvik: this build has no window host; use --headless --script FILE\n");
    return 1;
#endif
}
