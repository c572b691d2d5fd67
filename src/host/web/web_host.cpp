// The calls the page makes on its own thread to start the program, feed keys and the
// mouse, take frames and read the screen back. The page's script does the rest.
#include "host/web/web_host.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "host/headless/readback.h"
#include "host/viewport.h"
#include "host/web/web_speaker.h"
#include "pc/machine.h"
#include "pc/render.h"

namespace {

struct Host {
    std::function<void()> run, reset;
    std::unique_ptr<pc::Machine> machine;
    std::thread program;
    std::atomic<bool> done{false};
    std::atomic<int> status{0};
    bool started = false;
    pc::Frame frame;
    uint64_t frameSequence = 0;
    bool redraw = true, pointerShown = false, blinkOn = false;
    int pointerX = -1, pointerY = -1;
    pc::Image picture;
    std::vector<uint32_t> rgba;  // the picture as canvas bytes (R, G, B, A in memory)
    int rgbaWidth = 0;
    int dirty[4] = {0, 0, 0, 0};  // x, y, w, h of rgba that changed with the last frame
    std::vector<uint32_t> shot;   // the last screenshot, the same way
    std::string text;
};

uint32_t canvasPixel(uint32_t p) {
    return 0xFF000000u | (p & 0xFF) << 16 | (p & 0xFF00) | (p >> 16 & 0xFF);
}

void toCanvasBytes(const pc::Image& image, std::vector<uint32_t>& out) {
    out.resize(image.pixels.size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = canvasPixel(image.pixels[i]);
}

// Converts the picture into out and leaves in dirty the rectangle that changed, so the
// page uploads and redraws only that (a flashing cursor is a few hundred pixels); the
// whole picture when its size changed.
void updateCanvasBytes(const pc::Image& image, std::vector<uint32_t>& out, int& outWidth, int dirty[4]) {
    const int w = image.width, h = image.height;
    if (outWidth != w || out.size() != image.pixels.size()) {
        toCanvasBytes(image, out);
        outWidth = w;
        dirty[0] = 0, dirty[1] = 0, dirty[2] = w, dirty[3] = h;
        return;
    }
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y) {
        uint32_t* row = out.data() + size_t(y) * w;
        const uint32_t* from = image.pixels.data() + size_t(y) * w;
        for (int x = 0; x < w; ++x) {
            const uint32_t p = canvasPixel(from[x]);
            if (row[x] == p) continue;
            row[x] = p;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = y;
        }
    }
    if (right < 0) left = top = 0, right = bottom = -1;
    dirty[0] = left, dirty[1] = top, dirty[2] = right - left + 1, dirty[3] = bottom - top + 1;
}

Host& web() {
    static Host* h = new Host;  // lives as long as the page
    return *h;
}

int mouseHeight(int mode) {
    return mode == 16 ? 350 : 200;
}

void runProgram(Host* h) {
    try {
        h->run();
    } catch (const pc::ProgramExit& e) {
        h->status = e.status;
    } catch (const pc::ProgramQuit&) {
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zuvik: %s\n", e.what());
        h->status = 1;
    }
    h->done = true;
}

}  // namespace

void host::setWebProgram(std::function<void()> run, std::function<void()> reset) {
    web().run = std::move(run);
    web().reset = std::move(reset);
}

extern "C" {

// Starts the program, or starts it again once it has ended.
EMSCRIPTEN_KEEPALIVE void zuvik_start() {
    Host& h = web();
    if (!h.run || (h.started && !h.done)) return;
    if (h.program.joinable()) h.program.join();
    if (h.started && h.reset) h.reset();
    h.machine = std::make_unique<pc::Machine>(pc::ClockKind::Real);
    h.machine->setPublishing(true);
    pc::attach(h.machine.get());
    host::webSpeaker().connect(h.machine.get());
    h.done = false;
    h.status = 0;
    h.started = true;
    h.frameSequence = 0;
    h.redraw = true;
    h.program = std::thread(runProgram, &h);
}

// 1 while the program runs, 0 once it has ended.
EMSCRIPTEN_KEEPALIVE int zuvik_running() {
    return web().started && !web().done ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int zuvik_exit_status() {
    return web().status;
}

EMSCRIPTEN_KEEPALIVE void zuvik_key(int character, int scanCode) {
    if (zuvik_running()) web().machine->pushKey(uint8_t(character), uint8_t(scanCode));
}

// A position on the picture (x, y of width x height, in any unit) and the buttons
// (1 left, 2 right, 4 middle), as the driver's pixels of the current mode.
EMSCRIPTEN_KEEPALIVE void zuvik_mouse(double x, double y, double width, double height, int buttons) {
    Host& h = web();
    if (!zuvik_running() || width <= 0 || height <= 0) return;
    const host::Rect whole{0, 0, 1 << 16, 1 << 16};
    int mx, my;
    host::windowToMode(whole, int(x / width * whole.w), int(y / height * whole.h), 640,
                       mouseHeight(h.frame.video.mode), mx, my);
    h.machine->setMouse(mx, my, buttons);
}

// Prepares the picture when something changed since the last call: 1 when there is a
// new one (zuvik_picture* describe it), else 0.
EMSCRIPTEN_KEEPALIVE int zuvik_frame(double nowMs) {
    Host& h = web();
    if (!h.machine) return 0;
    if (h.machine->takeFrame(h.frame, h.frameSequence)) {
        h.frameSequence = h.frame.sequence;
        h.redraw = true;
    }
    const bool shown = h.machine->pointerShown() && h.frame.video.mode != 3;
    int x, y;
    h.machine->pointerPosition(x, y);
    x = std::clamp(x, 0, h.frame.video.width() - 1);
    y = std::clamp(y, 0, mouseHeight(h.frame.video.mode) - 1);
    if (shown != h.pointerShown || (shown && (x != h.pointerX || y != h.pointerY))) h.redraw = true;
    h.pointerShown = shown;
    h.pointerX = x;
    h.pointerY = y;
    // The text cursor blinks about four times a second, as on a PC.
    const bool blinkOn = int64_t(nowMs / 267) % 2 == 0;
    if (h.frame.video.mode == 3 && blinkOn != h.blinkOn) {
        h.blinkOn = blinkOn;
        h.redraw = true;
    }
    if (!h.redraw) return 0;
    h.redraw = false;
    pc::renderNative(h.frame.video, h.picture);
    if (shown) pc::drawPointer(h.picture, x, y);
    if (h.blinkOn) pc::drawTextCursor(h.frame.video, h.picture);
    updateCanvasBytes(h.picture, h.rgba, h.rgbaWidth, h.dirty);
    return h.dirty[2] > 0 ? 1 : 0;
}

// The part of the picture the last new frame changed: x, y, w, h.
EMSCRIPTEN_KEEPALIVE const int* zuvik_dirty() {
    return web().dirty;
}

EMSCRIPTEN_KEEPALIVE const uint32_t* zuvik_picture() {
    return web().rgba.data();
}
EMSCRIPTEN_KEEPALIVE int zuvik_picture_width() {
    return web().picture.width;
}
EMSCRIPTEN_KEEPALIVE int zuvik_picture_height() {
    return web().picture.height;
}
EMSCRIPTEN_KEEPALIVE int zuvik_pointer_shown() {
    return web().pointerShown ? 1 : 0;
}

// The colour number (0-15) at a pixel of the latest frame's mode, -1 off the screen.
EMSCRIPTEN_KEEPALIVE int zuvik_pixel(int x, int y) {
    return pc::pixelColour(web().frame.video, x, y);
}

// Where the picture of the current frame goes on a stage of width x height: x, y, w, h.
EMSCRIPTEN_KEEPALIVE const int* zuvik_fit(int width, int height) {
    static int rect[4];
    const Host& h = web();
    const host::Rect r =
        host::fitPicture(width, height, std::max(1, h.picture.width), std::max(1, h.picture.height), true);
    rect[0] = r.x, rect[1] = r.y, rect[2] = r.w, rect[3] = r.h;
    return rect;
}

// The screen as the window's screenshots show it (640 x 480, with the pointer), as
// canvas bytes.
EMSCRIPTEN_KEEPALIVE const uint32_t* zuvik_screenshot() {
    Host& h = web();
    pc::Image shot;
    pc::renderPicture(h.frame.video, h.pointerShown, h.pointerX, h.pointerY, shot);
    toCanvasBytes(shot, h.shot);
    return h.shot.data();
}

// The screen of the latest frame as the headless text command writes it: 25 lines of 80
// characters, each ended by '\n', in UTF-8.
EMSCRIPTEN_KEEPALIVE const char* zuvik_text() {
    Host& h = web();
    h.text = host::cp437ToUtf8(host::screenText(h.frame.video));
    return h.text.c_str();
}

}  // extern "C"
