// The processor-drawn picture: where it goes for each scaling mode, what the three
// modes make of sharp edges, and which parts of a frame changed.
#include "host/picture_scaler.h"

#include <gtest/gtest.h>

namespace {

pc::Image picture(int w, int h, uint32_t colour = 0) {
    pc::Image i;
    i.width = w;
    i.height = h;
    i.pixels.assign(size_t(w) * size_t(h), colour);
    return i;
}

TEST(PictureScaler, WholePixelPlacementKeepsTheShapeWhereItCan) {
    struct Case {
        int ww, wh, pw, ph;
        bool aspect;
        host::Rect expected;
    };
    const Case cases[] = {
        {1920, 1080, 640, 350, true, {320, 15, 1280, 1050}},  // 2 x 3: near 4:3
        {1920, 1080, 640, 200, true, {320, 40, 1280, 1000}},  // 2 x 5
        {1280, 960, 640, 400, true, {0, 80, 1280, 800}},      // text: 2 x 2
        {1280, 960, 640, 350, false, {0, 130, 1280, 700}},    // square pixels: 2 x 2
        {640, 480, 640, 350, true, {0, 65, 640, 350}},        // too small for more rows
        {320, 240, 640, 350, true, {-160, -55, 640, 350}},    // never below one pixel a pixel
        // The three adapters in common windows: fewer rows than the shape wants before
        // fewer pixels across, as long as the shape stays near 4:3.
        {1280, 960, 640, 480, true, {0, 0, 1280, 960}},       // VGA: 2 x 2
        {1280, 960, 640, 350, true, {0, 130, 1280, 700}},     // EGA: 2 x 2, not 1 x 1
        {1280, 960, 640, 200, true, {0, 80, 1280, 800}},      // CGA: 2 x 4, not 1 x 2
        {1920, 1080, 640, 480, true, {320, 60, 1280, 960}},   // VGA: 2 x 2, not 3 x 2 (far too wide)
        {2560, 1440, 640, 350, true, {320, 20, 1920, 1400}},  // EGA: 3 x 4, nearer 4:3 than 4 x 4
        {800, 600, 640, 200, true, {80, 100, 640, 400}},      // CGA: 1 x 2
        {1280, 720, 640, 200, true, {320, 160, 640, 400}},    // CGA: 1 x 2, 2 x 3 is far too wide
    };
    for (const Case& c : cases) {
        const host::Rect r = host::fitWholePixels(c.ww, c.wh, c.pw, c.ph, c.aspect);
        EXPECT_EQ(r.x, c.expected.x) << c.ww << "x" << c.wh << " " << c.ph;
        EXPECT_EQ(r.y, c.expected.y) << c.ww << "x" << c.wh << " " << c.ph;
        EXPECT_EQ(r.w, c.expected.w) << c.ww << "x" << c.wh << " " << c.ph;
        EXPECT_EQ(r.h, c.expected.h) << c.ww << "x" << c.wh << " " << c.ph;
    }
}

// One row across a black-white edge, from 4 source pixels to 9, three rows high (sharp
// enlarges by the whole pixels that cover the height: 3).
std::vector<uint32_t> edgeRow(host::Scaling s) {
    pc::Image source = picture(4, 1);
    source.pixels[2] = source.pixels[3] = 0xFFFFFF;
    host::PictureScaler scaler;
    scaler.setUp(4, 1, 9, 3, s);
    std::vector<uint32_t> out(9 * 3, 0x123456);
    scaler.scale(source, {0, 0, 9, 3}, out.data(), 9);
    return std::vector<uint32_t>(out.begin() + 9, out.begin() + 18);
}

TEST(PictureScaler, ModesDifferOnlyAtEdges) {
    const auto sharp = edgeRow(host::Scaling::Sharp), whole = edgeRow(host::Scaling::Integer),
               smooth = edgeRow(host::Scaling::Smooth);
    auto greys = [](const std::vector<uint32_t>& row) {
        int n = 0;
        for (uint32_t p : row) n += p != 0 && p != 0xFFFFFF;
        return n;
    };
    EXPECT_EQ(greys(whole), 0);
    EXPECT_EQ(greys(sharp), 1);  // one blended pixel where the enlarged edge falls
    EXPECT_GT(greys(smooth), 1);
    for (const auto& row : {sharp, whole, smooth}) {
        EXPECT_EQ(row.front(), 0u);
        EXPECT_EQ(row.back(), 0xFFFFFFu);
        for (size_t i = 1; i < row.size(); ++i) EXPECT_GE(row[i] & 0xFF, row[i - 1] & 0xFF);
    }
}

TEST(PictureScaler, SharpWindowIsWhatTheScreenshotsShow) {
    // A dithered and striped picture, where any difference in taps or rounding shows.
    for (const int height : {350, 200, 400}) {
        pc::Image source = picture(640, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < 640; ++x)
                source.pixels[size_t(y) * 640 + x] =
                    ((x + y) % 2 ? 0xA8A8A8 : 0x545454) ^ uint32_t(y % 3 ? 0 : 0x00FF00);
        for (const auto& [w, h] : {std::pair{640, 480}, std::pair{1440, 1080}, std::pair{1000, 750}}) {
            pc::Image expected;
            pc::scaleSharp(source, w, h, expected);
            host::PictureScaler scaler;
            scaler.setUp(640, height, w, h, host::Scaling::Sharp);
            std::vector<uint32_t> out(size_t(w) * size_t(h));
            scaler.scale(source, {0, 0, w, h}, out.data(), w);
            EXPECT_TRUE(out == expected.pixels) << height << " lines to " << w << "x" << h;
        }
    }
}

TEST(PictureScaler, ChangedPartsCoverEveryChangeAndNothingElse) {
    const pc::Image before = picture(640, 350);
    EXPECT_TRUE(host::changedParts(before, before).empty());
    pc::Image after = before;
    after.pixels[size_t(20) * 640 + 5] = 1;     // tile row 1, column 0
    after.pixels[size_t(20) * 640 + 40] = 1;    // the next tile: one run
    after.pixels[size_t(349) * 640 + 639] = 1;  // the last, short tile row
    const auto parts = host::changedParts(before, after);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].x, 0);
    EXPECT_EQ(parts[0].y, 16);
    EXPECT_EQ(parts[0].w, 64);
    EXPECT_EQ(parts[0].h, 16);
    EXPECT_EQ(parts[1].x, 608);
    EXPECT_EQ(parts[1].y, 336);
    EXPECT_EQ(parts[1].w, 32);
    EXPECT_EQ(parts[1].h, 14);
    const auto whole = host::changedParts(picture(640, 200), after);  // a mode change
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].w * whole[0].h, 640 * 350);
}

TEST(PictureScaler, OutputOfAPartCoversWhatItFeeds) {
    // Every output pixel whose taps read a changed source pixel must be redrawn.
    for (host::Scaling s : {host::Scaling::Sharp, host::Scaling::Integer, host::Scaling::Smooth}) {
        host::PictureScaler scaler;
        scaler.setUp(640, 350, 1440, 1080, s);
        pc::Image source = picture(640, 350), changed = source;
        changed.pixels[size_t(100) * 640 + 300] = 0xFFFFFF;
        std::vector<uint32_t> a(1440 * 1080), b(1440 * 1080);
        scaler.scale(source, {0, 0, 1440, 1080}, a.data(), 1440);
        scaler.scale(changed, {0, 0, 1440, 1080}, b.data(), 1440);
        const host::Rect out = scaler.outputOf({300, 100, 1, 1});
        for (int y = 0; y < 1080; ++y)
            for (int x = 0; x < 1440; ++x)
                if (a[size_t(y) * 1440 + x] != b[size_t(y) * 1440 + x]) {
                    ASSERT_TRUE(x >= out.x && x < out.x + out.w && y >= out.y && y < out.y + out.h)
                        << host::scalingName(s) << " " << x << "," << y;
                }
        EXPECT_LE(out.w * out.h, 6 * 6) << host::scalingName(s);
    }
}

TEST(PictureScaler, APartScaledAloneIsThatPartOfTheView) {
    host::PictureScaler scaler;
    scaler.setUp(640, 350, 1024, 768, host::Scaling::Sharp);
    pc::Image source = picture(640, 350);
    for (size_t i = 0; i < source.pixels.size(); ++i) source.pixels[i] = uint32_t(i * 2654435761u) >> 8;
    for (int x = 200; x < 260; ++x) source.pixels[size_t(130) * 640 + x] = 0x123456;  // flat runs too
    std::vector<uint32_t> whole(1024 * 768), parted(1024 * 768);
    scaler.scale(source, {0, 0, 1024, 768}, whole.data(), 1024);
    for (const host::Rect r :
         {host::Rect{0, 0, 1024, 768}, host::Rect{261, 285, 90, 91}, host::Rect{1023, 767, 1, 1}}) {
        std::vector<uint32_t> part(size_t(r.w) * r.h);
        scaler.scalePart(source, r, part.data());
        scaler.scale(source, r, parted.data(), 1024);
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x) {
                const uint32_t want = whole[size_t(r.y + y) * 1024 + r.x + x];
                ASSERT_EQ(part[size_t(y) * r.w + x], want) << r.x << "," << r.y << " at " << x << "," << y;
                ASSERT_EQ(parted[size_t(r.y + y) * 1024 + r.x + x], want);
            }
    }
}

}  // namespace
