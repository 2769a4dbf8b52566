/*
 * Turns component callbacks into lines of text, so that a test can compare their order with a
 * written list. Each Recorder appends its id and a short callback name to a Journal, and Recorders
 * sharing one show how their calls interleave. The Journal is held by plain pointer and must
 * outlive them, as destruction writes a line too.
 */
#pragma once
// A component that writes its life-cycle callbacks into a shared journal.
#include <string>
#include <vector>

#include "platform/core/Component.hpp"

struct Journal {
    std::vector<std::string> lines;
    void add(const std::string& s) { lines.push_back(s); }
    bool has(const std::string& s) const {
        for (auto& l : lines) if (l == s) return true;
        return false;
    }
    int indexOf(const std::string& s) const {
        for (size_t i = 0; i < lines.size(); ++i) if (lines[i] == s) return static_cast<int>(i);
        return -1;
    }
};

class Recorder : public engine::Component {
public:
    // Per-frame callbacks stay out of the journal unless asked for.
    Recorder(Journal* j, std::string id, bool logUpdates = false) : j_(j), id_(std::move(id)), logUpdates_(logUpdates) {}
    void awake() override { j_->add(id_ + ".awake"); }
    void onEnable() override { j_->add(id_ + ".enable"); }
    void start() override { j_->add(id_ + ".start"); }
    void update() override { if (logUpdates_) j_->add(id_ + ".update"); }
    void lateUpdate() override { if (logUpdates_) j_->add(id_ + ".late"); }
    void onDisable() override { j_->add(id_ + ".disable"); }
    void onDestroy() override { j_->add(id_ + ".destroy"); }
    void onApplicationPause(bool p) override { j_->add(id_ + (p ? ".pause" : ".resume")); }
    Journal* j_;
    std::string id_;
    bool logUpdates_;
};
