#pragma once
// Implemented by a component that draws itself with the immediate-mode GUI
// (Dear ImGui calls inside onImmediateGui). It is called once per drawn frame,
// after the scene, while its object is active and it is enabled, and only
// when a window is up: headless runs draw no immediate-mode GUI.
namespace engine {

class IImmediateGui {
public:
    virtual ~IImmediateGui() = default;
    virtual void onImmediateGui() = 0;
};

} // namespace engine
