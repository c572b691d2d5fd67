// The game's files under the XDG base directories, written whole.
#include "record/data_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>

namespace record {

namespace {

// Locates and creates the game's folders, and reads, replaces and sets aside files. Replacing
// writes a temporary file beside the target, flushes it and renames it over the target, so a
// reader finds either the old contents or the new, not a mixture. removeLeftovers later deletes
// temporaries whose writing process is gone. Reading, whole or as a stream, goes through
// openRegular, which accepts only regular files. Failures come back as false, -1 or an empty
// string, with a message where the caller passes an error string.
std::string folderFrom(const char* variable, const char* fallback) {
    const char* base = std::getenv(variable);
    // A relative or empty value counts as unset, so the folder does not depend on the working
    // directory.
    if (base != nullptr && base[0] == '/') return std::string(base) + "/zuvik";
    const char* home = std::getenv("HOME");
    // An empty result means there is no usable folder; callers must check before appending a file
    // name.
    if (home == nullptr || home[0] != '/') return "";
    return std::string(home) + fallback + "/zuvik";
}

// "/a/b" gives "/a", "/b" gives "/", and a bare "b" gives ".".
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Reads errno, so it must be called before any other system call can change it.
std::string failure(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

bool writeAll(int fd, const std::string& contents) {
    size_t done = 0;
    while (done < contents.size()) {
        // write may accept only part of the data, so the loop goes on from done. An interrupted
        // call is repeated; a result of 0 counts as failure, which keeps the loop from spinning.
        const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

}  // namespace

std::string dataFolder() {
    return folderFrom("XDG_DATA_HOME", "/.local/share");
}

std::string stateFolder() {
    return folderFrom("XDG_STATE_HOME", "/.local/state");
}

bool makeFolders(const std::string& path, std::string& error) {
    // Creates the parents first: "/a/b" makes "/a", then "/a/b". Starting at 1 skips the leading
    // slash.
    for (size_t at = 1; at <= path.size(); ++at) {
        if (at < path.size() && path[at] != '/') continue;
        const std::string part = path.substr(0, at);
        if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
            error = failure("cannot create", part);
            return false;
        }
    }
    // EEXIST is also reported when a plain file has the name, so only this check proves that the
    // path is a folder. A link to a folder passes.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = path + " is not a folder";
        return false;
    }
    return true;
}

bool writeWhole(const std::string& path, const std::string& contents, std::string& error) {
    std::random_device entropy;
    // The temporary shares the target's folder because rename cannot cross file systems. The
    // process number comes first in the suffix, where removeLeftovers reads it.
    const std::string temporary =
        path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(entropy() % 1000000);
    // O_EXCL and O_NOFOLLOW: never write through a name someone else put there.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = failure("cannot create", temporary);
        return false;
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    const bool written = writeAll(fd, contents) && ::fsync(fd) == 0;
    // close may overwrite errno, and the message below needs the write's own error.
    const int savedErrno = errno;
    ::close(fd);
    if (!written) {
        errno = savedErrno;
        error = failure("cannot write", temporary);
        ::unlink(temporary.c_str());
        return false;
    }
    // rename replaces a link at path itself, never its target.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = failure("cannot replace", path);
        ::unlink(temporary.c_str());
        return false;
    }
    // From here the new file is in place, so failing to open or flush the folder does not turn the
    // result into a failure.
    const int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);  // the rename itself reaches the disk
        ::close(folder);
    }
    return true;
}

void removeLeftovers(const std::string& path) {
    const std::string folder = folderOf(path);
    // Without a slash, find_last_of gives npos, and adding 1 wraps to 0, so the whole path is the
    // name.
    const std::string prefix = path.substr(path.find_last_of('/') + 1) + ".tmp-";
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.rfind(prefix, 0) != 0) continue;
        // Parsing stops at the second dash: a suffix of "4711-382" gives 4711.
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        // Signal 0 only asks whether the process exists. Any error but ESRCH, such as EPERM,
        // leaves the file alone, since its writer may still be running. Numbers of 0 or below
        // would address process groups.
        if (pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH) ::unlink((folder + "/" + name).c_str());
    }
    ::closedir(dir);
}

// Returns a descriptor the caller must close, or -1. A missing file gives -1 with error left
// empty, so callers can tell "not there" from "cannot be read".
int openRegular(const std::string& path, bool follow, std::string& error) {
    error.clear();
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        if (errno == ELOOP && !follow)
            error = path + " is a link, not a file";
        else if (errno != ENOENT)
            error = failure("cannot read", path);
        return -1;
    }
    struct stat st;
    // Asks about the open descriptor rather than the path, so the answer holds for the very file
    // that will be read.
    if (::fstat(fd, &st) != 0) {
        error = failure("cannot read", path);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        error = path + (S_ISDIR(st.st_mode)                          ? " is a folder"
                        : S_ISFIFO(st.st_mode)                       ? " is a FIFO, not a file"
                        : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? " is a device, not a file"
                                                                     : " is not a regular file");
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool readWhole(const std::string& path, std::string& contents, std::string& error, size_t limit) {
    contents.clear();
    const int fd = openRegular(path, false, error);
    // For a missing file this returns false with an empty error.
    if (fd < 0) return false;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = failure("cannot read", path);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        // Checked before appending, so contents never grows past limit; a file of exactly limit
        // bytes is still accepted.
        if (contents.size() + size_t(n) > limit) {
            error = path + " is longer than " + std::to_string(limit >> 20) + " MiB";
            contents.clear();
            ::close(fd);
            return false;
        }
        contents.append(buffer, size_t(n));
    }
    ::close(fd);
    return true;
}

FileStream::~FileStream() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileStream::open(const std::string& path, bool follow, std::string& error) {
    fd_ = openRegular(path, follow, error);
    // openRegular is silent about a missing file, but a stream has nothing to read then, so the
    // message is made here while errno still holds the cause.
    if (fd_ < 0 && error.empty()) error = failure("cannot read", path);
    return fd_ >= 0;
}

int FileStream::underflow() {
    // Returns the character without consuming it, as the streambuf contract asks; a refill happens
    // only when the buffer is used up.
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (fd_ < 0) return traits_type::eof();
    ssize_t n;
    do n = ::read(fd_, buffer_, sizeof buffer_);
    while (n < 0 && errno == EINTR);
    // A read error ends the stream in the same way as the end of the file.
    if (n <= 0) return traits_type::eof();
    setg(buffer_, buffer_, buffer_ + n);
    return traits_type::to_int_type(*gptr());
}

FileStream::pos_type FileStream::seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) {
    if (fd_ < 0) return pos_type(off_type(-1));
    // Where the reader is: the descriptor's place less what the buffer still holds.
    if (dir == std::ios_base::cur) off -= off_type(egptr() - gptr());
    // With the descriptor at 1000 and 200 bytes unread, a request for the current place moves it
    // by -200 and gives 800.
    const off_t at = ::lseek(fd_, off_t(off),
                             dir == std::ios_base::beg   ? SEEK_SET
                             : dir == std::ios_base::cur ? SEEK_CUR
                                                         : SEEK_END);
    if (at < 0) return pos_type(off_type(-1));
    // Empties the buffer, so the next read fetches from the new place instead of returning old
    // bytes.
    setg(buffer_, buffer_, buffer_);
    return pos_type(off_type(at));
}

FileStream::pos_type FileStream::seekpos(pos_type pos, std::ios_base::openmode which) {
    return seekoff(off_type(pos), std::ios_base::beg, which);
}

std::string moveAside(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string aside = path + ".broken-" + stamp;
    // A second file set aside within the same second gets "-2" after the stamp, the next one "-3".
    for (int n = 2; ::access(aside.c_str(), F_OK) == 0 && n < 100; ++n)
        aside = path + ".broken-" + stamp + "-" + std::to_string(n);
    // Returns the new name, or an empty string when the rename fails and the file stays where it
    // was.
    return ::rename(path.c_str(), aside.c_str()) == 0 ? aside : "";
}

}  // namespace record
