// The window's scaling, shared by the screenshots: whole pixels first, then smooth.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "pc/render.h"

namespace {

pc::Image stripes(int width, int height) {  // one-pixel rows: white, black, white, ...
    pc::Image image{width, height, {}};
    for (int y = 0; y < height; ++y)
        image.pixels.insert(image.pixels.end(), size_t(width), y % 2 ? 0 : 0xFFFFFF);
    return image;
}

TEST(PictureScale, WholePixelsCoverThePictureBeforeSmoothing) {
    EXPECT_EQ(pc::wholePixelFactor(480, 350), 2);
    EXPECT_EQ(pc::wholePixelFactor(480, 200), 3);
    EXPECT_EQ(pc::wholePixelFactor(480, 400), 2);
    EXPECT_EQ(pc::wholePixelFactor(350, 350), 1);
    EXPECT_EQ(pc::wholePixelFactor(4000, 200), 6);  // at most six
}

TEST(PictureScale, OnePixelStripesComeOutEvenlyGreyNotAsUnevenBands) {
    for (int height : {350, 200}) {
        pc::Image out;
        pc::scaleSharp(stripes(640, height), 640, 480, out);
        ASSERT_EQ(out.width, 640);
        ASSERT_EQ(out.height, 480);
        // Repeating whole rows would give only black and white rows, in runs of one
        // and two; smoothing gives greys, and no run of three equal rows anywhere.
        std::set<uint32_t> levels;
        long total = 0;
        int run = 1, longest = 1;
        for (int y = 0; y < 480; ++y) {
            const uint32_t v = out.pixels[size_t(y) * 640] & 0xFF;
            levels.insert(v);
            total += v;
            run = y > 0 && v == (out.pixels[size_t(y - 1) * 640] & 0xFF) ? run + 1 : 1;
            longest = std::max(longest, run);
        }
        EXPECT_GT(levels.size(), 2u) << height;
        EXPECT_LT(longest, 3) << height;
        EXPECT_NEAR(double(total) / 480, 127.5, 8) << height;  // as bright as the stripes
    }
}

TEST(PictureScale, ColumnsOfA640WideModeStayExact) {
    pc::Image in{640, 350, std::vector<uint32_t>(640 * 350, 0x0000AA)};
    for (int y = 0; y < 350; ++y) in.pixels[size_t(y) * 640 + 101] = 0xFFFF55;
    pc::Image out;
    pc::scaleSharp(in, 640, 480, out);
    for (int y = 0; y < 480; y += 37) {
        EXPECT_EQ(out.pixels[size_t(y) * 640 + 100], 0x0000AAu);
        EXPECT_EQ(out.pixels[size_t(y) * 640 + 101], 0xFFFF55u);
        EXPECT_EQ(out.pixels[size_t(y) * 640 + 102], 0x0000AAu);
    }
}

}  // namespace
