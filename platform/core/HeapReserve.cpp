#include "platform/core/HeapReserve.hpp"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <ctime>

namespace engine {

namespace {

size_t reserveBytes = 0;
// The heap's top is written up to here (what lies below is taken as written).
uintptr_t writtenTo = 0;
// Keeps the compiler from dropping a block taken and given back at once.
void* volatile grown = nullptr;

uintptr_t heapEnd() { return reinterpret_cast<uintptr_t>(sbrk(0)); }

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
double frameBegan = 0;
// Frames still to end with the reserve topped up (a scene's first ones).
int topUpsDue = 0;
unsigned quietFrames = 0;

size_t pageSize() {
    static const size_t page = size_t(std::max(4096L, sysconf(_SC_PAGESIZE)));
    return page;
}

// The heap's free top: what it hands out before it grows.
size_t freeTop() { return mallinfo2().keepcost; }

// A block of the reserve's size taken from a top that holds less grows the
// heap (by the reserve's pad besides); given back, it stays as the top.
void grow(size_t bytes) {
    grown = malloc(bytes);
    free(grown);
    grown = nullptr;
}

// Each page of [from, to) written, its contents as they were.
void writePages(uintptr_t from, uintptr_t to) {
    const size_t page = pageSize();
    from &= ~(page - 1);
    if (from >= to) return;
#ifdef MADV_POPULATE_WRITE
    if (madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE) == 0) return;
#endif
    // An older system: a write of nothing to each page (atomic: a block in
    // use by another thread may lie there).
    for (uintptr_t a = from; a < to; a += page) __atomic_fetch_or(reinterpret_cast<unsigned char*>(a), 0, __ATOMIC_RELAXED);
}

} // namespace

void HeapReserve::start(size_t bytes) {
    if (reserveBytes > 0 || bytes == 0) return;
    reserveBytes = bytes;
    // The heap keeps its free top, serves large blocks itself, and grows by half the reserve at least.
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TOP_PAD, int(std::min<size_t>(bytes / 2, INT_MAX)));
    writtenTo = heapEnd();
    topUp();
    // A heap that is not the system's own (a sanitizer's or a profiler's) keeps no reserve.
    if (freeTop() < reserveBytes) reserveBytes = 0;
}

bool HeapReserve::started() { return reserveBytes > 0; }

size_t HeapReserve::unwritten() {
    if (!started()) return 0;
    const uintptr_t end = heapEnd();
    // A heap handed back below what was written grows again unwritten.
    writtenTo = std::min(writtenTo, end);
    return end - writtenTo;
}

void HeapReserve::frameBegins() {
    if (started()) frameBegan = threadCpuMs();
}

void HeapReserve::frameEnds() {
    if (!started()) return;
    // What a scene's first frames grew the heap by is written at once; how
    // much its free top holds is not looked at again (the load did, and the
    // heap takes a while to count its free blocks).
    if (topUpsDue > 0) {
        --topUpsDue;
        touchAhead(SIZE_MAX);
        return;
    }
    if (threadCpuMs() - frameBegan >= kQuietFrameMs) return;
    // Before the free top runs low, not once a busy frame has used it up
    // (looked at in one quiet frame of a few: the heap counts every free block to tell).
    if (unwritten() == 0 && ++quietFrames % kLookEvery == 0 && freeTop() < reserveBytes / 2) grow(reserveBytes);
    // A page costs more to write on a loaded machine: a few at a time, while the frame stays quiet.
    for (size_t written = 0; written < kSliceBytes && threadCpuMs() - frameBegan < kQuietFrameMs;) {
        const size_t step = touchAhead(kStepBytes);
        if (step == 0) break;
        written += step;
    }
}

void HeapReserve::sceneLoaded() {
    if (!started()) return;
    topUp();
    topUpsDue = kLoadFrames;
}

bool HeapReserve::readyFor(size_t bytes) {
    if (!started()) return true;
    if (touchAhead(kSliceBytes) > 0) return false;
    if (freeTop() >= bytes) return true;
    grow(bytes);
    // Served from a free block within the heap, which is written already,
    // or from a map of its own: nothing to wait for.
    return unwritten() == 0;
}

size_t HeapReserve::touchAhead(size_t most) {
    const size_t left = std::min(unwritten(), most);
    if (left == 0) return 0;
    writePages(writtenTo, writtenTo + left);
    writtenTo += left;
    return left;
}

void HeapReserve::topUp() {
    if (!started()) return;
    if (freeTop() < reserveBytes) grow(reserveBytes);
    touchAhead(SIZE_MAX);
}

} // namespace engine
