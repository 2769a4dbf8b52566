#pragma once
// Short looping background tunes. Each is a whole number of bars rendered
// into a wrapping buffer, so the last note's tail runs into the first beat.
#include <vector>

#include "tools/soundgen/Effects.hpp"

namespace soundgen {

const std::vector<Clip>& musicTracks();

}  // namespace soundgen
