#pragma once
// Counts the heap allocations made while a counter is alive (this test
// program replaces the global operator new to do so; main thread only).
#include <cstdint>

namespace draw_allocations {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    int64_t count() const;

private:
    int64_t start_;
};

} // namespace draw_allocations
