#pragma once
// A copy of the shipped content folder's parts that the game reads from for
// as long as the object lives (CANDY_GROVE_CONTENT names it), so a test may
// edit or break its files:
//   testing_support::ContentCopy content(folder.path() / "content");
//   std::ofstream(content.path() / "settings" / "map.json") << "{";
#include <filesystem>
#include <string>

namespace testing_support {

class ContentCopy {
public:
    explicit ContentCopy(std::filesystem::path copy);
    ~ContentCopy();
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    const std::filesystem::path& path() const { return copy_; }

private:
    std::filesystem::path copy_;
    std::string previous_;
};

} // namespace testing_support
