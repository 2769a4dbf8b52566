#pragma once
// Dear ImGui over the window's SDL renderer.
//
// The window back end drives it: attach() once its window and renderer exist,
// processEvent() for each window event, renderFrame() after the scene has
// been drawn and before the present, detach() before the renderer goes.
// Without attach() (the null and software back ends) every call does nothing.
#include <vector>

union SDL_Event;
struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class IImmediateGui;

class ImGuiLayer {
public:
    static ImGuiLayer& get();

    bool attach(SDL_Window* window, SDL_Renderer* renderer);
    void detach();
    bool attached() const { return attached_; }

    // True when the GUI wants the event for itself (typing into a field).
    bool processEvent(const SDL_Event& event);
    // New frame, every component's onImmediateGui, then the draw.
    void renderFrame();

    // The components that would draw this frame, in creation order.
    static std::vector<IImmediateGui*> guiComponents();

private:
    bool attached_ = false;
};

} // namespace engine
