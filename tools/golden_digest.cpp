// What a golden replay compares of its pictures and sounds: the decoded content, never
// the file's bytes, so that another libpng or zlib (other compressed bytes for the same
// pixels) changes no golden. Writes to stdout, for sha256sum:
//   PNG: "png WIDTH HEIGHT\n", then the pixels as 8-bit RGBA, row after row;
//   WAV: "wav FORMAT CHANNELS RATE BITS\n", then the samples of the data chunk.
// Usage: golden-digest FILE
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

int fail(const char* path, const char* what) {
    std::fprintf(stderr, "golden-digest: %s: %s\n", path, what);
    return 1;
}

int pngPixels(const char* path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) return fail(path, image.message);
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return fail(path, image.message);
    std::printf("png %u %u\n", image.width, image.height);
    std::fwrite(pixels.data(), 1, pixels.size(), stdout);
    return 0;
}

uint32_t little(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | uint8_t(b[at + size_t(i)]);
    return v;
}

int wavSamples(const char* path) {
    std::ifstream in(path, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        return fail(path, "not a WAV file");
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const size_t size = little(b, at + 4, 4);
        if (size > b.size() - at - 8) return fail(path, "a chunk runs past the end");
        if (id == "fmt " && size >= 16) {
            std::printf("wav %u %u %u %u\n", little(b, at + 8, 2), little(b, at + 10, 2),
                        little(b, at + 12, 4), little(b, at + 22, 2));
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return fail(path, "samples before the format");
            std::fwrite(b.data() + at + 8, 1, size, stdout);
            return 0;
        }
        at += 8 + size + (size & 1);
    }
    return fail(path, "no samples");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: golden-digest FILE.png|FILE.wav\n");
        return 2;
    }
    const std::string path = argv[1];
    const std::string type = path.size() > 4 ? path.substr(path.size() - 4) : "";
    if (type == ".png") return pngPixels(argv[1]);
    if (type == ".wav") return wavSamples(argv[1]);
    return fail(argv[1], "neither .png nor .wav");
}
