/*
 * Checks that an action's stored changes land together, by running it in forked children against
 * the real database file. A first child runs unharmed, which gives the number of changes and the
 * finished rows; then one child per change is killed just before it. The parent only compares rows
 * and puts the saved file back after each run, so every child starts from the same store.
 */
#include "harness/KilledWrites.hpp"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/io/Prefs.hpp"

namespace testing_support {
namespace {
namespace fs = std::filesystem;

// Doubles as an exit code, so it has to fit in the 8 bits a process can return.
constexpr int kNotReached = 250;

// Every row as text, in key order: two stores are equal when these are.
std::vector<std::string> rowsOf(const fs::path& file) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it must still be closed.
        sqlite3_close_v2(db);
        return {"<cannot open " + file.string() + ">"};
    }
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, quote(value) FROM prefs ORDER BY key", -1, &s, nullptr) == SQLITE_OK)
        while (sqlite3_step(s) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < 3; ++c) {
                const unsigned char* t = sqlite3_column_text(s, c);
                row += (c ? " | " : "") + std::string(t ? reinterpret_cast<const char*>(t) : "");
            }
            rows.push_back(row);
        }
    sqlite3_finalize(s);
    sqlite3_close_v2(db);
    return rows;
}

void removeDatabase(const fs::path& file) {
    std::error_code ec;
    // The side files go too: a log left by a killed child could otherwise be replayed into the
    // restored copy. Errors are ignored because some of them may not exist.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(file.string() + suffix, ec);
}

// Runs the action in a child killed before change `killAt` (never, with 0);
// answers the number of changes the action made, or kNotReached.
int runInChild(const std::function<void()>& action, int killAt) {
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        int changes = 0;
        engine::Prefs::store().setBeforeWrite([&] {
            // The count starts at 1, so a killAt of 0 never matches.
            if (++changes == killAt) ::kill(::getpid(), SIGKILL);
        });
        action();
        engine::Prefs::close();
        // _exit skips the exit handlers and static destructors the child inherited from the test
        // process. The count is capped at 249 to stay apart from kNotReached.
        _exit(killAt ? kNotReached : std::min(changes, kNotReached - 1));
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return killAt;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

void expectStoredWholeOrNotAtAll(const std::function<void()>& action, const std::string& what) {
    SCOPED_TRACE(what);
    const fs::path file = engine::Prefs::store().file();
    ASSERT_FALSE(file.empty()) << "the store must be a file";
    // No connection crosses the fork: each child opens the store afresh.
    engine::Prefs::close();
    // Copied after the close, since changes of an open store could still sit in a side file.
    const fs::path saved = file.string() + ".before";
    fs::copy_file(file, saved, fs::copy_options::overwrite_existing);
    const auto restore = [&] {
        removeDatabase(file);
        fs::copy_file(saved, file);
    };
    const std::vector<std::string> before = rowsOf(file);

    const int changes = runInChild(action, 0);
    const std::vector<std::string> after = rowsOf(file);
    restore();
    ASSERT_GT(changes, 0) << "the action stored nothing";
    ASSERT_LT(changes, kNotReached - 1) << "the action ended abnormally";
    ASSERT_NE(after, before) << "the action changed nothing";
    // With 3 changes the action runs three more times, and the kill lands after 0, 1 and 2 of
    // them.
    for (int k = 1; k <= changes; ++k) {
        SCOPED_TRACE("killed before change " + std::to_string(k) + " of " + std::to_string(changes));
        EXPECT_EQ(runInChild(action, k), k) << "the child must die by the kill";
        const std::vector<std::string> left = rowsOf(file);
        restore();
        if (left != before && left != after) {
            std::string rows;
            for (const std::string& r : left) rows += "\n  " + r;
            ADD_FAILURE() << "half of it was stored:" << rows;
        }
    }
    fs::remove(saved);
}

} // namespace testing_support
