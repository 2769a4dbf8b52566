/*
 * Replaces the global operator new and delete so that heap allocations can be counted. The four
 * forms of new below end in allocate(), which raises a running total while a counter is alive, and
 * a counter reports how far that total has moved since its construction.
 */
#include "AllocationCounter.hpp"

#include <cstdlib>
#include <new>

namespace {
int64_t g_allocations = 0;
// A depth, not a flag, so ending an inner counter leaves an outer one counting.
int g_counting = 0;

void* allocate(std::size_t size) {
    if (g_counting > 0) ++g_allocations;
    // malloc(0) may return null, which would look like a failure.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
} // namespace

// Every form that pairs with the plain delete is replaced, so that what one
// side allocates the other frees (the sanitizers check the pairing).
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // An exception leaving this noexcept function would end the program.
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace draw_allocations {

AllocationCounter::AllocationCounter() : start_(g_allocations) { ++g_counting; }
AllocationCounter::~AllocationCounter() { --g_counting; }
int64_t AllocationCounter::count() const { return g_allocations - start_; }

} // namespace draw_allocations
