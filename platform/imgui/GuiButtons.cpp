/*
 * Draws ImGui buttons and lists them so that a caller can find one by its label. Each button goes
 * into the running pass's list, and endPass() publishes that list whole, so readers never see a
 * half-drawn pass. beginPass() and endPass() must come in pairs around the button calls, within an
 * ImGui frame.
 */
#include "platform/imgui/GuiButtons.hpp"

#include <imgui.h>

namespace engine::gui {
namespace {

struct PassButtons {
    std::vector<DrawnButton> current;
    std::vector<DrawnButton> last;
};

PassButtons& state() {
    static PassButtons s;
    return s;
}

bool record(const std::string& label, bool pressed) {
    // Reads the rectangle of the item submitted last, so it must run straight after the button,
    // before another widget.
    const ImVec2 lo = ImGui::GetItemRectMin(), hi = ImGui::GetItemRectMax();
    state().current.push_back({label, Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}});
    return pressed;
}

// Two buttons may share a label: the how-many-th of its label keeps their ids
// apart, and stays the same while other buttons come and go.
int sameLabelsSoFar(const std::string& label) {
    int n = 0;
    for (const DrawnButton& b : state().current) n += b.label == label;
    return n;
}

} // namespace

bool button(const Rect& rect, const std::string& label) {
    if (!ImGui::GetCurrentContext()) return false;
    // Counted before record() adds this button: the first "OK" gets id 0, the second 1.
    ImGui::PushID(sameLabelsSoFar(label));
    ImGui::SetCursorScreenPos(ImVec2(rect.x, rect.y));
    const bool pressed = ImGui::Button(label.c_str(), ImVec2(rect.w, rect.h));
    ImGui::PopID();
    return record(label, pressed);
}

bool button(const std::string& label) {
    if (!ImGui::GetCurrentContext()) return false;
    ImGui::PushID(sameLabelsSoFar(label));
    const bool pressed = ImGui::Button(label.c_str());
    ImGui::PopID();
    return record(label, pressed);
}

const std::vector<DrawnButton>& drawnButtons() { return state().last; }

void beginPass() {
    state().current.clear();
    const ImGuiViewport* screen = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(screen->Pos);
    ImGui::SetNextWindowSize(screen->Size);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::Begin("##screen", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                     ImGuiWindowFlags_NoFocusOnAppearing);
}

void endPass() {
    ImGui::End();
    ImGui::PopStyleVar(2);
    // The swap hands the pass over and reuses the older buffer; pointers into the earlier list end
    // here.
    state().last.swap(state().current);
    state().current.clear();
}

void noPass() {
    state().current.clear();
    state().last.clear();
}

} // namespace engine::gui
