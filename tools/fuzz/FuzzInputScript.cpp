// Input scripts: --script FILE.
#include "FuzzSupport.hpp"
#include "app/InputScript.hpp"

namespace {
struct NoSink : app::InputSink {
    void pointer(app::ScriptEvent::Kind, engine::Vec2, int) override {}
    void key(engine::Key, bool) override {}
    void touch(app::ScriptEvent::Kind, int, engine::Vec2) override {}
    void wheel(int) override {}
    void text(const std::string&) override {}
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    std::string error;
    auto script = app::InputScript::parse(fuzz::text(data, size), &error);
    if (!script) {
        // A refusal must name its reason; the abort is what the fuzzer counts as a failure.
        if (error.empty()) std::abort();
        return 0;
    }
    NoSink sink;
    // Ten half-second steps from 0 to 4.5 at most, so late events cannot stretch the run; a false
    // from deliver ends it sooner.
    for (double t = 0; t < 5 && script->deliver(t, sink); t += 0.5) {
    }
    return 0;
}
