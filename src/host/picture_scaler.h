// The window's picture made on the processor: the mode's pixels enlarged into the
// viewport, and the parts of a frame that changed, so a blinking cursor costs a few
// cells instead of the whole window.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/viewport.h"
#include "pc/render.h"

namespace host {

enum class Scaling {
    Sharp,    // whole pixels first, then smooth to the window's size: even and crisp
    Integer,  // whole pixels only, letterboxed
    Smooth,   // plain bilinear
};
std::optional<Scaling> scalingByName(const std::string& name);
const char* scalingName(Scaling s);

// Integer scaling's picture: whole multiples of the mode's pixels across and down; with
// aspect on, the rows' multiple is the one nearest the 4:3 shape.
Rect fitWholePixels(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight, bool aspect);

// Where the picture goes in the window for a scaling mode.
Rect placePicture(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight, bool aspect,
                  Scaling s);

class PictureScaler {
public:
    void setUp(int pictureWidth, int pictureHeight, int viewWidth, int viewHeight, Scaling s);
    // The output pixels that depend on a part of the source.
    Rect outputOf(const Rect& sourcePart) const;
    // Fills part of the view (0,0 at its corner) from source, which has the set-up size.
    void scale(const pc::Image& source, const Rect& outputPart, uint32_t* out, int outPitchPixels) const;
    // The same part alone, row after row from out (outputPart.w x outputPart.h pixels).
    void scalePart(const pc::Image& source, const Rect& outputPart, uint32_t* out) const;

private:
    // corner: where the part's first pixel goes; pitch: pixels from a row to the next.
    void scaleTo(const pc::Image& source, const Rect& outputPart, uint32_t* corner, int pitch) const;
    struct Tap {
        int a, b;    // source pixels
        uint32_t w;  // weight of b, 0-256
    };
    static std::vector<Tap> taps(int sourceSize, int outputSize, int factor, bool smooth);
    std::vector<Tap> xs_, ys_;
};

// The parts of after that differ from before, as rectangles of whole tiles; the whole
// picture when the sizes differ.
std::vector<Rect> changedParts(const pc::Image& before, const pc::Image& after);

}  // namespace host
