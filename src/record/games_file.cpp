// games.pdn: one entry for each game, in place, under a lock.
#include "record/games_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <sstream>

#include "record/data_files.h"
#include "record/pdn_reader.h"

namespace record {

const char GAME_ID_TAG[] = "GameId";

namespace {

std::string failure(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

void cutBack(int fd, int64_t size) {
    if (::ftruncate(fd, off_t(size)) != 0) return;  // the error already told is the one that matters
}

bool readAt(int fd, int64_t at, size_t length, std::string& out) {
    out.resize(length);
    size_t done = 0;
    while (done < length) {
        const ssize_t n = ::pread(fd, out.data() + done, length - done, off_t(at + int64_t(done)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// The file to write: path itself, or the regular file of the user's that a link there
// leads to. Empty with error when it is neither.
std::string target(const std::string& path, std::string& error) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return path;
        error = failure("cannot read", path);
        return "";
    }
    if (S_ISLNK(st.st_mode)) {
        char* real = ::realpath(path.c_str(), nullptr);
        struct stat to;
        const bool ok =
            real != nullptr && ::stat(real, &to) == 0 && S_ISREG(to.st_mode) && to.st_uid == ::getuid();
        std::string resolved = real != nullptr ? real : "";
        std::free(real);
        if (!ok) {
            error = path + " is a link, and not to a file of yours";
            return "";
        }
        return resolved;
    }
    if (!S_ISREG(st.st_mode)) {
        error = path + " is not a regular file";
        return "";
    }
    return path;
}

// The file opened to append and locked; the lock is on the file that the name holds now
// (one that replaced it while we waited has the name instead).
int openLocked(const std::string& path, std::string& error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd =
            ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd < 0) {
            error = failure("cannot open", path);
            return -1;
        }
        struct stat held, named;
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            error = path + " is not a regular file";
            ::close(fd);
            return -1;
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        int locked;
        do locked = ::flock(fd, LOCK_EX);
        while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            error = failure("cannot lock", path);
            ::close(fd);
            return -1;
        }
        if (::stat(path.c_str(), &named) == 0 && named.st_ino == held.st_ino && named.st_dev == held.st_dev)
            return fd;
        ::close(fd);
    }
    error = "cannot lock " + path + ": it keeps being replaced";
    return -1;
}

// The entry at `at` when it is the game's: its length up to the next entry (or the end of
// the file) and whether it is the last one.
bool findEntry(int fd, int64_t size, int64_t at, const std::string& id, size_t& length, bool& last) {
    if (at < 0 || at >= size) return false;
    const int64_t most = int64_t(MAX_GAME_BYTES) + 4096;
    const size_t span = size_t(std::min<int64_t>(size - at, most));
    std::string tail;
    if (!readAt(fd, at, span, tail) || tail[0] != '[') return false;
    std::istringstream in(tail);
    PdnReader reader(in);
    PdnGame game;
    if (!reader.next(game) || !game.error.empty()) return false;
    const std::string* found = game.tag(GAME_ID_TAG);
    if (found == nullptr || *found != id) return false;
    length = size_t(reader.position());
    while (length < tail.size() && (tail[length] == '\n' || tail[length] == '\r' || tail[length] == ' '))
        ++length;
    last = int64_t(length) == size - at;
    return true;
}

// Where the game's entry starts when it is not where it was written (an entry before it
// left its place, or the file was edited); -1 when the file has none.
int64_t searchEntry(int fd, int64_t size, const std::string& id) {
    std::string whole;
    if (!readAt(fd, 0, size_t(size), whole)) return -1;
    const std::string mark = "[" + std::string(GAME_ID_TAG) + " \"" + id + "\"]";
    if (whole.find(mark) == std::string::npos) return -1;
    std::istringstream in(whole);
    PdnReader reader(in);
    PdnGame game;
    for (;;) {
        size_t start = size_t(reader.position());
        if (!reader.next(game)) return -1;
        const std::string* found = game.tag(GAME_ID_TAG);
        if (found == nullptr || *found != id) continue;
        while (start < whole.size() && whole[start] != '[') ++start;
        return int64_t(start);
    }
}

}  // namespace

std::string newGameId() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::random_device entropy;
    char tail[32];
    std::snprintf(tail, sizeof tail, "-%d-%08x", int(::getpid()), unsigned(entropy()));
    return stamp + std::string(tail);
}

bool keepEntry(const std::string& path, const std::string& text, const std::string& id, int64_t& at,
               const std::function<void(int64_t)>& beforeWrite, std::string& error) {
    const std::string file = target(path, error);
    if (file.empty()) return false;
    const int fd = openLocked(file, error);
    if (fd < 0) return false;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }  // and the lock with it
    } closer{fd};
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        error = failure("cannot read", file);
        return false;
    }
    const int64_t size = st.st_size;
    size_t length = 0;
    bool last = false;
    bool found = findEntry(fd, size, at, id, length, last);
    if (!found && at >= 0) {
        at = searchEntry(fd, size, id);
        found = findEntry(fd, size, at, id, length, last);
    }
    if (found) {
        std::string old;
        if (length == text.size() && readAt(fd, at, length, old) && old == text) {
            beforeWrite(at);
            return true;  // kept as it is
        }
        if (!last) {
            // Games of other copies follow it: the file is written anew without it.
            std::string whole;
            if (!readAt(fd, 0, size_t(size), whole)) {
                error = failure("cannot read", file);
                return false;
            }
            whole.erase(size_t(at), length);
            const int64_t newAt = int64_t(whole.size());
            whole += text;
            beforeWrite(newAt);
            if (!writeWhole(file, whole, error)) return false;
            at = newAt;
            return true;
        }
        // The last entry: cut it off and write the game in its place.
        beforeWrite(at);
        if (::ftruncate(fd, off_t(at)) != 0 || !writeAll(fd, text) || ::fsync(fd) != 0) {
            error = failure("cannot write", file);
            cutBack(fd, at);
            return false;
        }
        return true;
    }
    // A file that does not end its last line (edited by hand) gets a blank line first.
    std::string separator;
    if (size > 0) {
        std::string end;
        if (readAt(fd, size - 1, 1, end) && end[0] != '\n') separator = "\n\n";
    }
    const int64_t newAt = size + int64_t(separator.size());
    beforeWrite(newAt);
    if (!writeAll(fd, separator + text) || ::fsync(fd) != 0) {
        error = failure("cannot write", file);
        cutBack(fd, size);  // never half a game: the file as it was
        return false;
    }
    at = newAt;
    return true;
}

}  // namespace record
