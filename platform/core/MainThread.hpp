#pragma once
// Work handed to the main thread from any thread.
//
// post() may be called from any thread; the engine runs everything posted, in
// posting order, at the start of each frame (the input phase), on the main
// thread. Tests without an engine can call drain() themselves.
#include <functional>

namespace engine {

class MainThread {
public:
    static void post(std::function<void()> work);
    // Runs what is queued now; work posted while draining waits for the next drain.
    // Returns how many items ran.
    static int drain();
    static size_t pending();
    // Drops everything queued (test reset).
    static void clear();
};

} // namespace engine
