#include "AllocationCounter.hpp"

#include <cstdlib>
#include <new>

namespace {
int64_t g_allocations = 0;
int g_counting = 0;

void* allocate(std::size_t size) {
    if (g_counting > 0) ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace draw_allocations {

AllocationCounter::AllocationCounter() : start_(g_allocations) { ++g_counting; }
AllocationCounter::~AllocationCounter() { --g_counting; }
int64_t AllocationCounter::count() const { return g_allocations - start_; }

} // namespace draw_allocations
