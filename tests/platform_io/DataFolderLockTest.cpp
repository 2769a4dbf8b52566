#include "IoTestSupport.hpp"

#include "platform/io/DataFolderLock.hpp"

#include <sys/wait.h>
#include <unistd.h>

namespace engine::testing_io {
namespace {
namespace fs = std::filesystem;

TEST(DataFolderLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    TempFolder folder;
    std::string why;
    auto first = DataFolderLock::acquire(folder.path(), why);
    ASSERT_TRUE(first) << why;
    EXPECT_FALSE(first->readOnly());
    EXPECT_FALSE(DataFolderLock::acquire(folder.path(), why));
    EXPECT_NE(why.find("another copy of the game (process " + std::to_string(::getpid()) + ")"), std::string::npos)
        << why;
    EXPECT_NE(why.find(folder.path().string()), std::string::npos) << why;
    TempFolder other;
    EXPECT_TRUE(DataFolderLock::acquire(other.path(), why)) << "another folder is another player";
    first.reset();
    EXPECT_TRUE(DataFolderLock::acquire(folder.path(), why)) << why;
}

// A lock file that is a second name of another file is refused before
// anything is written: the other file keeps every byte.
TEST(DataFolderLockTest, AHardLinkedLockFileIsRefusedAndTheOtherFileKeepsItsBytes) {
    TempFolder folder, outside;
    const fs::path victim = outside.path() / "notes.txt";
    const std::string bytes = "somebody's notes, much longer than a process number\n";
    IoTest::writeRaw(victim, bytes);
    fs::create_hard_link(victim, folder.path() / DataFolderLock::kFileName);
    std::string why;
    EXPECT_FALSE(DataFolderLock::acquire(folder.path(), why));
    EXPECT_NE(why.find("more than one name"), std::string::npos) << why;
    EXPECT_EQ(IoTest::readRaw(victim), bytes);
}

// Our own lock file, left by an earlier run, is simply taken over.
TEST(DataFolderLockTest, AStaleLockFileOfOursIsTakenOverWithTheNewProcessNumber) {
    TempFolder folder;
    IoTest::writeRaw(folder.path() / DataFolderLock::kFileName, "123456789012");
    std::string why;
    auto lock = DataFolderLock::acquire(folder.path(), why);
    ASSERT_TRUE(lock) << why;
    EXPECT_EQ(IoTest::readRaw(folder.path() / DataFolderLock::kFileName), std::to_string(::getpid()));
}

// In a folder the game may not write the lock is taken read-only (with or
// without an earlier run's lock file), and nothing is written.
TEST(DataFolderLockTest, AReadOnlyFolderGivesAReadOnlyLock) {
    TempFolder folder;
    for (const bool earlierRun : {false, true}) {
        SCOPED_TRACE(earlierRun ? "with a lock file" : "without a lock file");
        if (earlierRun) IoTest::writeRaw(folder.path() / DataFolderLock::kFileName, "1");
        fs::permissions(folder.path(), fs::perms(0555));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
            std::string why;
            auto lock = DataFolderLock::acquire(folder.path(), why);
            _exit(!lock ? 1 : !lock->readOnly() ? 2 : 0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        fs::permissions(folder.path(), fs::perms(0700));
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 100) GTEST_SKIP() << "cannot drop privileges to test file permissions";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(fs::exists(folder.path() / DataFolderLock::kFileName), earlierRun);
        if (earlierRun) {
            EXPECT_EQ(IoTest::readRaw(folder.path() / DataFolderLock::kFileName), "1");
        }
    }
}

} // namespace
} // namespace engine::testing_io
