#include "platform/imgui/HeadlessGui.hpp"

#include "platform/core/Engine.hpp"
#include "platform/imgui/ImGuiLayer.hpp"

namespace engine {

namespace {
constexpr Vec2 kAway{-1e6f, -1e6f};
}

HeadlessGui::HeadlessGui(int width, int height) {
    if (!ImGuiLayer::get().attachHeadless(width, height) || !Engine::exists()) return;
    // The hooks outlive this object in the engine; the weak script ends them.
    std::weak_ptr<std::deque<Step>> weak = script_;
    // The pointer is set before anything draws, so the pass of this very
    // frame sees it whichever draw hook runs first. Between presses the
    // pointer is left to the event queue's input (a scripted run's).
    auto pressed = std::make_shared<bool>(false);
    Engine::get().addPhaseHook(FramePhase::Input, [weak, pressed] {
        auto script = weak.lock();
        if (!script) return;
        if (script->empty()) {
            if (*pressed) ImGuiLayer::get().setHeadlessPointer(kAway, false);
            *pressed = false;
            return;
        }
        ImGuiLayer::get().setHeadlessPointer(script->front().at, script->front().down);
        script->pop_front();
        *pressed = true;
    });
    // Pixels or not, the pass runs once a frame; the software back end
    // (drawn in this same phase) runs it or reuses it.
    Engine::get().addPhaseHook(FramePhase::Draw, [weak] {
        if (weak.lock()) ImGuiLayer::get().runHeadlessPass();
    });
}

HeadlessGui::~HeadlessGui() {
    script_.reset();
    if (ImGuiLayer::get().headless()) ImGuiLayer::get().detach();
}

bool HeadlessGui::ok() const { return ImGuiLayer::get().headless(); }

const gui::DrawnButton* HeadlessGui::find(const std::string& label, int occurrence) const {
    for (const gui::DrawnButton& b : buttons())
        if (b.label == label && occurrence-- == 0) return &b;
    return nullptr;
}

bool HeadlessGui::press(const std::string& label, int occurrence) {
    const gui::DrawnButton* b = find(label, occurrence);
    if (!b) return false;
    clickAt(b->rect.center());
    return true;
}

void HeadlessGui::clickAt(Vec2 point) {
    script_->push_back({point, false});
    script_->push_back({point, true});
    script_->push_back({point, false});
}

} // namespace engine
