#include "platform/core/SmallBlocks.hpp"

#include <atomic>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define GAME_BLOCKS_PLAIN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GAME_BLOCKS_PLAIN 1
#endif
#endif

namespace engine::blocks {
#ifndef GAME_BLOCKS_PLAIN
namespace {

constexpr std::size_t kStep = 16;
constexpr std::size_t kClasses = kLargest / kStep;
constexpr std::size_t kChunk = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// Never freed: blocks go back to their list, and the lists live as long as
// the process (a handle may outlive every scene).
struct Lists {
    FreeBlock* free[kClasses] = {};
    char* bump = nullptr;
    std::size_t left = 0;
    std::atomic_flag busy = ATOMIC_FLAG_INIT;

    void lock() {
        while (busy.test_and_set(std::memory_order_acquire)) {
        }
    }
    void unlock() { busy.clear(std::memory_order_release); }
};

// Set up before any code runs and never torn down (nothing to tear down), so
// no request pays for a first-use check.
constinit Lists g_lists;

Lists& lists() { return g_lists; }

std::size_t classOf(std::size_t bytes) { return (bytes + kStep - 1) / kStep - 1; }

} // namespace
#endif

void* take(std::size_t bytes) {
#ifndef GAME_BLOCKS_PLAIN
    if (bytes != 0 && bytes <= kLargest) {
        const std::size_t c = classOf(bytes);
        Lists& l = lists();
        l.lock();
        if (FreeBlock* b = l.free[c]) {
            l.free[c] = b->next;
            l.unlock();
            return b;
        }
        const std::size_t size = (c + 1) * kStep;
        if (l.left < size) {
            // What is left of the old chunk stays unused: at most one block.
            l.bump = static_cast<char*>(::operator new(kChunk));
            l.left = kChunk;
        }
        void* p = l.bump;
        l.bump += size;
        l.left -= size;
        l.unlock();
        return p;
    }
#endif
    return ::operator new(bytes);
}

void give(void* block, [[maybe_unused]] std::size_t bytes) noexcept {
    if (!block) return;
#ifndef GAME_BLOCKS_PLAIN
    if (bytes != 0 && bytes <= kLargest) {
        Lists& l = lists();
        auto* b = static_cast<FreeBlock*>(block);
        l.lock();
        b->next = l.free[classOf(bytes)];
        l.free[classOf(bytes)] = b;
        l.unlock();
        return;
    }
#endif
    ::operator delete(block);
}

} // namespace engine::blocks
