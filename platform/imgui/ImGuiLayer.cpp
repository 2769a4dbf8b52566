#include "platform/imgui/ImGuiLayer.hpp"

#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include "platform/core/Component.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/imgui/ImmediateGui.hpp"

namespace engine {

ImGuiLayer& ImGuiLayer::get() {
    static ImGuiLayer layer;
    return layer;
}

bool ImGuiLayer::attach(SDL_Window* window, SDL_Renderer* renderer) {
    if (attached_) return true;
    if (!window || !renderer) return false;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // The GUI keeps no settings file: the data folder is the game's alone.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForSDLRenderer(window) || !ImGui_ImplSDLRenderer_Init(renderer)) {
        Log::error("Immediate-mode GUI could not start on this renderer");
        ImGui::DestroyContext();
        return false;
    }
    attached_ = true;
    return true;
}

void ImGuiLayer::detach() {
    if (!attached_) return;
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    attached_ = false;
}

bool ImGuiLayer::processEvent(const SDL_Event& event) {
    if (!attached_) return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    return io.WantCaptureKeyboard || io.WantCaptureMouse;
}

std::vector<IImmediateGui*> ImGuiLayer::guiComponents() {
    std::vector<IImmediateGui*> out;
    if (!Engine::exists()) return out;
    for (IImmediateGui* g : IImmediateGui::all())
        if (auto* c = dynamic_cast<Component*>(g); c && !c->isDestroyed() && c->isActiveAndEnabled()) out.push_back(g);
    return out;
}

void ImGuiLayer::renderFrame() {
    if (!attached_) return;
    // Nothing to show: no GUI frame at all (it costs as much as the scene's draw).
    if (guiComponents().empty()) return;
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    // Refs: a GUI callback may destroy objects (they go at the end of the frame).
    std::vector<Ref<Component>> list;
    for (IImmediateGui* g : guiComponents()) list.emplace_back(dynamic_cast<Component*>(g));
    for (auto& ref : list)
        if (Component* c = ref.get(); c && c->isActiveAndEnabled()) dynamic_cast<IImmediateGui*>(c)->onImmediateGui();
    ImGui::Render();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

} // namespace engine
