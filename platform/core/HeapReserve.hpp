#pragma once
// Memory the system hands out afresh costs a page fault where it is first
// written, and on a virtual machine that is a few microseconds a page: far
// more than writing the page. A frame that makes a picture, opens a font or
// reads a file into memory the heap has just grown by pays for every page of
// it, on top of what it counts. The reserve keeps the top of the heap written
// ahead of use:
//   - what is freed stays in the heap (its top is never handed back to the
//     system), and large blocks come from the heap too, not from maps of
//     their own that the system hands out fresh each time;
//   - a frame that cost little grows the heap ahead, before its free top
//     holds less than half the reserve, and writes what it grew by a few
//     pages at a time while it still costs little (touchAhead);
//   - a scene's load writes all of it, with a whole reserve free (topUp),
//     and its first frames write what they grew the heap by;
//   - a busy frame that uses up the free top all the same grows the heap by
//     half the reserve at least, which the next quiet frames write.
// The memory held this way is at most about one and a half reserves over
// what the heap holds in use. Without start() every call does nothing.
#include <cstddef>

namespace engine {

class HeapReserve {
public:
    // Keeps `bytes` written ahead from now on (the first call's size is
    // kept); where the heap is not the system's own (under a sanitizer or a
    // profiler) it keeps none.
    static void start(size_t bytes);
    // Whether a reserve is kept.
    static bool started();
    // Writes ahead at most `most` bytes of the heap's top that nothing wrote
    // yet; the bytes written.
    static size_t touchAhead(size_t most);
    // Around each frame: at its end, a slice is written ahead if the frame
    // (on this thread's CPU clock) cost little.
    static void frameBegins();
    static void frameEnds();
    // A scene was built: the reserve is topped up now, and what its first
    // frames (which make its pictures and texts) grow the heap by is written
    // at their end.
    static void sceneLoaded();
    // Writes the whole of the heap's unwritten top and grows the heap first
    // if its free top holds less than the reserve.
    static void topUp();
    // The bytes of the heap's top that nothing wrote yet (as far as the reserve knows).
    static size_t unwritten();
    // Whether a block of `bytes` can be taken now without a page first
    // written in this frame. When not, one step towards it is taken (the
    // heap grown to hold it, or a slice of its top written) and a later frame
    // asks again: a large picture made ahead waits a few frames instead of
    // paying all its faults in one.
    static bool readyFor(size_t bytes);

    // A frame that cost less than this writes ahead, a step at a time, until
    // it has cost this much or written a slice.
    static constexpr double kQuietFrameMs = 0.6;
    static constexpr size_t kStepBytes = 32 << 10;
    static constexpr size_t kSliceBytes = 256 << 10;
    static constexpr int kLoadFrames = 2;
    // One quiet frame of this many looks at how much the heap's free top holds.
    static constexpr unsigned kLookEvery = 32;
};

} // namespace engine
