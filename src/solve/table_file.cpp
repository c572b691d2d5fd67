/*
 * Saves solved values to disk and loads them back in one layout: a header, two bytes for each
 * value, then an eight-byte checksum over both. Writer and reader build the header from the Tables
 * object they are given, so the reader compares bytes instead of parsing fields. The caller of
 * readTables must therefore construct the tables with the right board and limits first. Values are
 * stored only once every check has passed, so a failed read leaves those already held as they
 * were.
 */
#include "solve/table_file.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace solve {

namespace {

constexpr char MAGIC[8] = {'Z', 'U', 'V', 'I', 'K', 'T', 'B', 'L'};
const char* const VARIANT_NAMES[3] = {"normal", "kamikazi", "kingrace"};

// FNV-1a over bytes, 64 bits.
struct Checksum {
    // Carried from one add to the next, so adding the header and then the values gives the same
    // sum as one pass over both, which is how the reader takes it.
    uint64_t h = 0xCBF29CE484222325ull;
    void add(const unsigned char* p, size_t n) {
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
    }
};

// Low byte first on every machine: 0x0102 in 2 bytes goes out as 02 01. Bits above the given width
// are dropped, so v must fit.
void putNumber(std::vector<unsigned char>& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back((unsigned char)(v >> (8 * i)));
}
uint64_t getNumber(const unsigned char* p, int bytes) {
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint64_t(p[i]) << (8 * i);
    return v;
}

// Everything before the values: magic, format, board, corner, variant, men, the limits,
// the materials and their count of values.
std::vector<unsigned char> header(const Tables& t) {
    const Geometry& g = t.geometry();
    std::vector<unsigned char> h(MAGIC, MAGIC + 8);
    // The format stays straight after the magic, because readTables looks for it at offset 8
    // before it compares the rest. A change to any later field's width or order needs a new
    // TABLE_FORMAT.
    putNumber(h, TABLE_FORMAT, 4);
    putNumber(h, uint64_t(g.width), 1);
    putNumber(h, uint64_t(g.height), 1);
    putNumber(h, uint64_t(g.corner), 1);
    putNumber(h, uint64_t(g.variant), 1);
    putNumber(h, uint64_t(t.perSide()), 1);
    putNumber(h, uint64_t(t.maxPieces()), 1);
    putNumber(h, t.materials().size(), 4);
    for (const Material& m : t.materials()) {
        putNumber(h, uint64_t(m.blackMen), 1);
        putNumber(h, uint64_t(m.blackKings), 1);
        putNumber(h, uint64_t(m.whiteMen), 1);
        putNumber(h, uint64_t(m.whiteKings), 1);
    }
    putNumber(h, t.size(), 8);
    return h;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::string tableFileName(const Tables& t) {
    const Geometry& g = t.geometry();
    std::string name = std::to_string(g.width) + "x" + std::to_string(g.height) + "-corner" +
                       std::to_string(g.corner) + "-" + VARIANT_NAMES[g.variant] + "-men" +
                       std::to_string(t.perSide());
    // Named only when the total limit really cuts something: with 3 a side, a limit of 5 adds
    // "-pieces5", while 6 adds nothing.
    if (t.maxPieces() < 2 * t.perSide()) name += "-pieces" + std::to_string(t.maxPieces());
    return name + ".zvt";
}

bool writeTables(const Tables& t, const std::string& path, std::string& error) {
    const std::vector<unsigned char> head = header(t);
    Checksum sum;
    sum.add(head.data(), head.size());
    std::vector<unsigned char> data;
    data.reserve(t.values().size() * 2);
    for (Value v : t.values()) putNumber(data, v, 2);
    sum.add(data.data(), data.size());
    std::vector<unsigned char> tail;
    putNumber(tail, sum.h, 8);

    // The data goes to a second name first, so a write that fails leaves a file already at path
    // untouched.
    const std::string temporary = path + ".part";
    {
        // Owned by the inner block, so that the file is closed before it is renamed.
        std::unique_ptr<std::FILE, FileCloser> f(std::fopen(temporary.c_str(), "wb"));
        if (!f) {
            error = "cannot write " + temporary + ": " + std::strerror(errno);
            return false;
        }
        // The flush is part of the test because fwrite may only have filled the buffer, and a full
        // disk can show up as late as this.
        bool ok = std::fwrite(head.data(), 1, head.size(), f.get()) == head.size() &&
                  std::fwrite(data.data(), 1, data.size(), f.get()) == data.size() &&
                  std::fwrite(tail.data(), 1, tail.size(), f.get()) == tail.size() &&
                  std::fflush(f.get()) == 0;
        if (!ok) {
            error = "cannot write " + temporary + ": " + std::strerror(errno);
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot rename " + temporary + " to " + path + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool readTables(Tables& t, const std::string& path, std::string& error) {
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
    if (!f) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    std::vector<unsigned char> bytes;
    unsigned char buffer[1 << 16];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    if (std::ferror(f.get())) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    const std::vector<unsigned char> head = header(t);
    const size_t expected = head.size() + t.size() * 2 + 8;
    // Twelve bytes are the magic and the format, the least needed for the two checks that follow.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), MAGIC, 8) != 0) {
        error = path + ": not a table file";
        return false;
    }
    if (getNumber(bytes.data() + 8, 4) != TABLE_FORMAT) {
        error = path + ": table format " + std::to_string(getNumber(bytes.data() + 8, 4)) +
                ", this program reads " + std::to_string(TABLE_FORMAT);
        return false;
    }
    // Covers the limits and the list of materials too, so equal headers mean the values stand in
    // the same order.
    if (bytes.size() < head.size() || std::memcmp(bytes.data(), head.data(), head.size()) != 0) {
        error = path + ": a table of another board, variant or men";
        return false;
    }
    // The exact length must hold before the checksum and the values are read at offsets worked out
    // from expected.
    if (bytes.size() != expected) {
        error = path + ": " + std::to_string(bytes.size()) + " bytes where a whole table has " +
                std::to_string(expected) + " (truncated or padded)";
        return false;
    }
    Checksum sum;
    sum.add(bytes.data(), expected - 8);
    if (getNumber(bytes.data() + expected - 8, 8) != sum.h) {
        error = path + ": checksum does not match (the file was altered)";
        return false;
    }
    std::vector<Value>& values = t.values();
    values.resize(t.size());
    const unsigned char* p = bytes.data() + head.size();
    for (uint64_t i = 0; i < t.size(); ++i) values[i] = Value(getNumber(p + 2 * i, 2));
    return true;
}

}  // namespace solve
