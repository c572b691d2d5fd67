// The kept files: the XDG folders, writing whole, and never through a planted link.
#include "record/data_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Removes the folder but does not make it, so the tests call makeFolders before writing. The
// process id keeps test processes running at once apart, and the rm clears what an earlier process
// with the same id left.
std::string freshFolder(const char* name) {
    const std::string folder =
        ::testing::TempDir() + "/zuvik_files_" + name + "_" + std::to_string(::getpid());
    std::system(("rm -rf '" + folder + "'").c_str());
    return folder;
}

}  // namespace

TEST(DataFiles, XdgFoldersAndTheirFallbacks) {
    ::setenv("HOME", "/home/someone", 1);
    ::setenv("XDG_DATA_HOME", "/data", 1);
    ::setenv("XDG_STATE_HOME", "relative/state", 1);  // not absolute: not used
    EXPECT_EQ(record::dataFolder(), "/data/zuvik");
    EXPECT_EQ(record::stateFolder(), "/home/someone/.local/state/zuvik");
    ::unsetenv("XDG_DATA_HOME");
    // The folder is worked out afresh on each call, so unsetting the variable shows at once and
    // the path under HOME takes over.
    EXPECT_EQ(record::dataFolder(), "/home/someone/.local/share/zuvik");
}

TEST(DataFiles, WritesWholeAndReplacesALinkNotItsTarget) {
    const std::string folder = freshFolder("write");
    std::string error, text;
    ASSERT_TRUE(record::makeFolders(folder + "/a/b", error)) << error;
    const std::string path = folder + "/a/b/games.pdn";
    ASSERT_TRUE(record::writeWhole(path, "one\n", error)) << error;
    ASSERT_TRUE(record::readWhole(path, text, error));
    EXPECT_EQ(text, "one\n");
    EXPECT_FALSE(record::readWhole(path, text, error, 3));  // longer than the bound
    EXPECT_NE(error.find("is longer than"), std::string::npos) << error;

    const std::string target = folder + "/target";
    ASSERT_TRUE(record::writeWhole(target, "precious", error));
    const std::string planted = folder + "/a/b/current.pdn";
    ASSERT_EQ(::symlink(target.c_str(), planted.c_str()), 0);
    EXPECT_FALSE(record::readWhole(planted, text, error));  // a link is not read through
    ASSERT_TRUE(record::writeWhole(planted, "game", error)) << error;
    ASSERT_TRUE(record::readWhole(target, text, error));
    EXPECT_EQ(text, "precious");
    struct stat st;
    // lstat looks at the name itself, where stat would follow a link. A regular file here means
    // the write replaced the link, which is why the target still holds its old text.
    ASSERT_EQ(::lstat(planted.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));

    // What is not a regular file is refused by what it is, never waited on.
    const std::string fifo = folder + "/fifo";
    // No process opens the other end, so an ordinary blocking open for reading would hang the test
    // here. /dev/zero in the list below is the opposite case: it opens at once but has no end.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const auto& [file, what] :
         std::vector<std::pair<std::string, std::string>>{{fifo, " is a FIFO, not a file"},
                                                          {"/dev/zero", " is a device, not a file"},
                                                          {folder, " is a folder"}}) {
        EXPECT_FALSE(record::readWhole(file, text, error)) << file;
        EXPECT_EQ(error, file + what);
        // The stream must refuse the same files with the same words as readWhole.
        record::FileStream stream;
        EXPECT_FALSE(stream.open(file, true, error)) << file;
        EXPECT_EQ(error, file + what);
    }

    const std::string aside = record::moveAside(path);
    EXPECT_EQ(aside.rfind(path + ".broken-", 0), 0u);
    EXPECT_TRUE(record::readWhole(aside, text, error));
    // Callers have to look at the error as well as the result: false with an empty error means
    // there is no such file, false with a text means it was refused or could not be read.
    EXPECT_FALSE(record::readWhole(path, text, error));
    EXPECT_EQ(error, "");  // absent is not an error
}

TEST(DataFiles, LeftoversOfKilledWritersGoButARunningOnesStay) {
    const std::string folder = freshFolder("leftovers");
    std::string error;
    ASSERT_TRUE(record::makeFolders(folder, error)) << error;
    // The child exits at once and is then reaped, which leaves an id that belongs to no process.
    // Until waitpid returns, the id would still count as in use.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string path = folder + "/current.pdn";
    // The id inside the name tells whose leftover it is. The dead and live names differ in that id
    // alone, so it must decide which one goes.
    const std::string dead = path + ".tmp-" + std::to_string(gone) + "-7";
    const std::string live = path + ".tmp-" + std::to_string(::getpid()) + "-7";
    const std::string other = folder + "/games.pdn.tmp-" + std::to_string(gone) + "-7";
    for (const std::string& f : {dead, live, other}) ASSERT_TRUE(record::writeWhole(f, "x", error)) << error;
    record::removeLeftovers(path);
    EXPECT_NE(::access(dead.c_str(), F_OK), 0);
    EXPECT_EQ(::access(live.c_str(), F_OK), 0);
    EXPECT_EQ(::access(other.c_str(), F_OK), 0);  // another file's are not this call's business
}
