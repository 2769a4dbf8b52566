#pragma once
// The catalogue of sound effects: one entry per clip the game plays, named
// as the sound player's entries are named.
#include <functional>
#include <string>
#include <vector>

#include "tools/soundgen/Synth.hpp"

namespace soundgen {

struct Clip {
    std::string name;     // file name without ".wav"
    std::string meaning;  // one line for the manifest
    std::function<Buffer()> make;
};

const std::vector<Clip>& effects();

}  // namespace soundgen
