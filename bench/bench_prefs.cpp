// Cost of the preference calls the game makes on every coin, heart and
// setting change, on a real database file.
#include "harness/TempPrefs.hpp"
#include "platform/core/Log.hpp"
#include "platform/io/PrefsStore.hpp"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// The folder is declared before the store, so the store is destroyed first and its database is not
// open when the folder goes.
void BM_PrefsSetInt(benchmark::State& state) {
    testing_support::TempDataFolder folder;
    auto store = engine::PrefsStore::open(folder.realPath());
    int v = 0;
    // The counter is raised before each call, so the values run 1, 2, 3 and no write repeats the
    // one before it.
    for (auto _ : state) benchmark::DoNotOptimize(store->setInt("global_item_coin_count", ++v));
}
BENCHMARK(BM_PrefsSetInt);

void BM_PrefsGetInt(benchmark::State& state) {
    testing_support::TempDataFolder folder;
    auto store = engine::PrefsStore::open(folder.realPath());
    // Written once before the timed loop, so the reads find a stored value rather than the
    // fallback 0.
    store->setInt("global_item_coin_count", 3000);
    for (auto _ : state) benchmark::DoNotOptimize(store->getInt("global_item_coin_count", 0));
}
BENCHMARK(BM_PrefsGetInt);

void BM_PrefsGetString(benchmark::State& state) {
    testing_support::TempDataFolder folder;
    auto store = engine::PrefsStore::open(folder.realPath());
    // About the size of a full level record list.
    std::string levels = "[";
    // The first entry gets no comma. 100 entries of 12 characters, 99 commas and two brackets make
    // a string of 1301 characters.
    for (int i = 0; i < 100; ++i) levels += (i ? "," : "") + std::string("[3,123456,2]");
    levels += "]";
    store->setString("global_item_level_infos", levels);
    for (auto _ : state) benchmark::DoNotOptimize(store->getString("global_item_level_infos"));
}
BENCHMARK(BM_PrefsGetString);

void BM_PrefsGetMissingKey(benchmark::State& state) {
    testing_support::TempDataFolder folder;
    auto store = engine::PrefsStore::open(folder.realPath());
    // Nothing here writes this key, so the loop times the absent-key path, with 5 as the fallback.
    for (auto _ : state) benchmark::DoNotOptimize(store->getInt("never_written", 5));
}
BENCHMARK(BM_PrefsGetMissingKey);

} // namespace
