#pragma once
// Implemented by a component that draws itself with the immediate-mode GUI
// (Dear ImGui calls inside onImmediateGui). It is called once per drawn frame,
// after the scene, while its object is active and it is enabled, when a
// window is up or a HeadlessGui runs (tests and headless runs); draw buttons
// through gui::button so that tests can see and press them.
#include <algorithm>
#include <vector>

namespace engine {

class IImmediateGui {
public:
    IImmediateGui() { all().push_back(this); }
    IImmediateGui(const IImmediateGui&) : IImmediateGui() {}
    IImmediateGui& operator=(const IImmediateGui&) { return *this; }
    virtual ~IImmediateGui() {
        auto& a = all();
        a.erase(std::find(a.begin(), a.end(), this));
    }
    virtual void onImmediateGui() = 0;

    // Every one alive, in the order they were made (the layer asks this
    // instead of searching the scene every frame).
    static std::vector<IImmediateGui*>& all() {
        static std::vector<IImmediateGui*> list;
        return list;
    }
};

} // namespace engine
