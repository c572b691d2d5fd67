// The calls the page makes on its own thread to start the program, feed keys and the
// mouse, take frames and read the screen back. The page's script does the rest.
#include "host/web/web_host.h"

#include <emscripten/emscripten.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "host/picture_scaler.h"
#include "host/readback.h"
#include "host/run_to_end.h"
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
    // The frame the picture shows, and the next one taken (swapped, as they are large).
    std::unique_ptr<pc::Frame> frame = std::make_unique<pc::Frame>(),
                               incoming = std::make_unique<pc::Frame>();
    uint64_t frameSequence = 0;
    bool pointerShown = false, blinkOn = false;
    int pointerX = -1, pointerY = -1;
    bool shownValid = false;        // frame holds one taken since the start
    int band[4] = {0, 0, 0, 0};     // rows first to end - 1, columns left to right - 1 of the
                                    // picture to render again
    std::atomic<int32_t> wakes{0};  // the page waits on it (Atomics.waitAsync)
    std::atomic<int32_t> recordsWritten{0};
    pc::Image picture;  // in the mode's pixels
    pc::Image last;     // the picture as last scaled, to see what changed
    // The picture as the page shows it, scaled as the window scales it to the place the
    // page gives it.
    host::PictureScaler scaler;
    int scaledFor[4] = {0, 0, 0, 0};  // the picture's and the view's sizes it is set up for
    int viewWidth = 0, viewHeight = 0;
    bool wholeView = true;        // the view must be scaled again whole
    std::vector<uint32_t> part;   // the part of the view the last frame changed, in canvas bytes
    int dirty[4] = {0, 0, 0, 0};  // x, y, w, h of the view that changed with the last frame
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

// The part of the band's rows and columns of the picture that differs from last, which
// is brought up to date; all of it when the sizes differ.
host::Rect changedPart(const pc::Image& picture, const int band[4], pc::Image& last) {
    const int w = picture.width, h = picture.height;
    if (last.width != w || last.height != h) {
        last = picture;
        return {0, 0, w, h};
    }
    int left = w, right = -1, top = h, bottom = -1;
    // The band's columns as rendered: whole bytes of eight pixels.
    const int x0 = std::max(band[2], 0) / 8 * 8, x1 = std::min((band[3] + 7) / 8 * 8, w);
    for (int y = std::max(band[0], 0); y < std::min(band[1], h); ++y) {
        uint32_t* row = last.pixels.data() + size_t(y) * w;
        const uint32_t* from = picture.pixels.data() + size_t(y) * w;
        for (int x = x0; x < x1; ++x) {
            if (row[x] == from[x]) continue;
            row[x] = from[x];
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = y;
        }
    }
    if (right < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

// Scales the part of the picture given (or all of it, when the view or the picture has
// a new size) into the view: 1 when the view changed (zuvik_dirty says where), else 0.
int scaleToView(Host& h, host::Rect part) {
    const pc::Image& p = h.picture;
    if (h.viewWidth <= 0 || h.viewHeight <= 0 || p.width <= 0) return 0;
    const int size[4] = {p.width, p.height, h.viewWidth, h.viewHeight};
    if (!std::equal(size, size + 4, h.scaledFor)) {
        std::copy(size, size + 4, h.scaledFor);
        h.scaler.setUp(p.width, p.height, h.viewWidth, h.viewHeight, host::Scaling::Sharp);
        h.wholeView = true;
    }
    host::Rect out = h.scaler.outputOf(part);
    if (h.wholeView) out = {0, 0, h.viewWidth, h.viewHeight};
    h.wholeView = false;
    if (out.w <= 0 || out.h <= 0) return 0;
    // The part in canvas bytes, row after row, for the page to put in one piece.
    h.part.resize(size_t(out.w) * out.h);
    h.scaler.scalePart(p, out, h.part.data());
    for (uint32_t& pixel : h.part) pixel = canvasPixel(pixel);
    h.dirty[0] = out.x, h.dirty[1] = out.y, h.dirty[2] = out.w, h.dirty[3] = out.h;
    return 1;
}

// Adds rows first to end - 1, columns left to right - 1, to the part to render again.
void addBand(Host& h, int first, int end, int left, int right) {
    if (first >= end || left >= right) return;
    int* b = h.band;
    if (b[0] >= b[1]) {
        b[0] = first, b[1] = end, b[2] = left, b[3] = right;
        return;
    }
    b[0] = std::min(b[0], first), b[1] = std::max(b[1], end);
    b[2] = std::min(b[2], left), b[3] = std::max(b[3], right);
}

// A text cell's part of the picture.
void addCell(Host& h, int row, int column) {
    addBand(h, row * 16, row * 16 + 16, column * 8, column * 8 + 8);
}

constexpr int POINTER_ROWS = 17, POINTER_COLUMNS = 12;
constexpr double BLINK_MS = pc::TEXT_CURSOR_BLINK_MS;

Host& web() {
    static Host* h = new Host;  // lives as long as the page
    return *h;
}

// Called on the program's thread when there is a new frame or sound: the page, waiting
// on the word, looks then, instead of asking on a timer while nothing changes.
void wakePage() {
    std::atomic<int32_t>& word = web().wakes;
    word.fetch_add(1);
    // The wasm instruction wakes the page's Atomics.waitAsync as Atomics.notify does, without
    // a call out to JavaScript (an EM_ASM's call cost as much as the notify).
    __builtin_wasm_memory_atomic_notify(reinterpret_cast<int*>(&word), UINT32_MAX);
}

int mouseHeight(int mode) {
    return mode == 16 ? 350 : 200;
}

void runProgram(Host* h) {
    // Nothing cancels the program's thread: its waits then sleep in one go, not in the
    // slices a cancellable wait is cut into (each a wake of the Worker).
    pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, nullptr);
    h->status = host::runToEnd(h->run);
    h->done = true;
    wakePage();
}

}  // namespace

void host::setWebProgram(std::function<void()> run, std::function<void()> reset) {
    web().run = std::move(run);
    web().reset = std::move(reset);
}

void host::webRecordsWritten() {
    web().recordsWritten.fetch_add(1);
    wakePage();
}

extern "C" {

// Starts the program, or starts it again once it has ended.
EMSCRIPTEN_KEEPALIVE void zuvik_start() {
    Host& h = web();
    if (!h.run || (h.started && !h.done)) return;
    if (h.program.joinable()) h.program.join();
    if (h.started && h.reset) h.reset();
    host::webSpeaker().connect(nullptr);  // before the last run's machine goes
    h.machine = std::make_unique<pc::Machine>(pc::ClockKind::Real);
    h.machine->setPublishing(true);
    pc::attach(h.machine.get());
    host::webSpeaker().connect(h.machine.get());
    h.done = false;
    h.status = 0;
    h.started = true;
    h.frameSequence = 0;
    h.shownValid = false;
    std::fill(h.band, h.band + 4, 0);
    h.wholeView = true;
    h.machine->setOutputListener(wakePage);
    h.program = std::thread(runProgram, &h);
}

// How many times the program has written its games (see webRecordsWritten).
EMSCRIPTEN_KEEPALIVE int zuvik_records_written() {
    return web().recordsWritten.load();
}

// The word the program adds to when the page should look (see wakePage).
EMSCRIPTEN_KEEPALIVE const int32_t* zuvik_wake_word() {
    static_assert(sizeof(std::atomic<int32_t>) == sizeof(int32_t));
    return reinterpret_cast<const int32_t*>(&web().wakes);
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
                       mouseHeight(h.frame->video.mode), mx, my);
    h.machine->setMouse(mx, my, buttons);
}

// Prepares the picture when something changed since the last call: 1 when there is a
// new one in the view (zuvik_dirty says where), else 0. Only the rows that changed are
// rendered and only what they touch is scaled.
EMSCRIPTEN_KEEPALIVE int zuvik_frame(double nowMs) {
    Host& h = web();
    if (!h.machine) return 0;
    if (h.machine->takeFrame(*h.incoming, h.frameSequence)) {
        const pc::VideoState &before = h.frame->video, &after = h.incoming->video;
        h.frameSequence = h.incoming->sequence;
        int first = 0, end = after.height(), left = 0, right = after.width();
        if (h.shownValid && !pc::changedRows(before, after, first, end)) first = end = 0;
        if (h.shownValid && first < end) pc::changedColumns(before, after, first, end, left, right);
        addBand(h, first, end, left, right);
        if (h.shownValid && after.mode == 3 &&
            (after.cursorRow != before.cursorRow || after.cursorColumn != before.cursorColumn)) {
            addCell(h, before.cursorRow, before.cursorColumn);
            addCell(h, after.cursorRow, after.cursorColumn);
        }
        std::swap(h.frame, h.incoming);
        h.shownValid = true;
    }
    const pc::VideoState& v = h.frame->video;
    if (!h.shownValid) return 0;
    const bool shown = h.machine->pointerShown() && v.mode != 3;
    int x, y;
    h.machine->pointerPosition(x, y);
    x = std::clamp(x, 0, v.width() - 1);
    y = std::clamp(y, 0, mouseHeight(v.mode) - 1);
    if (shown != h.pointerShown || (shown && (x != h.pointerX || y != h.pointerY))) {
        if (h.pointerShown)
            addBand(h, h.pointerY, h.pointerY + POINTER_ROWS, h.pointerX, h.pointerX + POINTER_COLUMNS);
        if (shown) addBand(h, y, y + POINTER_ROWS, x, x + POINTER_COLUMNS);
    }
    h.pointerShown = shown;
    h.pointerX = x;
    h.pointerY = y;
    // The text cursor blinks about four times a second, as on a PC.
    const bool blinkOn = v.mode == 3 && int64_t(nowMs / BLINK_MS) % 2 == 0;
    if (blinkOn != h.blinkOn) {
        h.blinkOn = blinkOn;
        addCell(h, v.cursorRow, v.cursorColumn);
    }
    if (h.picture.width != v.width() || h.picture.height != v.height()) {
        h.picture.width = v.width();
        h.picture.height = v.height();
        h.picture.pixels.assign(size_t(v.width()) * v.height(), 0);
        h.band[0] = 0, h.band[1] = v.height(), h.band[2] = 0, h.band[3] = v.width();
    }
    host::Rect part;
    if (h.band[0] < h.band[1]) {
        int band[4];
        std::copy(h.band, h.band + 4, band);
        std::fill(h.band, h.band + 4, 0);
        pc::renderPart(v, band[0], band[1], band[2], band[3], h.picture);
        // Drawn again whole: outside the part rendered they are already there.
        if (shown) pc::drawPointer(h.picture, x, y);
        if (h.blinkOn) pc::drawTextCursor(v, h.picture);
        part = changedPart(h.picture, band, h.last);
    }
    return scaleToView(h, part);
}

// Milliseconds until the text cursor's next blink, -1 when none is shown.
EMSCRIPTEN_KEEPALIVE int zuvik_next_blink(double nowMs) {
    if (!web().shownValid || web().frame->video.mode != 3) return -1;
    return int(BLINK_MS - std::fmod(nowMs, BLINK_MS)) + 1;
}

// The size, in the page's device pixels, of the place the picture is shown in; the
// next zuvik_frame scales the whole picture to it.
EMSCRIPTEN_KEEPALIVE void zuvik_view(int width, int height) {
    Host& h = web();
    width = std::clamp(width, 0, 1 << 14), height = std::clamp(height, 0, 1 << 14);
    if (width == h.viewWidth && height == h.viewHeight) return;
    h.viewWidth = width;
    h.viewHeight = height;
    h.wholeView = true;
}

// The next zuvik_frame scales the whole picture again (to check what the parts made).
EMSCRIPTEN_KEEPALIVE void zuvik_redraw() {
    web().wholeView = true;
}

// The part of the view the last new frame changed: x, y, w, h.
EMSCRIPTEN_KEEPALIVE const int* zuvik_dirty() {
    return web().dirty;
}

// Its pixels, zuvik_dirty's w x h, in canvas bytes (R, G, B, A in memory).
EMSCRIPTEN_KEEPALIVE const uint32_t* zuvik_dirty_pixels() {
    return web().part.data();
}
EMSCRIPTEN_KEEPALIVE int zuvik_view_width() {
    return web().viewWidth;
}
EMSCRIPTEN_KEEPALIVE int zuvik_view_height() {
    return web().viewHeight;
}
EMSCRIPTEN_KEEPALIVE int zuvik_pointer_shown() {
    return web().pointerShown ? 1 : 0;
}

// The colour number (0-15) at a pixel of the latest frame's mode, -1 off the screen.
EMSCRIPTEN_KEEPALIVE int zuvik_pixel(int x, int y) {
    return pc::pixelColour(web().frame->video, x, y);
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
    pc::renderPicture(h.frame->video, h.pointerShown, h.pointerX, h.pointerY, shot);
    toCanvasBytes(shot, h.shot);
    return h.shot.data();
}

// The screen of the latest frame as the headless text command writes it: 25 lines of 80
// characters, each ended by '\n', in UTF-8.
EMSCRIPTEN_KEEPALIVE const char* zuvik_text() {
    Host& h = web();
    h.text = host::cp437ToUtf8(host::screenText(h.frame->video));
    return h.text.c_str();
}

}  // extern "C"
