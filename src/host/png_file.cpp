/*
 * Writes an image as an 8-bit RGB PNG, either to a path or into a file the caller has opened. The
 * path form opens and closes the file around the other one. A libpng error jumps back into the
 * writer, which frees its structures and returns false.
 */
#include "host/png_file.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace host {
namespace {

// The caller says what failed, in its own words: libpng prints nothing.
[[noreturn]] void pngFailed(png_structp png, png_const_charp) {
    // libpng requires that an error handler does not return.
    png_longjmp(png, 1);
}
void pngWarned(png_structp, png_const_charp) {}

}  // namespace

bool writePng(const std::string& path, const pc::Image& image) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool written = writePng(f, image);
    return std::fclose(f) == 0 && written;
}

bool writePng(std::FILE* f, const pc::Image& image) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, &pngFailed, &pngWarned);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Reached a second time, with setjmp non-zero, when pngFailed jumps. The null checks come
    // first because png_jmpbuf needs a valid png.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(size_t(image.width) * 3);
    for (int y = 0; y < image.height; ++y) {
        const uint32_t* src = image.pixels.data() + size_t(y) * image.width;
        for (int x = 0; x < image.width; ++x) {
            // A pixel of 0x123456 becomes the bytes 12, 34, 56.
            row[size_t(x) * 3] = png_byte(src[x] >> 16);
            row[size_t(x) * 3 + 1] = png_byte(src[x] >> 8);
            row[size_t(x) * 3 + 2] = png_byte(src[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Flushing now makes a failed write of buffered data show in the result.
    return std::fflush(f) == 0 && !std::ferror(f);
}

}  // namespace host
