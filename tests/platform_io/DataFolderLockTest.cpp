#include "IoTestSupport.hpp"

#include "platform/io/DataFolderLock.hpp"

namespace engine::testing_io {
namespace {

TEST(DataFolderLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    TempFolder folder;
    std::string why;
    auto first = DataFolderLock::acquire(folder.path(), why);
    ASSERT_TRUE(first) << why;
    EXPECT_FALSE(DataFolderLock::acquire(folder.path(), why));
    EXPECT_NE(why.find("another copy of the game (process " + std::to_string(::getpid()) + ")"), std::string::npos)
        << why;
    EXPECT_NE(why.find(folder.path().string()), std::string::npos) << why;
    TempFolder other;
    EXPECT_TRUE(DataFolderLock::acquire(other.path(), why)) << "another folder is another player";
    first.reset();
    EXPECT_TRUE(DataFolderLock::acquire(folder.path(), why)) << why;
}

} // namespace
} // namespace engine::testing_io
