#include "host/sdl/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <thread>

#include "host/picture_scaler.h"
#include "host/png_file.h"
#include "host/run_to_end.h"
#include "host/screenshot_file.h"
#include "host/sdl/quiet_stderr.h"
#include "host/sdl/sdl_audio.h"
#include "host/sdl/sdl_keys.h"
#include "host/sdl/window_icon.h"
#include "host/sdl/window_manager.h"
#include "host/viewport.h"
#include "pc/machine.h"
#include "pc/render.h"

namespace host {
namespace {

constexpr Uint32 MESSAGE_MS = 3000;  // how long a note stays in the title bar
constexpr Uint32 BLINK_MS = pc::TEXT_CURSOR_BLINK_MS;

// Notes from other threads for the title bar, and the event that wakes the loop for them.
std::mutex notesMutex;
std::string pendingNote;
std::atomic<Uint32> noteEvent{0};
constexpr Uint32 TROUBLE_MS = 10000;  // a note from another thread is about something lost

struct ProgramThread {
    std::atomic<bool> done{false};
    std::atomic<int> status{0};
};

int modeHeight(int mode) {
    return mode == 16 ? 350 : 200;
}  // the mouse's grid

float amplitudeOf(const WindowOptions& o) {
    return o.mute ? 0.0f : 0.25f * float(o.volume) / 100.0f;
}

void windowSize(const WindowOptions& o, int& w, int& h) {
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable.w = usable.h = 0;
    const Rect r = openingWindowSize(o.scale, o.windowW, o.windowH, usable.w, usable.h);
    w = r.w;
    h = r.h;
}

class Window {
public:
    Window(WindowOptions& o, pc::Machine& m) : options_(o), machine_(m) {}
    ~Window() {
        if (picture_) SDL_FreeSurface(picture_);
        if (window_) SDL_DestroyWindow(window_);
    }

    bool open(std::string& error) {
        int w, h;
        windowSize(options_, w, h);
        int x = options_.windowX >= 0 ? options_.windowX : int(SDL_WINDOWPOS_CENTERED);
        int y = options_.windowY >= 0 ? options_.windowY : int(SDL_WINDOWPOS_CENTERED);
        if (options_.windowX >= 0 && options_.windowY >= 0) {
            // Where it was last may be off every display now (one unplugged, a smaller screen).
            std::vector<Rect> displays;
            for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
                SDL_Rect b;
                if (SDL_GetDisplayBounds(d, &b) == 0) displays.push_back({b.x, b.y, b.w, b.h});
            }
            const Rect placed = placeOnDisplays({x, y, w, h}, displays);
            x = placed.x, y = placed.y;
        }
        // Hidden until it is fullscreen, when it starts so: that takes knowing first
        // whether a window manager will do it.
        window_ = SDL_CreateWindow("ZUVIK", x, y, w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
        if (!window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        SDL_SetWindowMinimumSize(window_, MIN_WINDOW_W, MIN_WINDOW_H);
        setWindowIcon(window_);
        windowManager_ = hasWindowManager(window_);
        // Where SDL put it (a centred window too) and its size, before any window manager.
        SDL_GetWindowPosition(window_, &askedX_, &askedY_);
        askedW_ = w, askedH_ = h;
        if (options_.fullscreen) setFullscreen(true);
        SDL_ShowWindow(window_);
        if (!SDL_GetWindowSurface(window_)) {
            error = std::string("cannot draw in the window: ") + SDL_GetError();
            return false;
        }
        remembered_ = options_;
        noteGeometry();
        return true;
    }

    // Where the window is kept only when the player moved or resized it: a window
    // manager's frame around it is no move, and a size that came from --scale is for
    // this run.
    void settleGeometry() {
        noteGeometry();
        if (options_.windowX == askedX_ && options_.windowY == askedY_)
            options_.windowX = remembered_.windowX, options_.windowY = remembered_.windowY;
        if (options_.windowW == askedW_ && options_.windowH == askedH_)
            options_.windowW = remembered_.windowW, options_.windowH = remembered_.windowH;
    }

    SpeakerOutput* speaker = nullptr;

    // Handles one event; false when the window was closed.
    bool handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
                if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    noteGeometry();
                // The pointer entering or the focus moving changes nothing on the screen.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
                    fullRedraw_ = true;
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
                if (k.mod & KMOD_CTRL) {  // the window's own volume keys, never the program's
                    const bool up = k.sym == SDLK_PLUS || k.sym == SDLK_EQUALS || k.sym == SDLK_KP_PLUS;
                    if (up || k.sym == SDLK_MINUS || k.sym == SDLK_KP_MINUS) {
                        changeVolume(up ? 10 : -10);
                        return true;
                    }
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
                buttons_ = 0;
                if (e.motion.state & SDL_BUTTON_LMASK) buttons_ |= 1;
                if (e.motion.state & SDL_BUTTON_RMASK) buttons_ |= 2;
                if (e.motion.state & SDL_BUTTON_MMASK) buttons_ |= 4;
                sendMouse(e.motion.x, e.motion.y);
                return true;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Each press and release as it came, not the state by the time we look:
                // a quick click is both in one batch of events.
                const int bit = e.button.button == SDL_BUTTON_LEFT     ? 1
                                : e.button.button == SDL_BUTTON_RIGHT  ? 2
                                : e.button.button == SDL_BUTTON_MIDDLE ? 4
                                                                       : 0;
                buttons_ = e.type == SDL_MOUSEBUTTONDOWN ? buttons_ | bit : buttons_ & ~bit;
                sendMouse(e.button.x, e.button.y);
                return true;
            }
            default:
                return true;
        }
    }

    // Draws what changed; returns how long the loop may wait for events (new frames
    // come as one) before the next look: the cursor's blink or a note leaving the
    // title bar; -1 for no limit.
    int refresh() {
        const Uint32 now = SDL_GetTicks();
        {
            std::lock_guard lock(notesMutex);
            if (!pendingNote.empty()) {
                note(pendingNote, TROUBLE_MS);
                pendingNote.clear();
            }
        }
        if (machine_.takeFrame(frame_, frameSequence_)) {
            frameSequence_ = frame_.sequence;
            dirty_ = true;
        }
        const bool drawn = machine_.pointerShown() && frame_.video.mode != 3;
        if (drawn != pointerDrawn_) {
            // The desktop's cursor whenever the program's pointer is not drawn.
            pointerDrawn_ = drawn;
            SDL_ShowCursor(drawn ? SDL_DISABLE : SDL_ENABLE);
            dirty_ = true;
        }
        const bool blinkOn = frame_.video.mode == 3 && (now / BLINK_MS) % 2 == 0;
        if (blinkOn != blinkOn_) {
            blinkOn_ = blinkOn;
            dirty_ = true;
        }
        if (dirty_ || fullRedraw_) draw();
        updateTitle(now);
        int wait = -1;
        if (frame_.video.mode == 3) wait = int(BLINK_MS - now % BLINK_MS);
        if (messageUntil_) {
            const int left = int(messageUntil_ - std::min(messageUntil_, now));
            wait = wait < 0 ? left : std::min(wait, left);
        }
        return wait;
    }

    bool lastPictureShowsSomething() const {
        pc::Image page;  // without the cursor and the pointer
        pc::renderNative(frame_.video, page);
        return std::any_of(page.pixels.begin(), page.pixels.end(),
                           [&](uint32_t p) { return p != page.pixels.front(); });
    }

    void askToClose() {
        closePrompt_ = true;
        titleShown_.clear();
        updateTitle(SDL_GetTicks());
    }

private:
    void draw() {
        dirty_ = false;
        pc::Image next;
        pc::renderNative(frame_.video, next);
        if (pointerDrawn_) pc::drawPointer(next, mouseX_, mouseY_);
        if (blinkOn_) pc::drawTextCursor(frame_.video, next);
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface) return;
        const Rect view =
            placePicture(surface->w, surface->h, next.width, next.height, options_.aspect, options_.scaling);
        if (fullRedraw_ || !picture_ || view.w != view_.w || view.h != view_.h || view.x != view_.x ||
            view.y != view_.y || next.width != native_.width || next.height != native_.height) {
            fullRedraw_ = true;
            view_ = view;
            if (picture_) SDL_FreeSurface(picture_);
            picture_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, view.w), std::max(1, view.h), 32,
                                                      SDL_PIXELFORMAT_RGB888);
            scaler_.setUp(next.width, next.height, view.w, view.h, options_.scaling);
        }
        if (!picture_) return;
        std::vector<Rect> parts =
            fullRedraw_ ? std::vector<Rect>{{0, 0, next.width, next.height}} : changedParts(native_, next);
        native_ = std::move(next);
        std::vector<SDL_Rect> updates;
        if (fullRedraw_) {
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
            updates.push_back({0, 0, surface->w, surface->h});
        }
        for (const Rect& part : parts) {  // a plain RGB surface needs no locking
            const Rect out = scaler_.outputOf(part);
            if (out.w <= 0 || out.h <= 0) continue;
            scaler_.scale(native_, out, static_cast<uint32_t*>(picture_->pixels), picture_->pitch / 4);
            SDL_Rect from{out.x, out.y, out.w, out.h}, to{view_.x + out.x, view_.y + out.y, out.w, out.h};
            SDL_BlitSurface(picture_, &from, surface, &to);
            if (!fullRedraw_) updates.push_back({view_.x + out.x, view_.y + out.y, out.w, out.h});
        }
        fullRedraw_ = false;
        if (!updates.empty()) SDL_UpdateWindowSurfaceRects(window_, updates.data(), int(updates.size()));
    }

    void sendMouse(int x, int y) {
        // Window points to surface pixels (they differ on high-density displays).
        int ww, wh;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (surface && ww > 0 && wh > 0) {
            x = x * surface->w / ww;
            y = y * surface->h / wh;
        }
        windowToMode(view_, x, y, 640, modeHeight(frame_.video.mode), mouseX_, mouseY_);
        machine_.setMouse(mouseX_, mouseY_, buttons_);
        if (pointerDrawn_) dirty_ = true;
    }

    void toggleFullscreen() { setFullscreen(!options_.fullscreen); }

    // A window manager makes the window fullscreen; without one SDL only believes it is
    // (the window keeps its size while the picture is laid out for the screen's), so
    // the window covers its display itself, and goes back to where it was.
    void setFullscreen(bool on) {
        options_.fullscreen = on;
        fullRedraw_ = true;
        if (windowManager_) {
            SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            return;
        }
        if (on == coveringDisplay_) return;
        if (on) {
            SDL_Rect display;
            const int index = std::max(0, SDL_GetWindowDisplayIndex(window_));
            if (SDL_GetDisplayBounds(index, &display) != 0) return;
            SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
            SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
            coveringDisplay_ = true;
            SDL_SetWindowPosition(window_, display.x, display.y);
            SDL_SetWindowSize(window_, display.w, display.h);
        } else {
            coveringDisplay_ = false;
            SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
            SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        }
    }

    // The windowed position and size, for the settings file. The position is the
    // frame's, as a window manager places a window asked for at a position; the
    // client's would move it down by the title bar at every start.
    void noteGeometry() {
        if (coveringDisplay_ ||
            (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED)))
            return;
        int x, y, top = 0, left = 0;
        SDL_GetWindowPosition(window_, &x, &y);
        if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) != 0) top = left = 0;
        options_.windowX = std::max(x - left, -1);
        options_.windowY = std::max(y - top, -1);
        SDL_GetWindowSize(window_, &options_.windowW, &options_.windowH);
    }

    // Muted, the volume stays as it is (it would be saved unheard).
    void changeVolume(int step) {
        if (options_.mute)
            return note("sound is off (--mute): the volume stays " + std::to_string(options_.volume) + " %");
        options_.volume = std::clamp(options_.volume + step, 0, 100);
        if (speaker) speaker->setAmplitude(amplitudeOf(options_));
        note("volume " + std::to_string(options_.volume) + " %");
    }

    void note(const std::string& message, Uint32 ms = MESSAGE_MS) {
        message_ = message;
        messageUntil_ = std::max<Uint32>(1, SDL_GetTicks() + ms);
    }

    void updateTitle(Uint32 now) {
        if (messageUntil_ && now >= messageUntil_) messageUntil_ = 0;
        std::string title = "ZUVIK";
        if (messageUntil_)
            title += " - " + message_;
        else if (closePrompt_)
            title += " - press any key to close";
        if (title == titleShown_) return;
        titleShown_ = title;
        SDL_SetWindowTitle(window_, title.c_str());
    }

    void saveScreenshot() {
        pc::Image picture;
        pc::renderPicture(frame_.video, pointerDrawn_, mouseX_, mouseY_, picture);
        char stamp[32];
        std::time_t now = std::time(nullptr);
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
        NewFile file = createScreenshotFile(picturesFolder(), stamp);
        if (file.file && !finishScreenshotFile(file, writePng(file.file, picture)))
            file.error = "the write failed";
        if (!file.error.empty()) {
            std::fprintf(stderr, "zuvik: cannot save a screenshot in %s: %s\n", file.path.c_str(),
                         file.error.c_str());
            note("screenshot failed: " + file.error);
            return;
        }
        std::fprintf(stderr, "zuvik: saved %s\n", file.path.c_str());
        note("saved " + file.path);
    }

    WindowOptions& options_;
    WindowOptions remembered_;                               // as given
    int askedX_ = 0, askedY_ = 0, askedW_ = 0, askedH_ = 0;  // as the window was opened
    bool windowManager_ = true;
    bool coveringDisplay_ = false;  // fullscreen without a window manager
    Rect windowed_;                 // where it was before that
    pc::Machine& machine_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* picture_ = nullptr;  // the view as scaled, copied to the window by parts
    PictureScaler scaler_;
    pc::Image native_;  // the picture last drawn, in the mode's pixels
    pc::Frame frame_;
    uint64_t frameSequence_ = 0;
    bool dirty_ = true, fullRedraw_ = true, pointerDrawn_ = false, blinkOn_ = false;
    bool swallowKeypadText_ = false;  // the keypad press just sent was a cursor key
    bool closePrompt_ = false;
    Rect view_;
    int mouseX_ = 0, mouseY_ = 0, buttons_ = 0;
    std::string message_, titleShown_;
    Uint32 messageUntil_ = 0;
};

void quietLog(void*, int, SDL_LogPriority, const char*) {}

}  // namespace

int runWindow(WindowOptions& options, const std::function<void()>& program, std::string& error,
              const std::function<void()>& keptPage) {
    if (!options.verbose) SDL_LogSetOutputFunction(quietLog, nullptr);
    // We scale on the processor and copy only what changed; a texture under the window
    // would start a GL context (a dozen threads of software GL without a GPU) for nothing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
    auto machine = std::make_unique<pc::Machine>(pc::ClockKind::Real);
    machine->setPublishing(true);
    // A published frame wakes the loop; one event waits at a time, however fast they come.
    const Uint32 frameEvent = SDL_RegisterEvents(3), doneEvent = frameEvent + 1;
    noteEvent = frameEvent + 2;
    auto framePending = std::make_shared<std::atomic<bool>>(false);
    machine->setOutputListener([framePending, frameEvent] {
        if (framePending->exchange(true)) return;
        SDL_Event e{};
        e.type = frameEvent;
        SDL_PushEvent(&e);
    });
    auto window = std::make_unique<Window>(options, *machine);
    if (!window->open(error)) {
        window.reset();
        SDL_Quit();
        return -1;
    }
    std::unique_ptr<SpeakerOutput> speaker;
    {
        QuietStderr quiet(!options.verbose);
        if (!options.mute) SDL_InitSubSystem(SDL_INIT_AUDIO);  // no sound device: play on silently
        speaker = std::make_unique<SpeakerOutput>(*machine, amplitudeOf(options));
    }
    window->speaker = speaker.get();
    SDL_StartTextInput();

    pc::attach(machine.get());
    auto state = std::make_shared<ProgramThread>();
    std::thread thread([&program, state, doneEvent] {
        state->status = runToEnd(program);
        state->done = true;
        SDL_Event e{};
        e.type = doneEvent;
        SDL_PushEvent(&e);
    });

    bool open = true;
    int wait = 0;
    while (open && !state->done) {
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, wait)) {
            do {
                if (e.type == frameEvent) framePending->store(false);
                if (!window->handle(e)) open = false;
            } while (open && SDL_PollEvent(&e));
        }
        wait = window->refresh();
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
    window->refresh();  // the program's last frame
    if (open && !options.quitAtEnd && window->lastPictureShowsSomething()) {
        // The program ended with a page on the screen: it stays until the player is done.
        window->askToClose();
        if (keptPage) keptPage();
        SDL_Event e;
        while (open) {
            if (!SDL_WaitEventTimeout(&e, window->refresh())) continue;
            const bool modifier =
                e.type == SDL_KEYDOWN && e.key.keysym.sym >= SDLK_LCTRL && e.key.keysym.sym <= SDLK_RGUI;
            if ((e.type == SDL_KEYDOWN && !modifier) || e.type == SDL_MOUSEBUTTONDOWN || !window->handle(e))
                open = false;
        }
    }
    window->settleGeometry();
    noteEvent = 0;
    speaker.reset();
    window.reset();
    SDL_Quit();
    return state->status;
}

bool closeWindow() {
    if (noteEvent == 0) return false;
    SDL_Event e{};
    e.type = SDL_QUIT;
    return SDL_PushEvent(&e) == 1;
}

void noteInTitle(const std::string& note) {
    {
        std::lock_guard lock(notesMutex);
        pendingNote = note;
    }
    const Uint32 type = noteEvent;
    if (type == 0) return;
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

}  // namespace host
