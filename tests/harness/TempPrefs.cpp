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
    path_ = pattern;
}

TempDataFolder::~TempDataFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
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
