// Builds the adapter's ROM fonts (8x8, 8x14, 8x16, code page 437 order) from the
// console fonts of the system. Each glyph is picked through the font's unicode table,
// from the first listed font that has the code point.
//
//   zuvik-fontgen OUT.cpp 16:FONT.psf.gz[,FONT...] 14:... 8:...
//
// The smaller console fonts lack a handful of code page 437 symbols; those glyphs are
// taken from the 16-line font, resampled to the smaller height (list 16 first).
#include <iconv.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct PsfFont {
    std::string path;
    int height = 0;
    int glyphCount = 0;
    std::vector<uint8_t> bitmaps;         // glyphCount * height, one byte a row
    std::map<uint32_t, int> glyphOfCode;  // unicode code point -> glyph index
};

std::optional<std::vector<uint8_t>> readGz(const std::string& path) {
    gzFile f = gzopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::vector<uint8_t> data;
    uint8_t buf[65536];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0) data.insert(data.end(), buf, buf + n);
    gzclose(f);
    if (n < 0) return std::nullopt;
    return data;
}

uint32_t le32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}

// Decodes one UTF-8 sequence at p (bounded by end); returns 0xFFFFFFFF when malformed.
uint32_t utf8(const uint8_t*& p, const uint8_t* end) {
    uint32_t c = *p++;
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (more) c &= 0x3F >> more;
    while (more-- > 0) {
        if (p >= end || (*p & 0xC0) != 0x80) return 0xFFFFFFFF;
        c = c << 6 | (*p++ & 0x3F);
    }
    return c;
}

std::string loadPsf(const std::string& path, PsfFont& font) {
    auto data = readGz(path);
    if (!data) return "cannot read " + path;
    const std::vector<uint8_t>& d = *data;
    font.path = path;
    size_t tableAt = 0;
    bool hasTable = false, psf2 = false;
    if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
        font.glyphCount = (d[2] & 1) ? 512 : 256;
        font.height = d[3];
        hasTable = d[2] & 2;
        size_t size = 4 + size_t(font.glyphCount) * font.height;
        if (d.size() < size) return path + ": truncated";
        font.bitmaps.assign(d.begin() + 4, d.begin() + size);
        tableAt = size;
    } else if (d.size() >= 32 && le32(&d[0]) == 0x864AB572) {
        psf2 = true;
        uint32_t header = le32(&d[8]), flags = le32(&d[12]), count = le32(&d[16]);
        uint32_t bytes = le32(&d[20]), height = le32(&d[24]), width = le32(&d[28]);
        if (width != 8 || bytes != height) return path + ": not 8 pixels wide";
        font.glyphCount = int(count);
        font.height = int(height);
        hasTable = flags & 1;
        size_t size = header + size_t(count) * bytes;
        if (d.size() < size) return path + ": truncated";
        font.bitmaps.assign(d.begin() + header, d.begin() + size);
        tableAt = size;
    } else {
        return path + ": not a PSF font";
    }
    if (!hasTable) return path + ": has no unicode table";
    const uint8_t* p = d.data() + tableAt;
    const uint8_t* end = d.data() + d.size();
    for (int g = 0; g < font.glyphCount && p < end; ++g) {
        bool inSequence = false;  // combining sequences are not single code points
        if (psf2) {
            while (p < end && *p != 0xFF) {
                if (*p == 0xFE) {
                    inSequence = true;
                    ++p;
                    continue;
                }
                uint32_t c = utf8(p, end);
                if (!inSequence && c != 0xFFFFFFFF) font.glyphOfCode.emplace(c, g);
            }
            ++p;
        } else {
            while (p + 1 < end) {
                uint32_t c = p[0] | p[1] << 8;
                p += 2;
                if (c == 0xFFFF) break;
                if (c == 0xFFFE) {
                    inSequence = true;
                    continue;
                }
                if (!inSequence) font.glyphOfCode.emplace(c, g);
            }
        }
    }
    return "";
}

// The code points of code page 437. The glyphs of the control codes are the PC's
// picture characters; the upper half comes from the system's converter.
std::string cp437CodePoints(uint32_t (&codes)[256]) {
    static const uint32_t low[32] = {0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
                                     0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
                                     0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
                                     0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
    for (int i = 0; i < 32; ++i) codes[i] = low[i];
    for (int i = 32; i < 127; ++i) codes[i] = uint32_t(i);
    codes[127] = 0x2302;
    iconv_t cd = iconv_open("UTF-32LE", "CP437");
    if (cd == iconv_t(-1)) return "the system has no CP437 converter (iconv)";
    for (int i = 128; i < 256; ++i) {
        char in = char(i);
        uint8_t out[4];
        char* ip = &in;
        char* op = reinterpret_cast<char*>(out);
        size_t il = 1, ol = 4;
        if (iconv(cd, &ip, &il, &op, &ol) == size_t(-1) || ol != 0) {
            iconv_close(cd);
            return "CP437 conversion failed at " + std::to_string(i);
        }
        codes[i] = le32(out);
    }
    iconv_close(cd);
    return "";
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, sep))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT.cpp HEIGHT:FONT[,FONT...]...\n", argv[0]);
        return 2;
    }
    uint32_t codes[256];
    if (std::string e = cp437CodePoints(codes); !e.empty()) {
        std::fprintf(stderr, "fontgen: %s\n", e.c_str());
        return 1;
    }
    std::vector<uint8_t> tallest;  // the 16-line glyphs, for resampling
    std::string out =
        "// Generated by zuvik-fontgen from the system's console fonts. Do not edit.\n"
        "#include \"pc/font.h\"\n\nnamespace pc::font {\n";
    for (int a = 2; a < argc; ++a) {
        std::string arg = argv[a];
        size_t colon = arg.find(':');
        if (colon == std::string::npos) {
            std::fprintf(stderr, "fontgen: bad argument %s\n", arg.c_str());
            return 2;
        }
        int height = std::stoi(arg.substr(0, colon));
        std::vector<PsfFont> fonts;
        for (const std::string& path : split(arg.substr(colon + 1), ',')) {
            PsfFont f;
            std::string e = loadPsf(path, f);
            if (!e.empty()) {
                std::fprintf(stderr, "fontgen: %s\n", e.c_str());
                return 1;
            }
            if (f.height != height) {
                std::fprintf(stderr, "fontgen: %s is %d lines high, not %d\n", path.c_str(), f.height,
                             height);
                return 1;
            }
            fonts.push_back(std::move(f));
        }
        out +=
            "const uint8_t glyphs8x" + std::to_string(height) + "[256][" + std::to_string(height) + "] = {\n";
        int derived = 0;
        std::vector<uint8_t> chosen(256 * size_t(height));
        for (int c = 0; c < 256; ++c) {
            const uint8_t* rows = nullptr;
            uint8_t resampled[32] = {};
            static const uint8_t blank[32] = {};
            if (codes[c] == 0) rows = blank;
            for (const PsfFont& f : fonts) {
                if (rows) break;
                auto it = f.glyphOfCode.find(codes[c]);
                if (it != f.glyphOfCode.end()) rows = &f.bitmaps[size_t(it->second) * height];
            }
            if (!rows && height < 16 && !tallest.empty()) {
                const uint8_t* src = &tallest[size_t(c) * 16];
                for (int r = 0; r < height; ++r) {
                    int from = r * 16 / height, to = (r + 1) * 16 / height;
                    for (int s = from; s < to; ++s) resampled[r] |= src[s];
                }
                rows = resampled;
                ++derived;
            }
            if (!rows) {
                std::fprintf(stderr, "fontgen: no %d-line font has U+%04X (code %d)\n", height, codes[c], c);
                return 1;
            }
            std::memcpy(&chosen[size_t(c) * height], rows, size_t(height));
            out += "    {";
            for (int r = 0; r < height; ++r) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "0x%02X,", rows[r]);
                out += hex;
            }
            out += "},\n";
        }
        out += "};\n";
        if (height == 16) tallest = chosen;
        if (derived)
            std::fprintf(stderr, "fontgen: %d glyphs of 8x%d resampled from 8x16\n", derived, height);
    }
    out += "}  // namespace pc::font\n";
    FILE* f = std::fopen(argv[1], "wb");
    if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "fontgen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
