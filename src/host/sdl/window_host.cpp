#include "host/sdl/window_host.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <thread>

#include "host/headless/png_file.h"
#include "host/sdl/sdl_audio.h"
#include "host/sdl/sdl_keys.h"
#include "host/viewport.h"
#include "pc/machine.h"
#include "pc/render.h"

namespace host {
namespace {

struct ProgramThread {
    std::atomic<bool> done{false};
    std::atomic<int> status{0};
};

int modeHeight(int mode) {
    return mode == 16 ? 350 : 200;
}  // the mouse's grid

std::string screenshotPath() {
    const char* dir = std::getenv("XDG_PICTURES_DIR");
    std::filesystem::path folder = dir && *dir ? dir : ".";
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    for (int n = 0;; ++n) {
        std::string name = std::string("zuvik-") + stamp + (n ? "-" + std::to_string(n) : "") + ".png";
        std::filesystem::path p = folder / name;
        if (!std::filesystem::exists(p)) return p.string();
    }
}

class Window {
public:
    Window(const WindowOptions& o, pc::Machine& m) : options_(o), machine_(m) {}
    ~Window() {
        if (texture_) SDL_DestroyTexture(texture_);
        if (bigTexture_) SDL_DestroyTexture(bigTexture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
    }

    bool open(std::string& error) {
        int w = 640 * (options_.scale ? options_.scale : 1), h = 480 * (options_.scale ? options_.scale : 1);
        if (!options_.scale) {
            SDL_Rect usable;
            int k = 2;
            if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
                while (k > 1 && (640 * k > usable.w * 9 / 10 || 480 * k > usable.h * 9 / 10)) --k;
            w = 640 * k;
            h = 480 * k;
        }
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow("ZUVIK", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
        if (!window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            error = std::string("cannot draw in the window: ") + SDL_GetError();
            return false;
        }
        return true;
    }

    // Handles one event; false when the window was closed.
    bool handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
                redraw_ = true;
                return true;
            case SDL_KEYDOWN: {
                const SDL_Keysym& k = e.key.keysym;
                if ((k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER) && (k.mod & KMOD_ALT)) {
                    toggleFullscreen();
                    return true;
                }
                if (k.sym == SDLK_F12) {
                    saveScreenshot();
                    return true;
                }
                swallowKeypadText_ = false;
                if (auto key = pcKeyForPress(k.sym, k.mod)) {
                    machine_.pushKey(key->character, key->scanCode);
                    // Some systems send the keypad's digit as text too, although its
                    // cursor key was meant; one key press must not act twice.
                    swallowKeypadText_ = key->character == 0 && k.sym >= SDLK_KP_1 && k.sym <= SDLK_KP_9;
                }
                return true;
            }
            case SDL_TEXTINPUT:
                if (SDL_GetModState() & KMOD_CTRL) return true;  // Ctrl keys come as presses
                if (swallowKeypadText_ && e.text.text[0] >= '1' && e.text.text[0] <= '9' && !e.text.text[1]) {
                    swallowKeypadText_ = false;
                    return true;
                }
                if (auto key = pcKeyForText(e.text.text)) machine_.pushKey(key->character, 0);
                return true;
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                updateMouse();
                return true;
            default:
                return true;
        }
    }

    void refresh() {
        if (machine_.takeFrame(frame_, frameSequence_)) {
            frameSequence_ = frame_.sequence;
            redraw_ = true;
        }
        const bool shown = machine_.pointerShown();
        if (shown != pointerShown_) {
            pointerShown_ = shown;
            SDL_ShowCursor(shown ? SDL_DISABLE : SDL_ENABLE);
            redraw_ = true;
        }
        // The text cursor blinks about four times a second, as on a PC.
        const bool blinkOn = (SDL_GetTicks() / 267) % 2 == 0;
        if (frame_.video.mode == 3 && blinkOn != blinkOn_) {
            blinkOn_ = blinkOn;
            redraw_ = true;
        }
        if (!redraw_) return;
        redraw_ = false;
        pc::Image native;
        pc::renderNative(frame_.video, native);
        if (pointerShown_ && frame_.video.mode != 3) pc::drawPointer(native, mouseX_, mouseY_);
        if (blinkOn_) pc::drawTextCursor(frame_.video, native);
        int ww, wh;
        SDL_GetRendererOutputSize(renderer_, &ww, &wh);
        view_ = fitPicture(ww, wh, native.width, native.height, options_.aspect);
        // Whole-pixel enlargement first, then smooth scaling: sharp and even lines. Both
        // steps run in the renderer, so a frame costs little of the program's core.
        const int k = pc::wholePixelFactor(view_.h, native.height);
        if (!texture_ || textureW_ != native.width || textureH_ != native.height || bigScale_ != k) {
            if (texture_) SDL_DestroyTexture(texture_);
            if (bigTexture_) SDL_DestroyTexture(bigTexture_);
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                         native.width, native.height);
            SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
            bigTexture_ = nullptr;
            if (SDL_RenderTargetSupported(renderer_)) {
                bigTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                                native.width * k, native.height * k);
                if (bigTexture_) SDL_SetTextureScaleMode(bigTexture_, SDL_ScaleModeLinear);
            }
            textureW_ = native.width;
            textureH_ = native.height;
            bigScale_ = k;
        }
        SDL_UpdateTexture(texture_, nullptr, native.pixels.data(), native.width * 4);
        SDL_Texture* source = texture_;
        if (bigTexture_ && SDL_SetRenderTarget(renderer_, bigTexture_) == 0) {
            SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
            SDL_SetRenderTarget(renderer_, nullptr);
            source = bigTexture_;
        }
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_Rect dst{view_.x, view_.y, view_.w, view_.h};
        SDL_RenderCopy(renderer_, source, nullptr, &dst);
        SDL_RenderPresent(renderer_);
    }

private:
    void toggleFullscreen() {
        const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        redraw_ = true;
    }

    void updateMouse() {
        int x, y;
        const Uint32 state = SDL_GetMouseState(&x, &y);
        // Window points to renderer pixels (they differ on high-density displays).
        int ww, wh, ow, oh;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        if (ww > 0 && wh > 0) {
            x = x * ow / ww;
            y = y * oh / wh;
        }
        windowToMode(view_, x, y, 640, modeHeight(frame_.video.mode), mouseX_, mouseY_);
        int buttons = 0;
        if (state & SDL_BUTTON_LMASK) buttons |= 1;
        if (state & SDL_BUTTON_RMASK) buttons |= 2;
        if (state & SDL_BUTTON_MMASK) buttons |= 4;
        machine_.setMouse(mouseX_, mouseY_, buttons);
        if (pointerShown_) redraw_ = true;
    }

    void saveScreenshot() {
        pc::Image picture;
        pc::renderPicture(frame_.video, pointerShown_, mouseX_, mouseY_, picture);
        std::string path = screenshotPath();
        if (writePng(path, picture))
            std::fprintf(stderr, "zuvik: saved %s\n", path.c_str());
        else
            std::fprintf(stderr, "zuvik: cannot write %s\n", path.c_str());
    }

    const WindowOptions options_;
    pc::Machine& machine_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;     // the frame as the adapter makes it
    SDL_Texture* bigTexture_ = nullptr;  // enlarged by whole pixels
    int textureW_ = 0, textureH_ = 0, bigScale_ = 0;
    pc::Frame frame_;
    uint64_t frameSequence_ = 0;
    bool redraw_ = true, pointerShown_ = false, blinkOn_ = false;
    bool swallowKeypadText_ = false;  // the keypad press just sent was a cursor key
    Rect view_{0, 0, 640, 480};
    int mouseX_ = 0, mouseY_ = 0;
};

}  // namespace

int runWindow(const WindowOptions& options, const std::function<void()>& program, std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        return -1;
    }
    // SDL falls back to an invisible screen when there is no display; that is no window.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (driver && (!chosen || !*chosen) &&
        (std::string(driver) == "offscreen" || std::string(driver) == "dummy")) {
        error = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)";
        SDL_Quit();
        return -1;
    }
    if (!options.mute) SDL_InitSubSystem(SDL_INIT_AUDIO);  // no sound device: play on silently
    auto machine = std::make_unique<pc::Machine>(pc::ClockKind::Real);
    machine->setPublishing(true);
    auto window = std::make_unique<Window>(options, *machine);
    if (!window->open(error)) {
        window.reset();
        SDL_Quit();
        return -1;
    }
    auto speaker = std::make_unique<SpeakerOutput>(
        *machine, options.mute ? 0.0f : 0.25f * float(options.volume) / 100.0f);
    SDL_StartTextInput();

    pc::attach(machine.get());
    auto state = std::make_shared<ProgramThread>();
    const Uint32 doneEvent = SDL_RegisterEvents(1);
    std::thread thread([&program, state, doneEvent] {
        try {
            program();
        } catch (const pc::ProgramExit& e) {
            state->status = e.status;
        } catch (const pc::ProgramQuit&) {
        } catch (const std::exception& e) {
            std::fprintf(stderr, "zuvik: %s\n", e.what());
            state->status = 1;
        }
        state->done = true;
        SDL_Event e{};
        e.type = doneEvent;
        SDL_PushEvent(&e);
    });

    bool open = true;
    while (open && !state->done) {
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, 10)) {
            do {
                if (!window->handle(e)) open = false;
            } while (open && SDL_PollEvent(&e));
        }
        window->refresh();
        speaker->drainIfClosed();
    }
    if (!state->done) {
        // Closed: the program ends at its next call of the PC; a long search may not
        // make one soon, and then the process ends without it.
        machine->requestQuit();
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        while (!state->done && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (!state->done) {
            speaker.reset();
            window.reset();
            SDL_Quit();
            std::fflush(nullptr);
            std::_Exit(0);
        }
    }
    thread.join();
    pc::attach(nullptr);
    speaker.reset();
    window.reset();
    SDL_Quit();
    return state->status;
}

}  // namespace host
