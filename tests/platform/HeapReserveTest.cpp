// The heap reserve: memory handed out after a top-up, or after the heap grew
// and quiet frames or a scene load followed, is written already (taking it
// costs no page faults), and writing ahead leaves the blocks in use as they were.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "harness/Harness.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/HeapReserve.hpp"

using engine::HeapReserve;

namespace {

constexpr size_t kReserve = 4 << 20;
constexpr size_t kPage = 4096;

long threadFaults() {
    rusage use{};
    getrusage(RUSAGE_THREAD, &use);
    return use.ru_minflt + use.ru_majflt;
}

// The page faults that taking a block of `bytes` from the heap and writing all of it costs.
long faultsOfNewBlock(size_t bytes) {
    const long before = threadFaults();
    auto block = std::make_unique<uint8_t[]>(bytes);
    std::memset(block.get(), 0x5a, bytes);
    const long faults = threadFaults() - before;
    EXPECT_EQ(block[bytes - 1], 0x5a);
    return faults;
}

class HeapReserveTest : public ::testing::Test {
protected:
    void SetUp() override {
        HeapReserve::start(kReserve);
        if (!HeapReserve::started()) GTEST_SKIP() << "the heap here is not the system's own";
    }
};

TEST_F(HeapReserveTest, MemoryFreshFromTheSystemFaultsWhereTheReserveDoesNot) {
    constexpr size_t bytes = kReserve / 2;
    // The measure itself: fresh pages of the same size fault, most of them.
    void* fresh = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(fresh, MAP_FAILED);
    const long before = threadFaults();
    std::memset(fresh, 1, bytes);
    EXPECT_GT(threadFaults() - before, long(bytes / kPage / 2));
    munmap(fresh, bytes);

    HeapReserve::topUp();
    EXPECT_EQ(HeapReserve::unwritten(), 0u);
    EXPECT_LT(faultsOfNewBlock(bytes), long(bytes / kPage / 16));
}

// The heap grown past what was written (blocks kept, each filled with its
// own byte), then what follows; after it, a new block costs no faults and the
// kept ones hold what they held.
TEST_F(HeapReserveTest, GrownHeapIsWrittenAheadKeepingWhatItHolds) {
    struct Case {
        const char* what;
        std::function<void(testing_support::Harness&)> then;
    };
    const Case cases[] = {
        {"quiet frames", [](testing_support::Harness& h) { h.step(60); }},
        {"a scene load", [](testing_support::Harness& h) { EXPECT_TRUE(h.engine().loadSceneNow("Empty")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::Harness h;
        h.engine().registerScene("Empty", 0, [] {});
        HeapReserve::topUp();
        constexpr size_t blockBytes = 256 << 10;
        std::vector<std::unique_ptr<uint8_t[]>> kept;
        while (HeapReserve::unwritten() == 0 && kept.size() < 64) {
            kept.push_back(std::make_unique<uint8_t[]>(blockBytes));
            std::memset(kept.back().get(), int(kept.size()), blockBytes);
        }
        ASSERT_GT(HeapReserve::unwritten(), 0u) << "the heap did not grow";

        c.then(h);

        EXPECT_EQ(HeapReserve::unwritten(), 0u);
        for (size_t i = 0; i < kept.size(); ++i)
            for (size_t at : {size_t(0), blockBytes / 2, blockBytes - 1}) ASSERT_EQ(kept[i][at], uint8_t(i + 1)) << "block " << i;
        constexpr size_t bytes = kReserve / 4;
        EXPECT_LT(faultsOfNewBlock(bytes), long(bytes / kPage / 16));
    }
}

// A block larger than the heap's free top: asked for ahead, it is made room
// for over a few calls (each a bounded step), and taken then it costs no faults.
TEST_F(HeapReserveTest, ABlockAskedForAheadIsTakenWithoutFaults) {
    HeapReserve::topUp();
    EXPECT_TRUE(HeapReserve::readyFor(kReserve / 4)) << "the written free top holds it";
    constexpr size_t bytes = 3 * kReserve;
    int calls = 1;
    const long before = threadFaults();
    bool ready = HeapReserve::readyFor(bytes);
    EXPECT_FALSE(ready) << "the free top holds less than three reserves";
    long worstStep = threadFaults() - before;
    constexpr int kMostCalls = int(bytes / HeapReserve::kSliceBytes) + 8;
    while (!ready && calls < kMostCalls) {
        const long at = threadFaults();
        ready = HeapReserve::readyFor(bytes);
        worstStep = std::max(worstStep, threadFaults() - at);
        ++calls;
    }
    ASSERT_TRUE(ready) << "after " << calls << " calls";
    EXPECT_LE(worstStep, long(HeapReserve::kSliceBytes / kPage) + 8) << "a step writes a slice at most";
    EXPECT_LT(faultsOfNewBlock(bytes), long(bytes / kPage / 16));
}

} // namespace
