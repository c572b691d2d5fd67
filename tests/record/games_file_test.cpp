// games.pdn: each game's one entry, written in place under a lock.
#include "record/games_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "record/data_files.h"
#include "record/pdn_reader.h"

namespace {

// Unlike a bare removal, this also makes the folder, because the tests write games.pdn into it
// straight away.
std::string freshFolder(const char* name) {
    const std::string folder =
        ::testing::TempDir() + "/zuvik_games_" + name + "_" + std::to_string(::getpid());
    std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "'").c_str());
    return folder;
}

// Each entry ends with a blank line, so the expected file is plain concatenation and an entry's
// offset is the summed size of those before it.
std::string entry(const std::string& id, const std::string& moves) {
    return "[Event \"x\"]\n[GameId \"" + id + "\"]\n\n" + moves + " *\n\n";
}

std::string contents(const std::string& path) {
    std::string text, error;
    record::readWhole(path, text, error);
    return text;
}

// Keeps text as id's entry; the place beforeWrite was told, and the place after.
struct Kept {
    bool ok;
    int64_t told, at;
    std::string error;
};
Kept keep(const std::string& path, const std::string& text, const std::string& id, int64_t at) {
    // Offsets start at 0 and -1 stands for no noted place, so a told value still at -2 shows that
    // the callback did not run.
    Kept k{false, -2, at, ""};
    // k.at goes in as the place noted earlier and comes back as the offset where the entry now
    // stands.
    k.ok = record::keepEntry(
        path, text, id, k.at, [&k](int64_t place) { k.told = place; }, k.error);
    return k;
}

}  // namespace

TEST(GamesFile, EachGameHasOneEntryAppendedOrReplacedInPlace) {
    const std::string path = freshFolder("entries") + "/games.pdn";
    const std::string a1 = entry("a", "1. 11-15"), b = entry("b", "1. 9-13"), c = entry("c", "1. 10-14");
    const std::string a2 = entry("a", "1. 11-15 22-18 2. 15x22"), a3 = entry("a", "1. 11-15 22-18");
    Kept k = keep(path, a1, "a", -1);
    ASSERT_TRUE(k.ok) << k.error;
    EXPECT_EQ(k.at, 0);
    EXPECT_EQ(k.told, 0);  // told before the write
    k = keep(path, b, "b", -1);
    // The first entry is 38 bytes long and starts at 0, so the second one starts at 38.
    EXPECT_EQ(k.at, int64_t(a1.size()));
    EXPECT_EQ(contents(path), a1 + b);

    // The cases share one file and run in order, each starting from what the one before left. In
    // "earlier replaced", a's 38 bytes go from the front, b (43 bytes, played on) moves up to 0,
    // and a2 lands at 43. Reordering the rows would make the expected texts wrong.
    struct Case {
        const char* name;
        std::string text, id;
        int64_t at;
        std::string expected;
        int64_t expectedAt;
    } cases[] = {
        // The last entry, played on: replaced where it is.
        {"last replaced", entry("b", "1. 9-13 22-18"), "b", int64_t(a1.size()),
         a1 + entry("b", "1. 9-13 22-18"), int64_t(a1.size())},
        // Left again as it was: nothing written.
        {"unchanged", entry("b", "1. 9-13 22-18"), "b", int64_t(a1.size()), a1 + entry("b", "1. 9-13 22-18"),
         int64_t(a1.size())},
        // Other games came after it: it leaves its place and goes to the end.
        {"earlier replaced", a2, "a", 0, entry("b", "1. 9-13 22-18") + a2,
         int64_t(entry("b", "1. 9-13 22-18").size())},
        // Shorter (moves taken back), still one entry.
        {"shorter", a3, "a", int64_t(entry("b", "1. 9-13 22-18").size()), entry("b", "1. 9-13 22-18") + a3,
         int64_t(entry("b", "1. 9-13 22-18").size())},
        // Where it was noted there is another game (the file was edited): a new entry.
        {"place of another", c, "c", 0, entry("b", "1. 9-13 22-18") + a3 + c,
         int64_t(entry("b", "1. 9-13 22-18").size() + a3.size())},
        {"past the end", entry("d", "1. 9-14"), "d", 1 << 20,
         entry("b", "1. 9-13 22-18") + a3 + c + entry("d", "1. 9-14"),
         int64_t(entry("b", "1. 9-13 22-18").size() + a3.size() + c.size())},
    };
    for (const Case& t : cases) {
        k = keep(path, t.text, t.id, t.at);
        // A failure stops the test, since the later cases build on this one's file.
        ASSERT_TRUE(k.ok) << t.name << k.error;
        EXPECT_EQ(contents(path), t.expected) << t.name;
        EXPECT_EQ(k.at, t.expectedAt) << t.name;
        // This holds for the "unchanged" case too: the place is reported even when the file needs
        // no write.
        EXPECT_EQ(k.told, t.expectedAt) << t.name;
    }
    // Every entry reads back as a game.
    for (const record::PdnGame& g : record::readPdn(contents(path))) EXPECT_EQ(g.error, "");
}

TEST(GamesFile, AFileWithoutItsLastNewlineGetsABlankLineFirst) {
    const std::string path = freshFolder("newline") + "/games.pdn";
    std::string error;
    ASSERT_TRUE(record::writeWhole(path, "[Event \"x\"]\n\n1. 11-15 *", error));
    const Kept k = keep(path, entry("a", "1. 9-13"), "a", -1);
    ASSERT_TRUE(k.ok) << k.error;
    // Two newlines are expected between the games: the first ends the unfinished line, the second
    // makes the blank line that parts the entries.
    EXPECT_EQ(contents(path), "[Event \"x\"]\n\n1. 11-15 *\n\n" + entry("a", "1. 9-13"));
    EXPECT_EQ(record::readPdn(contents(path)).size(), 2u);
}

TEST(GamesFile, CopiesWritingAtOnceLoseNoEntry) {
    const std::string path = freshFolder("copies") + "/games.pdn";
    constexpr int COPIES = 4, EACH = 150;
    std::vector<pid_t> children;
    for (int copy = 0; copy < COPIES; ++copy) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            // The child reports through its exit status, because a failed EXPECT would be recorded
            // in its own copy of the memory and lost to the parent. _exit also skips the test
            // program's exit handlers.
            for (int n = 0; n < EACH; ++n) {
                const std::string id = std::to_string(copy) + "-" + std::to_string(n);
                // The first call sets this and the second passes it back. In between, another copy
                // may replace an earlier entry and shift the file, so the place can be out of date
                // by then and the entry must still be found.
                int64_t at = -1;
                std::string error;
                // Written, then played on and written again, as a resumed game is.
                if (!record::keepEntry(
                        path, entry(id, "1. 11-15"), id, at, [](int64_t) {}, error) ||
                    !record::keepEntry(
                        path, entry(id, "1. 11-15 22-18"), id, at, [](int64_t) {}, error))
                    ::_exit(1);
            }
            ::_exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const auto games = record::readPdn(contents(path));
    // 4 copies of 150 games make 600 entries from 1200 calls. A lost entry would give fewer, and a
    // second call that appended instead of replacing would give more.
    ASSERT_EQ(games.size(), size_t(COPIES * EACH));
    for (const record::PdnGame& g : games) {
        EXPECT_EQ(g.error, "");
        // Two moves show that the entry left in the file is the second, played-on version.
        EXPECT_EQ(g.moves.size(), 2u) << *g.tag("GameId");
    }
}

TEST(GamesFile, ALinkIsFollowedOnlyToARegularFileOfTheUsers) {
    const std::string folder = freshFolder("links");
    std::string error;
    const std::string synced = folder + "/synced.pdn", link = folder + "/games.pdn";
    ASSERT_TRUE(record::writeWhole(synced, entry("a", "1. 11-15"), error));
    ASSERT_EQ(::symlink(synced.c_str(), link.c_str()), 0);
    Kept k = keep(link, entry("b", "1. 9-13"), "b", -1);
    ASSERT_TRUE(k.ok) << k.error;
    k = keep(link, entry("b", "1. 9-13 22-18"), "b", k.at);  // replaced through the link, too
    ASSERT_TRUE(k.ok) << k.error;
    // Read by the target's own name, because readWhole refuses links.
    EXPECT_EQ(contents(synced), entry("a", "1. 11-15") + entry("b", "1. 9-13 22-18"));
    struct stat st;
    // keepEntry writes through the link and leaves it standing, whereas writeWhole would put a
    // regular file in its place.
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));

    for (const std::string& to : {folder, folder + "/missing.pdn", std::string("/dev/null")}) {
        ::unlink(link.c_str());
        // symlink fails when the name is taken, so the previous link is removed first. The three
        // targets are a folder, a name with no file and a device.
        ASSERT_EQ(::symlink(to.c_str(), link.c_str()), 0);
        k = keep(link, entry("c", "1. 9-13"), "c", -1);
        EXPECT_FALSE(k.ok) << to;
        EXPECT_EQ(k.error, link + " is a link, and not to a file of yours") << to;
        EXPECT_EQ(k.told, -2) << to;  // nothing noted as kept
    }
}

TEST(GamesFile, AFailedWriteLeavesTheFileAsItWas) {
    const std::string path = freshFolder("full") + "/games.pdn";
    ASSERT_TRUE(keep(path, entry("a", "1. 11-15"), "a", -1).ok);
    const std::string before = contents(path);
    // The size limit applies to a whole process and an ordinary user cannot raise a lowered hard
    // limit again, so it is set in a child that then exits.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // A disk that fills up half-way through the game.
        ::signal(SIGXFSZ, SIG_IGN);
        // The file holds 38 bytes, so the limit is 58. The new entry is 237 bytes, of which at
        // most 20 fit when appended. With SIGXFSZ ignored, the write past the limit returns an
        // error instead of killing the child.
        const rlimit small{rlim_t(before.size() + 20), rlim_t(before.size() + 20)};
        ::setrlimit(RLIMIT_FSIZE, &small);
        const Kept k = keep(path, entry("b", std::string(200, ' ') + "1. 9-13"), "b", -1);
        ::_exit(!k.ok && k.error.find("cannot write " + path) == 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Whatever part of the entry reached the disk before the error must be gone again.
    EXPECT_EQ(contents(path), before);
}
