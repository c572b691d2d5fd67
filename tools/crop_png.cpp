// Cuts a rectangle out of a PNG, for the README pictures of small boards.
// Usage: zuvik-crop IN.png OUT.png X Y WIDTH HEIGHT
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// Reads the whole picture into memory as RGBA, copies the wanted rows into a second buffer and
// writes that as a new PNG. Returns 2 for a wrong argument count or rectangle, and 1 when reading
// or writing fails.
int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: %s IN.png OUT.png X Y WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    png_image in;
    std::memset(&in, 0, sizeof in);
    in.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&in, argv[1])) {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], in.message);
        return 1;
    }
    // Must be set between the two read calls: it makes libpng convert any input to four bytes a
    // pixel, and PNG_IMAGE_SIZE depends on it.
    in.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(in));
    if (!png_image_finish_read(&in, nullptr, pixels.data(), 0, nullptr)) {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], in.message);
        return 1;
    }
    long x = std::atol(argv[3]), y = std::atol(argv[4]), w = std::atol(argv[5]), h = std::atol(argv[6]);
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > long(in.width) || y + h > long(in.height)) {
        std::fprintf(stderr, "%s: the rectangle does not lie inside the %ux%u picture\n", argv[0], in.width,
                     in.height);
        return 2;
    }
    std::vector<png_byte> cut(size_t(w) * h * 4);
    // Both buffers are packed without row padding. With X 5 and Y 10 in a picture 100 wide, the
    // first row starts at pixel 1005, byte 4020.
    for (long row = 0; row < h; ++row)
        std::memcpy(&cut[size_t(row) * w * 4], &pixels[(size_t(y + row) * in.width + x) * 4], size_t(w) * 4);
    png_image out;
    std::memset(&out, 0, sizeof out);
    out.version = PNG_IMAGE_VERSION;
    out.width = png_uint_32(w);
    out.height = png_uint_32(h);
    out.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&out, argv[2], 0, cut.data(), 0, nullptr)) {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[2], out.message);
        return 1;
    }
    return 0;
}
