#pragma once
// Every test fails at the log line that says a placeholder stands in for a
// sprite: a magenta square on screen is a fault wherever it shows. A test of
// the sprite library itself, which asks for a missing sprite on purpose,
// holds a PlaceholdersExpected while it does.
namespace testing_support {

class PlaceholdersExpected {
public:
    PlaceholdersExpected() { ++depth_; }
    ~PlaceholdersExpected() { --depth_; }
    PlaceholdersExpected(const PlaceholdersExpected&) = delete;
    PlaceholdersExpected& operator=(const PlaceholdersExpected&) = delete;

    static bool active() { return depth_ > 0; }

private:
    static inline int depth_ = 0;
};

} // namespace testing_support
