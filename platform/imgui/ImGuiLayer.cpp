/*
 * Runs the ImGui context in one of two modes: on a real window, or headless, with pixels only when
 * a renderer has been lent. processEvent() and setHeadlessPointer() gather the pointer and buttons
 * in this object; applyPointer() copies them into ImGui just before NewFrame, and drawComponents()
 * then calls the active GUI components. Between calls the context exists only while mode_ is not
 * Off, so code that touches ImGui checks mode_ first.
 */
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
int mouseButton(Uint8 b) {
    switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

void setModifiers(ImGuiIO& io, Uint16 mod) {
    io.KeyShift = (mod & KMOD_SHIFT) != 0;
    io.KeyCtrl = (mod & KMOD_CTRL) != 0;
    io.KeyAlt = (mod & KMOD_ALT) != 0;
    io.KeySuper = (mod & KMOD_GUI) != 0;
}

int sceneNow() { return Engine::exists() ? Engine::get().activeScene().id : 0; }

// The keys ImGui's widgets read, by scan code (as the window back end maps them).
void mapKeys(ImGuiIO& io) {
    const std::pair<ImGuiKey_, SDL_Scancode> keys[] = {
        {ImGuiKey_Tab, SDL_SCANCODE_TAB}, {ImGuiKey_LeftArrow, SDL_SCANCODE_LEFT}, {ImGuiKey_RightArrow, SDL_SCANCODE_RIGHT},
        {ImGuiKey_UpArrow, SDL_SCANCODE_UP}, {ImGuiKey_DownArrow, SDL_SCANCODE_DOWN}, {ImGuiKey_PageUp, SDL_SCANCODE_PAGEUP},
        {ImGuiKey_PageDown, SDL_SCANCODE_PAGEDOWN}, {ImGuiKey_Home, SDL_SCANCODE_HOME}, {ImGuiKey_End, SDL_SCANCODE_END},
        {ImGuiKey_Insert, SDL_SCANCODE_INSERT}, {ImGuiKey_Delete, SDL_SCANCODE_DELETE}, {ImGuiKey_Backspace, SDL_SCANCODE_BACKSPACE},
        {ImGuiKey_Space, SDL_SCANCODE_SPACE}, {ImGuiKey_Enter, SDL_SCANCODE_RETURN}, {ImGuiKey_Escape, SDL_SCANCODE_ESCAPE},
        {ImGuiKey_KeyPadEnter, SDL_SCANCODE_KP_ENTER}, {ImGuiKey_A, SDL_SCANCODE_A}, {ImGuiKey_C, SDL_SCANCODE_C},
        {ImGuiKey_V, SDL_SCANCODE_V}, {ImGuiKey_X, SDL_SCANCODE_X}, {ImGuiKey_Y, SDL_SCANCODE_Y}, {ImGuiKey_Z, SDL_SCANCODE_Z}};
    // KeyMap holds each ImGui key's index into KeysDown; the headless branch of processEvent()
    // fills KeysDown by scan code, so the two must agree.
    for (const auto& [key, code] : keys) io.KeyMap[key] = code;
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
    forgetPointer();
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
    mapKeys(io);
    // Frame counts start at 0, so -1 lets the new context run a pass even in a frame in which the
    // old one already did.
    lastPassFrame_ = -1;
    forgetPointer();
    // Comes after mode_ is set, since the function returns at once in another mode. A renderer
    // lent before the GUI started is picked up here; one lent later, by lendRenderer().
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
        // Back ends go before the context, since they keep their state in it; the renderer's goes
        // before SDL's, the reverse of the start.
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
    // The back end is tied to the old renderer, so it is shut down before lent_ changes. Passing
    // null just gives the old one back.
    if (lent_) takeBackRenderer(lent_);
    lent_ = renderer;
    startRendererBackend();
}

void ImGuiLayer::takeBackRenderer(SDL_Renderer* renderer) {
    // A renderer other than the lent one is ignored: if B has replaced A, a late call for A leaves
    // B in use.
    if (!renderer || renderer != lent_) return;
    if (rendererBackend_) ImGui_ImplSDLRenderer_Shutdown();
    rendererBackend_ = false;
    lent_ = nullptr;
}


bool ImGuiLayer::processEvent(const SDL_Event& event) {
    if (mode_ == Mode::Off) return false;
    ImGuiIO& io = ImGui::GetIO();
    // The pointer is taken from the events alone, not from SDL's idea of where
    // the mouse is: input pushed into the queue (scripts) then counts as a
    // person's, and a press and release within one frame still reads as held
    // for that frame.
    switch (event.type) {
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        pointer_ = {float(event.motion.x), float(event.motion.y)};
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int b = mouseButton(event.button.button);
        if (b < 0 || event.button.which == SDL_TOUCH_MOUSEID) break;
        pointer_ = {float(event.button.x), float(event.button.y)};
        buttonHeld_[b] = event.type == SDL_MOUSEBUTTONDOWN;
        if (buttonHeld_[b]) {
            buttonPressed_[b] = true;
            pressScene_[b] = sceneNow();
        }
        break;
    }
    case SDL_WINDOWEVENT:
        // Leaving the window puts the pointer far outside so that nothing stays hovered, but not
        // during a drag, which goes on past the edge.
        if (event.window.event == SDL_WINDOWEVENT_LEAVE && !buttonHeld_[0] && !buttonHeld_[1] && !buttonHeld_[2]) pointer_ = {-1e6f, -1e6f};
        break;
    default: break;
    }
    if (mode_ == Mode::Window) {
        ImGui_ImplSDL2_ProcessEvent(&event);
        // The event's own modifiers, not the keyboard's state (which a pushed event does not change).
        if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) setModifiers(io, event.key.keysym.mod);
    } else {
        switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.keysym.scancode >= 0 && event.key.keysym.scancode < int(IM_ARRAYSIZE(io.KeysDown)))
                io.KeysDown[event.key.keysym.scancode] = event.type == SDL_KEYDOWN;
            setModifiers(io, event.key.keysym.mod);
            break;
        case SDL_TEXTINPUT: io.AddInputCharactersUTF8(event.text.text); break;
        case SDL_MOUSEWHEEL:
            // Only the sign counts: a wheel event of 3 scrolls by 1, like one of 1.
            if (event.wheel.x != 0) io.MouseWheelH += event.wheel.x > 0 ? 1.f : -1.f;
            if (event.wheel.y != 0) io.MouseWheel += event.wheel.y > 0 ? 1.f : -1.f;
            break;
        default: break;
        }
    }
    // ImGui works these flags out in NewFrame, so the answer comes from the last pass, not from
    // this event.
    return io.WantCaptureKeyboard || io.WantCaptureMouse;
}

void ImGuiLayer::applyPointer() {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2(pointer_.x, pointer_.y);
    // A press belongs to the scene it was made in: one made in another (the
    // click that left a level, whose release brought this scene up) is not
    // this scene's, down or held, until the button comes up.
    const int scene = sceneNow();
    for (int b = 0; b < 3; ++b) {
        io.MouseDown[b] = (buttonHeld_[b] || buttonPressed_[b]) && pressScene_[b] == scene;
        // Cleared once used: a press and release between two passes is down in the first and up in
        // the next.
        buttonPressed_[b] = false;
    }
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
    // The list is fixed before the first callback, so callbacks may add or remove components
    // without upsetting the loop. Each is asked again, since an earlier one may have switched it
    // off.
    for (auto& ref : list)
        if (Component* c = ref.get(); c && c->isActiveAndEnabled()) dynamic_cast<IImmediateGui*>(c)->onImmediateGui();
    gui::endPass();
    // Only prepares the draw data; the pixels come from renderFrame(). It also closes the ImGui
    // frame, so it is needed without a renderer too.
    ImGui::Render();
}

void ImGuiLayer::setHeadlessPointer(Vec2 position, bool down) {
    pointer_ = position;
    // The scene is noted only as the button goes down; one held across a scene change stays with
    // the old scene.
    if (down && !buttonHeld_[0]) {
        buttonPressed_[0] = true;
        pressScene_[0] = sceneNow();
    }
    buttonHeld_[0] = down;
}

void ImGuiLayer::forgetPointer() {
    pointer_ = {-1e6f, -1e6f};
    for (int b = 0; b < 3; ++b) buttonHeld_[b] = buttonPressed_[b] = false;
}

void ImGuiLayer::runHeadlessPass() {
    if (mode_ != Mode::Headless) return;
    const long long frame = Time::frameCount();
    // renderFrame() and a direct call may both come here in one frame; the first runs the pass and
    // the other reuses its draw data.
    if (frame == lastPassFrame_) return;
    lastPassFrame_ = frame;
    if (guiComponents().empty()) {
        gui::noPass();
        return;
    }
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(width_), float(height_));
    // ImGui needs a time step above 0; a frame of 0 seconds counts as 0.001.
    io.DeltaTime = std::max(Time::unscaledDeltaTime(), 1.0f / 1000.0f);
    applyPointer();
    if (rendererBackend_) ImGui_ImplSDLRenderer_NewFrame();
    ImGui::NewFrame();
    drawComponents();
}

void ImGuiLayer::renderFrame() {
    if (mode_ == Mode::Headless) {
        runHeadlessPass();
        // Without GUI components no pass was drawn, and the draw data could be an older frame's.
        if (!rendererBackend_ || guiComponents().empty()) return;
        ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
        // SDL may hold draw commands back in a batch; flushing gets them into the target before
        // its pixels are read.
        SDL_RenderFlush(lent_);
        return;
    }
    if (mode_ != Mode::Window) return;
    // Nothing to show: no GUI frame at all (it costs as much as the scene's draw).
    if (guiComponents().empty()) return;
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // Comes after SDL's back end, which puts its own idea of the mouse into ImGui, and before
    // NewFrame, which reads it.
    applyPointer();
    ImGui::NewFrame();
    drawComponents();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

} // namespace engine
