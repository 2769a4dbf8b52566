#pragma once
// Dear ImGui over the window's SDL renderer, or headless.
//
// Window: the window back end drives it: attach() once its window and
// renderer exist, processEvent() for each window event, renderFrame() after
// the scene has been drawn and before the present, detach() before the
// renderer goes.
//
// In both modes the pointer, keys and typed text come from SDL's events as
// processEvent() is given them (the graphics front gives it every queued
// event, input pushed by scripts among them).
//
// Headless (tests, headless runs): attachHeadless() makes a GUI of a fixed
// size with no window. Each engine frame then has at most one GUI pass, run
// by whichever comes first: the software back end's frame (which also draws
// the pass into its surface, so screenshots show it) or HeadlessGui's frame
// hook (logic tests without pixels). HeadlessGui's presses move the
// pointer through setHeadlessPointer().
//
// Without either attach every call does nothing.
#include <vector>

#include "platform/core/Math.hpp"

union SDL_Event;
struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class IImmediateGui;

class ImGuiLayer {
public:
    static ImGuiLayer& get();

    bool attach(SDL_Window* window, SDL_Renderer* renderer);
    // A headless GUI of width x height GUI pixels; false when a window GUI is up.
    bool attachHeadless(int width, int height);
    void detach();
    bool attached() const { return mode_ != Mode::Off; }
    bool headless() const { return mode_ == Mode::Headless; }

    // True when the GUI wants the event for itself (typing into a field).
    bool processEvent(const SDL_Event& event);
    // Window: new frame, every component's onImmediateGui, then the draw.
    // Headless: this frame's pass (run once), drawn into the lent renderer.
    void renderFrame();

    // Headless only: runs this engine frame's pass unless it already ran.
    void runHeadlessPass();
    // Headless only: where the pointer is and whether the left button is held
    // in the next pass, in GUI pixels (origin top-left).
    void setHeadlessPointer(Vec2 position, bool down);
    // The pointer away from the GUI, no button held.
    void forgetPointer();
    // The software back end lends its renderer for headless passes to draw
    // into, and takes it back before the renderer goes.
    void lendRenderer(SDL_Renderer* renderer);
    void takeBackRenderer(SDL_Renderer* renderer);

    // The components that would draw this frame, in creation order.
    static std::vector<IImmediateGui*> guiComponents();

private:
    enum class Mode { Off, Window, Headless };
    void drawComponents();
    void startRendererBackend();
    // This pass's pointer into ImGui; a press since the last pass reads as held.
    void applyPointer();

    Mode mode_ = Mode::Off;
    SDL_Renderer* lent_ = nullptr;
    bool rendererBackend_ = false;
    int width_ = 0, height_ = 0;
    long long lastPassFrame_ = -1;
    Vec2 pointer_{-1e6f, -1e6f};
    bool buttonHeld_[3] = {};
    bool buttonPressed_[3] = {};
    int pressScene_[3] = {}; // the engine's scene each button was pressed in
};

} // namespace engine
