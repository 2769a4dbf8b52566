#pragma once
// Small components the tween and pool tests share.
#include <any>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/tween/AlphaTarget.hpp"

namespace tween_tests {

// Records every call of one method by name, with its parameter.
class Receiver : public engine::Component {
public:
    explicit Receiver(const std::string& method = "onCompelet") {
        registerMethod(method, [this](const std::any& a) { calls.push_back(a); });
    }
    std::vector<std::any> calls;
};

// A widget stand-in with an alpha.
class AlphaProbe : public engine::Component, public engine::IAlphaTarget {
public:
    explicit AlphaProbe(float a = 1) : alpha(a) {}
    float tweenAlpha() const override { return alpha; }
    void setTweenAlpha(float a) override { alpha = a; }
    float alpha;
};

// Counts enables, for pool re-use.
class EnableCounter : public engine::Component {
public:
    void awake() override { ++awakes; }
    void onEnable() override { ++enables; }
    void onDisable() override { ++disables; }
    int awakes = 0, enables = 0, disables = 0;
};

} // namespace tween_tests
