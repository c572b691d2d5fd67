// Where the game keeps its files (the XDG base directories), and writing them whole: by a
// temporary file in the same folder, flushed to the disk and renamed over the old one.
#pragma once
#include <cstddef>
#include <streambuf>
#include <string>

namespace record {

// $XDG_DATA_HOME/zuvik (else ~/.local/share/zuvik) and $XDG_STATE_HOME/zuvik (else
// ~/.local/state/zuvik); a base that is unset, empty or not absolute is not used. Empty
// when there is no home either.
std::string dataFolder();
std::string stateFolder();

// Creates the folder and its parents as needed (with the user's umask).
bool makeFolders(const std::string& path, std::string& error);

// Replaces the file with contents: a crash at any moment leaves the old file or the new
// one, never a part. The file itself is never followed when it is a link.
bool writeWhole(const std::string& path, const std::string& contents, std::string& error);

// Removes the temporary files of path that a writer killed half-way left behind (those of
// processes that no longer run).
void removeLeftovers(const std::string& path);

// Opens a file of records to read: a regular file only. A FIFO, a device or a folder is
// refused by what it is, never waited on or read without end. follow: whether a link at
// path itself is followed. The descriptor, or -1 with error set (empty: there is none).
int openRegular(const std::string& path, bool follow, std::string& error);

// The file's contents, at most limit bytes of them; false when it cannot be read (absent:
// error empty) or is longer.
bool readWhole(const std::string& path, std::string& contents, std::string& error,
               size_t limit = size_t(64) << 20);

// Renames a file out of the way as "NAME.broken-YYYYMMDD-HHMMSS"; the new name, or empty.
std::string moveAside(const std::string& path);

// A file opened by openRegular, read as a stream (and sought: a reader may count the games
// first and then read them).
class FileStream : public std::streambuf {
public:
    FileStream() = default;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;
    ~FileStream() override;
    bool open(const std::string& path, bool follow, std::string& error);

private:
    int underflow() override;
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override;
    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;
    int fd_ = -1;
    char buffer_[65536];
};

}  // namespace record
