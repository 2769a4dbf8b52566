#include "platform/imgui/ImGuiLayer.hpp"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>

#include "platform/core/Component.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/imgui/GuiButtons.hpp"
#include "platform/imgui/ImmediateGui.hpp"

namespace engine {

ImGuiLayer& ImGuiLayer::get() {
    static ImGuiLayer layer;
    return layer;
}

namespace {
void makeContext() {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // The GUI keeps no settings file: the data folder is the game's alone.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::StyleColorsDark();
}
} // namespace

bool ImGuiLayer::attach(SDL_Window* window, SDL_Renderer* renderer) {
    if (mode_ == Mode::Window) return true;
    if (mode_ == Mode::Headless) detach();
    if (!window || !renderer) return false;
    makeContext();
    if (!ImGui_ImplSDL2_InitForSDLRenderer(window) || !ImGui_ImplSDLRenderer_Init(renderer)) {
        Log::error("Immediate-mode GUI could not start on this renderer");
        ImGui::DestroyContext();
        return false;
    }
    mode_ = Mode::Window;
    return true;
}

bool ImGuiLayer::attachHeadless(int width, int height) {
    if (mode_ == Mode::Window) return false;
    if (mode_ == Mode::Headless) detach();
    makeContext();
    ImGuiIO& io = ImGui::GetIO();
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    io.DisplaySize = ImVec2(float(width_), float(height_));
    // Without a renderer the font atlas is still needed for layout.
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    mode_ = Mode::Headless;
    lastPassFrame_ = -1;
    passes_ = 0;
    pointer_ = {-1e6f, -1e6f};
    pointerDown_ = false;
    startRendererBackend();
    return true;
}

void ImGuiLayer::startRendererBackend() {
    if (mode_ != Mode::Headless || !lent_ || rendererBackend_) return;
    rendererBackend_ = ImGui_ImplSDLRenderer_Init(lent_);
    if (!rendererBackend_) Log::error("Immediate-mode GUI could not draw on the software renderer");
}

void ImGuiLayer::detach() {
    if (mode_ == Mode::Window) {
        ImGui_ImplSDLRenderer_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    } else if (mode_ == Mode::Headless && rendererBackend_) {
        ImGui_ImplSDLRenderer_Shutdown();
    }
    if (mode_ != Mode::Off) ImGui::DestroyContext();
    rendererBackend_ = false;
    mode_ = Mode::Off;
    gui::noPass();
}

void ImGuiLayer::lendRenderer(SDL_Renderer* renderer) {
    if (lent_ == renderer) return;
    if (lent_) takeBackRenderer(lent_);
    lent_ = renderer;
    startRendererBackend();
}

void ImGuiLayer::takeBackRenderer(SDL_Renderer* renderer) {
    if (!renderer || renderer != lent_) return;
    if (rendererBackend_) ImGui_ImplSDLRenderer_Shutdown();
    rendererBackend_ = false;
    lent_ = nullptr;
}

bool ImGuiLayer::processEvent(const SDL_Event& event) {
    if (mode_ != Mode::Window) return false;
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

void ImGuiLayer::drawComponents() {
    gui::beginPass();
    // Refs: a GUI callback may destroy objects (they go at the end of the frame).
    std::vector<Ref<Component>> list;
    for (IImmediateGui* g : guiComponents()) list.emplace_back(dynamic_cast<Component*>(g));
    for (auto& ref : list)
        if (Component* c = ref.get(); c && c->isActiveAndEnabled()) dynamic_cast<IImmediateGui*>(c)->onImmediateGui();
    gui::endPass();
    ImGui::Render();
}

void ImGuiLayer::setHeadlessPointer(Vec2 position, bool down) {
    pointer_ = position;
    pointerDown_ = down;
}

void ImGuiLayer::runHeadlessPass() {
    if (mode_ != Mode::Headless) return;
    const long long frame = Time::frameCount();
    if (frame == lastPassFrame_) return;
    lastPassFrame_ = frame;
    if (guiComponents().empty()) {
        gui::noPass();
        return;
    }
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(width_), float(height_));
    io.DeltaTime = std::max(Time::unscaledDeltaTime(), 1.0f / 1000.0f);
    io.MousePos = ImVec2(pointer_.x, pointer_.y);
    io.MouseDown[0] = pointerDown_;
    if (rendererBackend_) ImGui_ImplSDLRenderer_NewFrame();
    ImGui::NewFrame();
    drawComponents();
    ++passes_;
}

void ImGuiLayer::renderFrame() {
    if (mode_ == Mode::Headless) {
        runHeadlessPass();
        if (!rendererBackend_ || guiComponents().empty()) return;
        ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
        SDL_RenderFlush(lent_);
        return;
    }
    if (mode_ != Mode::Window) return;
    // Nothing to show: no GUI frame at all (it costs as much as the scene's draw).
    if (guiComponents().empty()) return;
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    drawComponents();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

} // namespace engine
