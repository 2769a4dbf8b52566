#pragma once
// Memory for the engine's many small, short-lived pieces: scene objects,
// components and the life tokens their handles share. A scene of a few
// thousand objects is built in one frame and freed in another; the general
// allocator spends far more on each of those blocks (and on tidying its bins
// after a burst of frees) than a free list per size does.
//
// Blocks of up to kLargest bytes come from the lists; larger ones, and every
// block in a build with AddressSanitizer (which must see each one come and
// go), from the general allocator. Safe from any thread: the last handle to a
// token may go on a worker.
#include <cstddef>
#include <vector>

namespace engine::blocks {

inline constexpr std::size_t kLargest = 1024;

void* take(std::size_t bytes);
// `bytes` as given to take().
void give(void* block, std::size_t bytes) noexcept;

// An allocator for std::allocate_shared over the same lists.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const { return true; }
};

// A list over the same lists: every object's components and children, which
// a scene build grows one entry at a time for thousands of objects.
template <class T>
using Vector = std::vector<T, Allocator<T>>;

} // namespace engine::blocks
