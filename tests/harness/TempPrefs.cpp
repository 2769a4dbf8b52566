#include "harness/TempPrefs.hpp"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/io/AppPaths.hpp"
#include "platform/io/Prefs.hpp"

namespace testing_support {

TempDataFolder::TempDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "candy-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    real_ = pattern;
    // Players' data folders are often reached through a link (a linked home);
    // every test's folder is, so nothing of the game assumes otherwise.
    path_ = real_.string() + ".link";
    std::filesystem::create_directory_symlink(real_, path_);
}

TempDataFolder::~TempDataFolder() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
    std::filesystem::remove_all(real_, ignored);
}

TempPrefs::TempPrefs(const std::filesystem::path& folder) : folder_(folder) {
    engine::AppPaths::setDataDir(folder_);
    engine::Prefs::useStore(engine::PrefsStore::open(folder_));
}

TempPrefs::~TempPrefs() {
    engine::Prefs::close();
    engine::AppPaths::clearDataDir();
}

void TempPrefs::restart() {
    engine::Prefs::close();
    engine::Prefs::useStore(engine::PrefsStore::open(folder_));
}

} // namespace testing_support
