/*
 * Drives PrefsStore, a key-value store kept in a SQLite file, through its own calls and by
 * changing that file behind its back with raw SQL or raw bytes. Tests of persistence write,
 * destroy the store and open a second one on the same folder, so that the value read has come from
 * disk. Tests of damage prepare the file first, then open the store and look at the log, the files
 * left in the folder and the values answered. A LogCapture has to exist before the call whose
 * messages it checks. The last test goes through Prefs, whose current store is shared by the whole
 * process.
 */
#include "IoTestSupport.hpp"

#include "platform/core/Log.hpp"
#include "platform/io/PrefsStore.hpp"

#include <climits>
#include <functional>
#include <sqlite3.h>

namespace engine::testing_io {
namespace {
namespace fs = std::filesystem;

// The base class starts with an empty folder and puts Prefs on an in-memory store, so the database
// file exists only once a test opens a store there or writes the file itself.
class PrefsStoreTest : public IoTest {
protected:
    fs::path dbFile() const { return dataDir() / PrefsStore::kFileName; }

    // Matches by prefix, since the rest of the name differs from copy to copy. Journals moved
    // aside with the database can match too, and the order is whatever the directory gives, so
    // callers filter or sort as they need.
    std::vector<fs::path> asideFiles() const {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(dataDir()))
            if (e.path().filename().string().rfind("prefs.sqlite3.corrupt-", 0) == 0) found.push_back(e.path());
        return found;
    }

    // Runs raw SQL on the database file behind the store's back.
    void rawSql(const std::string& sql) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dbFile().c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        // err stays null unless the statement fails; SQLite allocates the message, so it goes back
        // through sqlite3_free, which accepts null.
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(db);
    }
};

TEST_F(PrefsStoreTest, ValuesOfEveryKindSurviveClosingAndReopening) {
    // The length is given because a string built from the literal alone would stop at the zero
    // byte and hold just "a".
    const std::string withNul("a\0b", 3);
    {
        auto store = PrefsStore::open(dataDir());
        ASSERT_TRUE(store->isPersistent());
        EXPECT_TRUE(store->setInt("max", INT_MAX));
        EXPECT_TRUE(store->setInt("min", INT_MIN));
        EXPECT_TRUE(store->setFloat("volume", 0.35f));
        EXPECT_TRUE(store->setString("heart_time", "1700000000"));
        EXPECT_TRUE(store->setString("empty", ""));
        EXPECT_TRUE(store->setString("unicode", "Süßigkeiten 🍬"));
        EXPECT_TRUE(store->setString("nul", withNul));
    }
    auto store = PrefsStore::open(dataDir());
    // The defaults passed here differ from the stored values, so a lost value cannot pass for a
    // kept one.
    EXPECT_EQ(store->getInt("max", 7), INT_MAX);
    EXPECT_EQ(store->getInt("min", 7), INT_MIN);
    EXPECT_FLOAT_EQ(store->getFloat("volume", 1.0f), 0.35f);
    EXPECT_EQ(store->getString("heart_time", "x"), "1700000000");
    // An empty string is a stored value of its own and must not be taken for a missing key.
    EXPECT_EQ(store->getString("empty", "x"), "");
    EXPECT_EQ(store->getString("unicode"), "Süßigkeiten 🍬");
    EXPECT_EQ(store->getString("nul"), withNul);
    EXPECT_EQ(store->kindOf("volume"), PrefKind::Float);
}

// What was read stays what is stored while the change count stands: every
// write, delete, batch and store opened or closed moves it; reads do not.
TEST_F(PrefsStoreTest, TheChangeCountMovesWithEveryChangeAndNoRead) {
    // Held outside the steps, which capture it by reference, so that one step can close the store
    // and the next can put another in its place.
    std::unique_ptr<PrefsStore> store = PrefsStore::open(dataDir());
    ASSERT_TRUE(store);
    struct Step {
        const char* what;
        std::function<void()> run;
        bool changes;
    };
    // The order matters: the deletes remove keys written by earlier steps, and once the store is
    // closed the pointer is null, so only the opening step may follow.
    const Step steps[] = {
        {"a read", [&] { (void)store->getInt("a"); }, false},
        {"a missing key's read", [&] { (void)store->getString("none", "x"); }, false},
        {"an int written", [&] { store->setInt("a", 1); }, true},
        {"a string written", [&] { store->setString("s", "v"); }, true},
        {"a float written", [&] { store->setFloat("f", 0.5f); }, true},
        {"a key deleted", [&] { store->deleteKey("a"); }, true},
        {"keys deleted", [&] { store->deleteKeys({"s", "f"}); }, true},
        {"a batch", [&] {
             // A batch moves the count even when nothing is written inside it.
             store->beginBatch();
             store->endBatch();
         }, true},
        {"every key deleted", [&] { store->deleteAll(); }, true},
        {"the store closed", [&] { store.reset(); }, true},
        {"a store opened", [&] { store = PrefsStore::openInMemory(); }, true},
    };
    for (const Step& s : steps) {
        // The count belongs to the class and not to one store, so it can be read while no store is
        // open.
        const uint64_t before = PrefsStore::changeCount();
        s.run();
        if (s.changes) EXPECT_GT(PrefsStore::changeCount(), before) << s.what;
        else EXPECT_EQ(PrefsStore::changeCount(), before) << s.what;
    }
}

TEST_F(PrefsStoreTest, MissingKeysAnswerTheCallersDefault) {
    auto store = PrefsStore::open(dataDir());
    // Starts after the open, so the check for an empty log covers the reads alone: a missing key
    // is an ordinary answer and not worth a warning.
    LogCapture log;
    EXPECT_EQ(store->getInt("nope", 42), 42);
    EXPECT_FLOAT_EQ(store->getFloat("nope", 2.5f), 2.5f);
    EXPECT_EQ(store->getString("nope", "dflt"), "dflt");
    EXPECT_FALSE(store->hasKey("nope"));
    EXPECT_EQ(store->kindOf("nope"), std::nullopt);
    EXPECT_TRUE(log.lines().empty());
}

// The kind is replaced together with the value; if "k" kept its string kind, the int read would
// answer the default 0 instead of 5.
TEST_F(PrefsStoreTest, ASecondWriteReplacesValueAndKind) {
    auto store = PrefsStore::open(dataDir());
    store->setString("k", "text");
    store->setInt("k", 5);
    EXPECT_EQ(store->getInt("k", 0), 5);
    EXPECT_EQ(store->kindOf("k"), PrefKind::Int);
}

// Plain function pointers suffice because the lambdas capture nothing and are handed the store
// they work on.
struct KindMismatch {
    const char* name;
    void (*store)(PrefsStore&);
    void (*readAndCheck)(PrefsStore&);
};

TEST_F(PrefsStoreTest, ReadingTheWrongKindWarnsAndAnswersTheDefault) {
    const KindMismatch cases[] = {
        {"string read as int", [](PrefsStore& s) { s.setString("k", "12"); },
         [](PrefsStore& s) { EXPECT_EQ(s.getInt("k", -1), -1); }},
        {"int read as string", [](PrefsStore& s) { s.setInt("k", 12); },
         [](PrefsStore& s) { EXPECT_EQ(s.getString("k", "d"), "d"); }},
        {"float read as int", [](PrefsStore& s) { s.setFloat("k", 1.5f); },
         [](PrefsStore& s) { EXPECT_EQ(s.getInt("k", -1), -1); }},
        {"int read as float", [](PrefsStore& s) { s.setInt("k", 3); },
         [](PrefsStore& s) { EXPECT_FLOAT_EQ(s.getFloat("k", 9.0f), 9.0f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases use the key "k", so each gets a new store.
        auto store = PrefsStore::openInMemory();
        c.store(*store);
        // Created after the write, so a warning found below comes from the read.
        LogCapture log;
        c.readAndCheck(*store);
        EXPECT_TRUE(log.contains(LogLevel::Warning, "\"k\"")) << "no warning";
    }
}

TEST_F(PrefsStoreTest, TamperedRowsAreReadAsDefaults) {
    { PrefsStore::open(dataDir())->setInt("seed", 1); }
    // The store above is a temporary and is already closed, but its opening has created the table
    // these rows go into. Each row breaks one rule: text under an int kind, a number above
    // 2147483647, an unknown kind, a null value, and a double beyond the range of a float.
    rawSql("INSERT INTO prefs VALUES ('text_as_int', 'int', 'abc');"
           "INSERT INTO prefs VALUES ('huge', 'int', 99999999999);"
           "INSERT INTO prefs VALUES ('odd_kind', 'blob', 1);"
           "INSERT INTO prefs VALUES ('null_value', 'string', NULL);"
           "INSERT INTO prefs VALUES ('float_huge', 'float', 1e300);");
    auto store = PrefsStore::open(dataDir());
    LogCapture log;
    EXPECT_EQ(store->getInt("text_as_int", 4), 4);
    EXPECT_EQ(store->getInt("huge", 4), 4);
    EXPECT_EQ(store->getInt("odd_kind", 4), 4);
    EXPECT_EQ(store->getString("null_value", "d"), "d");
    EXPECT_FLOAT_EQ(store->getFloat("float_huge", 1.0f), 1.0f);
    // One message for each of the five reads above, and the sound row beside them still reads
    // normally.
    EXPECT_EQ(log.count("using the default"), 5);
    EXPECT_EQ(store->getInt("seed", 0), 1);
}

TEST_F(PrefsStoreTest, SqlLookingKeysAndValuesAreStoredLiterally) {
    // Spliced into SQL text, the quote would end the literal and the rest would run as a
    // statement.
    const std::string evilKey = "a'; DROP TABLE prefs; --";
    const std::string evilValue = "x'); DELETE FROM prefs; --";
    {
        auto store = PrefsStore::open(dataDir());
        store->setInt("other", 1);
        EXPECT_TRUE(store->setInt(evilKey, 7));
        EXPECT_TRUE(store->setString("v", evilValue));
        EXPECT_TRUE(store->setInt("%", 3));
    }
    auto store = PrefsStore::open(dataDir());
    EXPECT_EQ(store->getInt(evilKey, 0), 7);
    EXPECT_EQ(store->getString("v"), evilValue);
    EXPECT_EQ(store->getInt("other", 0), 1);
    // Would be true if the key had been cut at its quote.
    EXPECT_FALSE(store->hasKey("a"));
    // A LIKE-style wildcard key must delete only itself.
    EXPECT_TRUE(store->deleteKey("%"));
    // As a pattern, "%" would have matched this key and removed it as well.
    EXPECT_TRUE(store->hasKey("other"));
    EXPECT_TRUE(store->deleteKey(evilKey));
    EXPECT_FALSE(store->hasKey(evilKey));
    EXPECT_TRUE(store->hasKey("v"));
    EXPECT_TRUE(asideFiles().empty());
}

TEST_F(PrefsStoreTest, DeletingKeys) {
    auto store = PrefsStore::open(dataDir());
    for (const char* k : {"a", "b", "c", "d"}) store->setInt(k, 1);
    EXPECT_TRUE(store->deleteKey("a"));
    // Deleting a key that is not there counts as success, alone or in a list, so callers need not
    // check first.
    EXPECT_TRUE(store->deleteKey("never-there"));
    EXPECT_FALSE(store->hasKey("a"));
    EXPECT_TRUE(store->deleteKeys({"b", "c", "missing"}));
    EXPECT_FALSE(store->hasKey("b"));
    EXPECT_FALSE(store->hasKey("c"));
    EXPECT_TRUE(store->hasKey("d"));
    EXPECT_TRUE(store->deleteAll());
    EXPECT_FALSE(store->hasKey("d"));
    EXPECT_TRUE(store->setInt("after", 2)) << "store must stay usable after deleteAll";
}

// prepare receives the path where the store will look for its database, with nothing there yet,
// and puts the damage in place.
struct DamagedCase {
    const char* name;
    void (*prepare)(const fs::path& file);
};

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before the store opens it.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Leaves a real SQLite file, closed again before the store opens it, so that it is turned down for
// its content and not for a lock.
void makeDb(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

TEST_F(PrefsStoreTest, ADamagedDatabaseIsMovedAsideLoggedAndReplacedByAnEmptyOne) {
    // The cases fail at different depths: some are not readable as a database, others are valid
    // SQLite with the wrong tables. SQLite itself takes a file of zero bytes for a new database,
    // so the empty file is noticed only if the store looks for it.
    const DamagedCase cases[] = {
        {"not SQLite at all", [](const fs::path& f) { writeBytes(f, "this is not a database, just text\n"); }},
        {"prefs table with the wrong columns",
         [](const fs::path& f) { makeDb(f, "CREATE TABLE prefs (a, b); INSERT INTO prefs VALUES (1, 2);"); }},
        {"someone else's database", [](const fs::path& f) { makeDb(f, "CREATE TABLE scores (name, points);"); }},
        {"SQLite header over garbage pages",
         [](const fs::path& f) {
             // The columns are the right ones here, so only the overwritten pages can give the
             // file away.
             makeDb(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value);"
                       "INSERT INTO prefs VALUES ('coins', 'int', 5);");
             std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
             // SQLite's file header takes the first 100 bytes. Writing from there on keeps the
             // file recognizable as a database while bytes 100 to 3099 become junk.
             io.seekp(100);
             io << std::string(3000, '\x5a');
         }},
        {"a folder in its place", [](const fs::path& f) { fs::create_directory(f); }},
        {"an empty file (a copy or a write cut short)", [](const fs::path& f) { writeBytes(f, ""); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case keeps the count of moved files at exactly one.
        TempFolder folder;
        const fs::path file = folder.path() / PrefsStore::kFileName;
        c.prepare(file);
        LogCapture log;
        auto store = PrefsStore::open(folder.path());
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->isPersistent());
        EXPECT_TRUE(log.contains(LogLevel::Error, "is damaged"));
        EXPECT_TRUE(log.contains(LogLevel::Error, "starting from defaults"));
        int aside = 0;
        for (const auto& e : fs::directory_iterator(folder.path()))
            if (e.path().filename().string().rfind("prefs.sqlite3.corrupt-", 0) == 0) ++aside;
        EXPECT_EQ(aside, 1);
        // The garbled case had stored 5 under this key; getting 3000 shows that the new database
        // starts without it.
        EXPECT_EQ(store->getInt("coins", 3000), 3000);
        EXPECT_TRUE(store->setInt("coins", 10));
        // Closes the store first, so the next line reads what reached the file.
        store.reset();
        EXPECT_EQ(PrefsStore::open(folder.path())->getInt("coins", 0), 10) << "the fresh database must persist";
    }
}

TEST_F(PrefsStoreTest, MovedAsideFileKeepsItsBytesAndNoStaleJournalStaysBehind) {
    const std::string junk = "garbage that was once progress";
    writeRaw(dbFile(), junk);
    // A journal left beside a new database of the same name could be taken for its own, so these
    // have to leave along with the damaged file.
    writeRaw(dataDir() / "prefs.sqlite3-wal", "stale wal");
    writeRaw(dataDir() / "prefs.sqlite3-journal", "stale journal");
    {
        auto store = PrefsStore::open(dataDir());
        std::vector<fs::path> mains;
        for (const auto& p : asideFiles())
            if (p.string().find("-wal") == std::string::npos && p.string().find("-journal") == std::string::npos)
                mains.push_back(p);
        // The journals are filtered out above, which leaves the database copy, whose bytes must be
        // exactly the ones written.
        ASSERT_EQ(mains.size(), 1u);
        EXPECT_EQ(readRaw(mains.front()), junk);
        EXPECT_TRUE(store->setInt("ok", 1));
    }
    EXPECT_FALSE(fs::exists(dataDir() / "prefs.sqlite3-journal"));
    EXPECT_EQ(PrefsStore::open(dataDir())->getInt("ok", 0), 1);
}

TEST_F(PrefsStoreTest, RepeatedDamageNeverOverwritesAnEarlierCopy) {
    writeRaw(dbFile(), "first");
    // The two openings follow each other closely, so the name of a copy must stay unique even
    // within a short time.
    PrefsStore::open(dataDir()).reset();
    writeRaw(dbFile(), "second");
    PrefsStore::open(dataDir()).reset();
    std::vector<std::string> contents;
    for (const auto& p : asideFiles()) contents.push_back(readRaw(p));
    // Directory order is unspecified, hence the sort before comparing.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST_F(PrefsStoreTest, AnUnusableFolderFallsBackToMemoryWithAnError) {
    // A regular file stands where the folder should be, so no database can be created inside it.
    // The caller still gets a working store, one that forgets its values when closed.
    const fs::path blocker = dataDir() / "not-a-folder";
    writeRaw(blocker, "x");
    LogCapture log;
    auto store = PrefsStore::open(blocker);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->isPersistent());
    EXPECT_TRUE(log.contains(LogLevel::Error, "in memory only"));
    EXPECT_TRUE(store->setInt("k", 1));
    EXPECT_EQ(store->getInt("k", 0), 1);
    EXPECT_EQ(readRaw(blocker), "x");
}

TEST_F(PrefsStoreTest, FacadeFollowsTheCurrentStoreAndOpensTheDataFolderOnFirstUse) {
    // Drops the in-memory store the fixture installed; without this the next call would write
    // there and no file would appear.
    Prefs::close();
    EXPECT_TRUE(Prefs::setInt("coins", 5));
    EXPECT_TRUE(fs::exists(dbFile())) << "first use opens prefs.sqlite3 in the data folder";
    Prefs::useStore(PrefsStore::openInMemory());
    EXPECT_FALSE(Prefs::hasKey("coins"));
    Prefs::setString("s", "v");
    EXPECT_EQ(Prefs::getString("s"), "v");
    // The in-memory store goes away here and "s" with it. The next read opens the data folder
    // again and finds the 5 stored at the start.
    Prefs::close();
    EXPECT_EQ(Prefs::getInt("coins", 0), 5);
    EXPECT_FALSE(Prefs::hasKey("s"));
    EXPECT_TRUE(Prefs::deleteAll());
    EXPECT_FALSE(Prefs::hasKey("coins"));
}

} // namespace
} // namespace engine::testing_io
