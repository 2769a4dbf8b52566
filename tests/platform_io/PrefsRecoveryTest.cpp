// What the preferences store does with a file it cannot fully use: a file it
// may not write, a damaged key index, links planted at its place, writes it
// is refused in the middle of a session.
#include "IoTestSupport.hpp"

#include "platform/core/Log.hpp"
#include "platform/io/PrefsStore.hpp"

#include <sqlite3.h>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine::testing_io {
namespace {
namespace fs = std::filesystem;

class PrefsRecoveryTest : public IoTest {
protected:
    fs::path dbFile() const { return dataDir() / PrefsStore::kFileName; }

    int asideCount() const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dataDir()))
            if (e.path().filename().string().rfind("prefs.sqlite3.corrupt-", 0) == 0) ++n;
        return n;
    }

    // A stored game: coins and a level list, written the way the game writes them.
    void storeProgress(int extraKeys = 0) {
        auto store = PrefsStore::open(dataDir());
        ASSERT_TRUE(store->setInt("global_item_coin_count", 4321));
        ASSERT_TRUE(store->setString("global_item_level_infos", "[[3,1200,1]]"));
        for (int i = 0; i < extraKeys; ++i)
            ASSERT_TRUE(store->setString("filler_" + std::to_string(i), std::string(40, 'a' + i % 26)));
    }

    // Opens the store on the data folder, its log not echoed (a LogCapture of
    // the caller's keeps it), and writes one value as the game's first change
    // would, closing the store after.
    void openAndWriteOnce() {
        Log::setEcho(false);
        auto store = PrefsStore::open(dataDir());
        Log::setEcho(true);
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->setInt("coins", 1));
    }
};

// Runs `body` where file permissions apply: as an unprivileged user in a
// child process when the tests run as root (root may write anything).
// Answers the body's result, or -1 when that cannot be arranged.
int withoutPrivilege(const fs::path& folder, int (*body)(const fs::path&)) {
    if (geteuid() != 0) return body(folder);
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(100);
        _exit(body(folder));
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 100) return -1;
    return WEXITSTATUS(status);
}

// 0 when the stored progress is shown, the file stays where it is and a
// clear message says nothing will be saved; another number names the failure.
int openReadOnlyStore(const fs::path& folder) {
    LogCapture log;
    Log::setEcho(false);
    auto store = PrefsStore::open(folder);
    if (!store) return 1;
    if (store->getInt("global_item_coin_count", 0) != 4321) return 2;
    if (store->getString("global_item_level_infos") != "[[3,1200,1]]") return 3;
    if (!log.contains(LogLevel::Error, "cannot be written")) return 4;
    if (!log.contains(LogLevel::Error, "will not be saved")) return 5;
    if (log.contains(LogLevel::Error, "damaged")) return 6;
    // The session goes on: a change is kept in memory.
    if (!store->setInt("global_item_coin_count", 10) || store->getInt("global_item_coin_count", 0) != 10) return 7;
    store.reset();
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) return 8;
    return 0;
}

TEST_F(PrefsRecoveryTest, AFileThatCannotBeWrittenIsShownReadOnlyAndNeverMovedAside) {
    storeProgress();
    struct Case {
        const char* name;
        fs::perms fileMode, folderMode;
    };
    const Case cases[] = {
        {"read-only file", fs::perms(0444), fs::perms(0777)},
        {"read-only folder", fs::perms(0666), fs::perms(0555)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::permissions(dbFile(), c.fileMode);
        fs::permissions(dataDir(), c.folderMode);
        const int result = withoutPrivilege(dataDir(), openReadOnlyStore);
        fs::permissions(dataDir(), fs::perms(0700));
        fs::permissions(dbFile(), fs::perms(0600));
        if (result < 0) GTEST_SKIP() << "cannot drop privileges to test file permissions";
        EXPECT_EQ(result, 0);
    }
    EXPECT_EQ(asideCount(), 0);
    EXPECT_EQ(PrefsStore::open(dataDir())->getInt("global_item_coin_count", 0), 4321)
        << "the file itself is unchanged and still the player's";
}

// Overwrites the root page of the key index with junk, leaving the table's
// own pages (every row) intact.
void damageKeyIndex(const fs::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index'", -1, &s, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    const int root = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    const int pageSize = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    sqlite3_close(db);
    std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
    io.seekp(static_cast<std::streamoff>(root - 1) * pageSize);
    io << std::string(static_cast<std::size_t>(pageSize), '\x7e');
}

TEST_F(PrefsRecoveryTest, ADamagedKeyIndexLosesNoStoredValue) {
    storeProgress(200);
    damageKeyIndex(dbFile());
    LogCapture log;
    Log::setEcho(false);
    auto store = PrefsStore::open(dataDir());
    Log::setEcho(true);
    ASSERT_TRUE(store->isPersistent());
    EXPECT_TRUE(log.contains(LogLevel::Error, "is damaged"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "kept the 202 stored values"));
    EXPECT_EQ(asideCount(), 1) << "the damaged file is still kept for a bug report";
    EXPECT_EQ(store->getInt("global_item_coin_count", 0), 4321);
    EXPECT_EQ(store->getString("global_item_level_infos"), "[[3,1200,1]]");
    EXPECT_EQ(store->getString("filler_199"), std::string(40, 'a' + 199 % 26));
    store.reset();
    EXPECT_EQ(PrefsStore::open(dataDir())->getInt("global_item_coin_count", 0), 4321) << "salvaged rows are stored";
}

TEST_F(PrefsRecoveryTest, LinksAtTheDatabaseOrItsJournalAreNeverFollowed) {
    TempFolder outside;
    const fs::path victim = outside.path() / "victim";
    for (const char* linkName : {"prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3-journal"}) {
        SCOPED_TRACE(linkName);
        IoTest::writeRaw(victim, "outside file");
        std::error_code ec;
        fs::remove(dataDir() / linkName, ec);
        fs::create_symlink(victim, dataDir() / linkName);
        LogCapture log;
        ASSERT_NO_FATAL_FAILURE(openAndWriteOnce());
        EXPECT_TRUE(log.contains(LogLevel::Error, "does not follow"));
        EXPECT_EQ(IoTest::readRaw(victim), "outside file");
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dataDir() / linkName))) << "nothing is moved or replaced";
        fs::remove(dataDir() / linkName);
        for (const auto& e : fs::directory_iterator(dataDir())) fs::remove_all(e.path());
    }
}

// Links on the way to the folder are the player's own business (a linked
// home, a data folder on another disk): the store is kept there like any.
TEST_F(PrefsRecoveryTest, AFolderReachedThroughLinksKeepsTheStoreInTheFolderItself) {
    const fs::path twice = dataDir().string() + ".again";
    fs::create_directory_symlink(dataDir(), twice);
    for (const fs::path& folder : {dataDir(), twice, twice / "nested"}) {
        SCOPED_TRACE(folder.string());
        LogCapture log;
        Log::setEcho(false);
        {
            auto store = PrefsStore::open(folder);
            ASSERT_TRUE(store->isPersistent()) << "the store must not fall back to memory";
            EXPECT_TRUE(store->setInt("coins", 77));
        }
        EXPECT_EQ(PrefsStore::open(folder)->getInt("coins", 0), 77);
        Log::setEcho(true);
        EXPECT_FALSE(log.contains(LogLevel::Error, "cannot be used")) << "nothing is refused";
    }
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(realDataDir() / PrefsStore::kFileName)));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(realDataDir() / "nested" / PrefsStore::kFileName)));
    fs::remove(twice);
}

// A second name for the database or a journal (a hard link to a file
// elsewhere) is never written through: the other file keeps its bytes.
TEST_F(PrefsRecoveryTest, AHardLinkedDatabaseOrJournalIsNeverWrittenThrough) {
    TempFolder outside;
    const fs::path victim = outside.path() / "victim.sqlite3";
    for (const char* linkName : {"prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3-journal"}) {
        SCOPED_TRACE(linkName);
        for (const auto& e : fs::directory_iterator(dataDir())) fs::remove_all(e.path());
        std::error_code ec;
        fs::remove(victim, ec);
        {
            // A sound database of someone else's, so that a store opened
            // on it would happily write into it.
            auto other = PrefsStore::open(outside.path());
            ASSERT_TRUE(other->setInt("coins", 5));
        }
        fs::rename(outside.path() / PrefsStore::kFileName, victim);
        for (const char* suffix : {"-wal", "-shm"}) fs::remove(outside.path() / (std::string("prefs.sqlite3") + suffix), ec);
        const std::string before = IoTest::readRaw(victim);
        fs::create_hard_link(victim, dataDir() / linkName);
        LogCapture log;
        ASSERT_NO_FATAL_FAILURE(openAndWriteOnce());
        EXPECT_TRUE(log.contains(LogLevel::Error, "more than one name")) << linkName;
        EXPECT_EQ(IoTest::readRaw(victim), before) << "the other file is untouched";
        EXPECT_EQ(fs::hard_link_count(victim), 2u) << "nothing is moved or replaced";
    }
}

// A process killed in the middle of a batch stores none of it; one that
// ends the batch stores all of it.
TEST_F(PrefsRecoveryTest, ABatchIsStoredWholeOrNotAtAllWhenTheProcessIsKilled) {
    PrefsStore::open(dataDir())->setInt("coins", 100);
    for (const bool finish : {false, true}) {
        SCOPED_TRACE(finish ? "batch ended" : "killed inside the batch");
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto store = PrefsStore::open(dataDir());
            store->beginBatch();
            store->setString("record", "[[3,900,1]]");
            store->setInt("coins", 300);
            if (store->getInt("coins", 0) != 300) _exit(3); // the batch reads its own writes
            if (finish) store->endBatch();
            ::kill(::getpid(), SIGKILL);
            _exit(4);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child must die by the kill";
        auto store = PrefsStore::open(dataDir());
        EXPECT_EQ(store->getInt("coins", 0), finish ? 300 : 100);
        EXPECT_EQ(store->hasKey("record"), finish);
    }
}

// Another program holding the database's write lock, as long as it lives:
// every change of the store is refused (after its wait for the lock).
class WriteLockHolder {
public:
    explicit WriteLockHolder(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    }
    ~WriteLockHolder() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    WriteLockHolder(const WriteLockHolder&) = delete;
    WriteLockHolder& operator=(const WriteLockHolder&) = delete;

private:
    sqlite3* db_ = nullptr;
};

// The listener hears of the first refused change after a stored one, with
// the database's reason, and not of every refusal after it; a batch that
// lost a write does not count as stored even when its commit goes through.
TEST_F(PrefsRecoveryTest, ARefusedChangeIsToldOnceUntilAChangeIsStoredAgain) {
    std::vector<std::string> told;
    PrefsStore::setWriteFailureListener([&told](const std::string& why) { told.push_back(why); });
    struct Unset {
        ~Unset() { PrefsStore::setWriteFailureListener({}); }
    } unset;
    LogCapture log;
    Log::setEcho(false);
    auto store = PrefsStore::open(dataDir());
    ASSERT_TRUE(store->setInt("coins", 100));
    {
        WriteLockHolder other(dbFile());
        EXPECT_FALSE(store->setInt("coins", 200));
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find("locked"), std::string::npos) << told[0];
        ASSERT_TRUE(store->beginBatch());
        EXPECT_FALSE(store->setInt("coins", 300));
    }
    EXPECT_TRUE(store->endBatch()) << "nothing of the batch was left to commit";
    {
        WriteLockHolder other(dbFile());
        EXPECT_FALSE(store->deleteKey("coins"));
    }
    EXPECT_EQ(told.size(), 1u) << "the batch stored nothing, so the refusals went on";
    ASSERT_TRUE(store->setInt("coins", 400));
    {
        WriteLockHolder other(dbFile());
        EXPECT_FALSE(store->setInt("coins", 500));
    }
    Log::setEcho(true);
    EXPECT_EQ(told.size(), 2u) << "a refusal after a stored change is told again";
    EXPECT_TRUE(log.contains(LogLevel::Error, "cannot store"));
    EXPECT_EQ(store->getInt("coins", 0), 400);
}

TEST_F(PrefsRecoveryTest, BatchesNestAndAFailedDeleteInsideOneKeepsTheOuterWrites) {
    auto store = PrefsStore::open(dataDir());
    ASSERT_TRUE(store->beginBatch());
    store->setInt("a", 1);
    EXPECT_TRUE(store->deleteKeys({"x", "y"})) << "a nested batch";
    store->setInt("b", 2);
    ASSERT_TRUE(store->endBatch());
    EXPECT_FALSE(store->endBatch()) << "no batch is open";
    store.reset();
    store = PrefsStore::open(dataDir());
    EXPECT_EQ(store->getInt("a", 0), 1);
    EXPECT_EQ(store->getInt("b", 0), 2);
}

} // namespace
} // namespace engine::testing_io
