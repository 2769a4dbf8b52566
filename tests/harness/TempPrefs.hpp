#pragma once
// A fresh data folder and preferences store for one test:
//   testing_support::TempDataFolder folder;
//   testing_support::TempPrefs prefs(folder.path());
//   ... prefs.restart();   // the store read back from disk, as by a new run
// The store is a real SQLite file in the folder, so what a test writes
// survives restart() exactly as it would survive the end of the program.
#include <filesystem>

namespace testing_support {

// A new empty folder under the system temp folder, reached through a link
// as many players' data folders are; removed with the object.
class TempDataFolder {
public:
    TempDataFolder();
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;
    // The link to the folder.
    const std::filesystem::path& path() const { return path_; }
    // The folder itself.
    const std::filesystem::path& realPath() const { return real_; }

private:
    std::filesystem::path real_, path_;
};

// Makes `folder` the data folder and opens its store; closes both at the end.
class TempPrefs {
public:
    explicit TempPrefs(const std::filesystem::path& folder);
    ~TempPrefs();
    TempPrefs(const TempPrefs&) = delete;
    TempPrefs& operator=(const TempPrefs&) = delete;

    // Closes the store and opens it again from its file.
    void restart();

private:
    std::filesystem::path folder_;
};

} // namespace testing_support
