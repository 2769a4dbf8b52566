// Cost of the preference calls the game makes on every coin, heart and
// setting change, on a real database file.
#include "platform/core/Log.hpp"
#include "platform/io/PrefsStore.hpp"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {
namespace fs = std::filesystem;

class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "candy-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void BM_PrefsSetInt(benchmark::State& state) {
    BenchFolder folder;
    auto store = engine::PrefsStore::open(folder.path());
    int v = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store->setInt("global_item_coin_count", ++v));
}
BENCHMARK(BM_PrefsSetInt);

void BM_PrefsGetInt(benchmark::State& state) {
    BenchFolder folder;
    auto store = engine::PrefsStore::open(folder.path());
    store->setInt("global_item_coin_count", 3000);
    for (auto _ : state) benchmark::DoNotOptimize(store->getInt("global_item_coin_count", 0));
}
BENCHMARK(BM_PrefsGetInt);

void BM_PrefsGetString(benchmark::State& state) {
    BenchFolder folder;
    auto store = engine::PrefsStore::open(folder.path());
    // About the size of a full level record list.
    std::string levels = "[";
    for (int i = 0; i < 100; ++i) levels += (i ? "," : "") + std::string("[3,123456,2]");
    levels += "]";
    store->setString("global_item_level_infos", levels);
    for (auto _ : state) benchmark::DoNotOptimize(store->getString("global_item_level_infos"));
}
BENCHMARK(BM_PrefsGetString);

void BM_PrefsGetMissingKey(benchmark::State& state) {
    BenchFolder folder;
    auto store = engine::PrefsStore::open(folder.path());
    for (auto _ : state) benchmark::DoNotOptimize(store->getInt("never_written", 5));
}
BENCHMARK(BM_PrefsGetMissingKey);

} // namespace
